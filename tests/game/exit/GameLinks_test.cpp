// The links a player can follow outside the goodbye screen: the main menu's
// two link buttons, and the shortcut the program opens as it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ZorvaGUIWidgets.h"
#include "game/exit/LinkNote.h"
#include "game/store/ConfigFile.h"
#include "platform/ShellOpen.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

class GameLinks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil")) GTEST_SKIP() << "game data not built";
        platform::ClearRecordedShellOpens();
    }
    void TearDown() override { platform::SetRecordedOpensFail(false); }
    void ToMainMenu() {
        h.StartInMainMenu("Nemo");
        ASSERT_EQ(h.Form().GameState, gsMainMenu);
    }
    void ClickButton(size_t slot) {
        TZorvaButton* b = h.Form().Buttons[slot];
        ASSERT_NE(b, nullptr) << "slot " << slot;
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    GameHarness h;
};

TEST_F(GameLinks, TheMainMenuLinkButtonsOpenTheShippedPages) {
    ToMainMenu();
    ClickButton(4);  // more games
    ClickButton(6);  // the logo
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    const std::vector<std::string> opened = platform::RecordedShellOpens();
    ASSERT_EQ(opened.size(), 2u) << (opened.empty() ? "" : opened[0]);
    // Each shortcut names a page in wdata, handed on as the page's full path.
    for (size_t i = 0; i < 2; ++i) {
        const std::string page = i == 0 ? "extras.html" : "about.html";
        const fs::path path = opened[i];
        EXPECT_TRUE(path.is_absolute()) << opened[i];
        EXPECT_EQ(path.filename(), page);
        EXPECT_EQ(path.parent_path().filename(), "wdata");
        EXPECT_TRUE(fs::is_regular_file(path)) << opened[i];
    }
}

TEST_F(GameLinks, TheProgramOpensPlayUrlAsItEnds) {
    h.WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.org/play-again\r\n");
    ToMainMenu();
    EXPECT_TRUE(platform::RecordedShellOpens().empty());
    h.Form().FormDestroy();
    EXPECT_EQ(platform::RecordedShellOpens(), (std::vector<std::string>{"https://example.org/play-again"}));
}

TEST_F(GameLinks, WithoutPlayUrlNothingOpensAtTheEnd) {
    ToMainMenu();
    h.Form().FormDestroy();
    EXPECT_TRUE(platform::RecordedShellOpens().empty());
}

// The panel's middle row, where the note's words are: pixels of its gold text.
int GoldTextPixels(GameHarness& h) {
    int gold = 0;
    for (int x = 200; x < 600; ++x) {
        const uint32_t p = h.PixelAt(x, TLinkNote::kTop + 31);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (r > 200 && g > 190 && b < 170) ++gold;
    }
    return gold;
}

TEST_F(GameLinks, ALinkNoBrowserCanOpenLeavesANoteThatFades) {
    ToMainMenu();
    EXPECT_FALSE(h.Form().LinkNote->Showing());
    ClickButton(4);  // opened: no note
    EXPECT_FALSE(h.Form().LinkNote->Showing());
    const int goldBefore = GoldTextPixels(h);

    platform::SetRecordedOpensFail(true);
    ClickButton(6);
    EXPECT_EQ(platform::RecordedShellOpens().size(), 2u);
    ASSERT_TRUE(h.Form().LinkNote->Showing());
    EXPECT_EQ(h.Form().GameState, gsMainMenu) << "the menu stays usable under the note";
    EXPECT_GT(GoldTextPixels(h), goldBefore + 40) << "the note's words are drawn";
    if (const char* shots = std::getenv("TIDEWICK_SHOTS")) h.SaveScreenshot(fs::path(shots) / "link-note.png");

    // It lasts a few seconds over whatever screen comes, then goes.
    ClickButton(1);  // options
    EXPECT_EQ(h.Form().GameState, gsOptions);
    EXPECT_TRUE(h.Form().LinkNote->Showing());
    h.RunTicks(TLinkNote::kShownTicks);
    EXPECT_FALSE(h.Form().LinkNote->Showing());
}

TEST_F(GameLinks, ARefusedOrMissingLinkLeavesNoNote) {
    ToMainMenu();
    platform::SetRecordedOpensFail(true);
    // The folder's shortcuts are links to the build's: replaced, never written through.
    fs::remove(h.Folder() / "website.url");
    fs::remove(h.Folder() / "moregames.url");
    h.WriteFile("moregames.url", "[InternetShortcut]\nURL=javascript:alert(1)\n");
    ClickButton(4);
    ClickButton(6);
    EXPECT_TRUE(platform::RecordedShellOpens().empty());
    EXPECT_FALSE(h.Form().LinkNote->Showing()) << "nothing was handed to a browser";
}

}  // namespace
