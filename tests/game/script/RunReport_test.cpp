/*
 * Tests the JSON text helpers JsonString and JsonNumber, GameStateName, and RunReportJson, which
 * writes the game form's state as one line of JSON. The report test starts a GameHarness, puts its
 * form into a known state, sets the player name, score and level and raises a message box, then
 * matches exact pieces of the output. Key order, spacing and the final newline are all part of
 * what is checked.
 */
#include "game/script/RunReport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/script/JsonText.h"
#include "game/Unit_pr.h"
#include "platform/MessageBox.h"
#include "support/GameHarness.h"

namespace {

TEST(JsonText, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string text;
        const char* json;
    };
    // Cases with embedded control or NUL bytes are built with an explicit length, because a plain
    // literal would stop at the NUL.
    const Case cases[] = {
        {"Ann", "\"Ann\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {std::string("nul\0", 4), "\"nul\\u0000\""},
        {"\xD0\x96", "\"\xD0\x96\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Numbers print in their shortest form, with no decimal point for whole values.
TEST(JsonText, NumbersAreShortestAndNeverNanOrInfinity) {
    EXPECT_EQ(JsonNumber(20), "20");
    EXPECT_EQ(JsonNumber(142.5), "142.5");
    EXPECT_EQ(JsonNumber(-0.1), "-0.1");
    // 1e300 * 1e300 overflows to infinity, which JSON cannot hold, so it is written as null, the
    // same as NaN.
    EXPECT_EQ(JsonNumber(1e300 * 1e300), "null");
    EXPECT_EQ(JsonNumber(std::nan("")), "null");
}

// The player name is stored in Windows-1251 and must come out as UTF-8 with its quotes escaped.
// The message box text is converted in the same way.
TEST(RunReport, NamesTheStateThePlayerInUtf8AndEveryMessageBox) {
    GameHarness h;
    h.Start();
    TForm1& f = h.Form();
    // gsMainMenu appears in the report both as its number, 2, and by name.
    f.ChangeState(gsMainMenu);
    f.Config.PlayerName = "\xC0\xED\xED\xE0 \"1\"";  // Windows-1251
    f.World.Score = 120;
    f.MaxLevel = 4;
    // The literal is split so the hex escape ends after two digits; otherwise the following '5'
    // would be read as part of the escape.
    platform::ShowMessageBox("Level \xB9"
                             "5 is damaged",
                             "Tidewick");
    const std::string report = RunReportJson(f);
    // The report must begin with exactly these fields in this order. Fields not set above (ticks
    // 0, level 1, lives 3, a null diver, no treasure) hold what the form has after Start.
    EXPECT_EQ(report.rfind("{\"ticks\":0,\"state\":2,\"state_name\":\"gsMainMenu\",\"level\":1,\"max_level\":4,"
                           "\"score\":120,\"lives\":3,\"player\":\"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \\\"1\\\"\","
                           "\"diver\":null,\"treasure\":{\"taken\":0,\"total\":0},",
                           0),
              0u)
        << report;
    // The config entry is the full path of Config.cfg inside the harness folder.
    EXPECT_NE(report.find("\"full_screen\":false,\"config\":\"" + (h.Folder() / "Config.cfg").string() + "\","),
              std::string::npos)
        << report;
    // The report must end with these fields, an empty slow_places list and a newline.
    EXPECT_NE(report.find(",\"message_boxes\":[\"Level \xE2\x84\x96"
                          "5 is damaged\"],\"language\":\"en\",\"speed\":100,\"slow_places\":[]}\n"),
              std::string::npos)
        << report;
}

TEST(RunReport, EveryStateHasItsName) {
    EXPECT_STREQ(GameStateName(gsPlaying), "gsPlaying");
    EXPECT_STREQ(GameStateName(gsExitGameMenu), "gsExitGameMenu");
    EXPECT_STREQ(GameStateName(gsExitScreen), "gsExitScreen");
    EXPECT_STREQ(GameStateName(gsControls), "gsControls");
    // A state number with no name returns an empty string, not null.
    EXPECT_STREQ(GameStateName(8), "");
    int named = 0;
    // Counts the names over every value 0..255. Adding a game state means raising the expected 22.
    for (int state = 0; state < 256; ++state) named += GameStateName(state)[0] != '\0';
    EXPECT_EQ(named, 22);
}

}  // namespace
