// Names and notes written into their boxes: the widest names the fields let a
// player type, and a long name from a settings file, each drawn on its screen
// and compared with the same screen showing a narrow text. Every pixel that
// the text changes lies inside its box, padding kept; the frames are saved
// into shots/ under the build folder for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextMeasurer.h"
#include "game/store/ConfigFile.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";
constexpr uint32_t kSeed = 29;
constexpr int kFieldLength = 12;

// The character of the name fields' set that is widest in the menus' face.
unsigned char WidestCharacter() {
    TTextMeasurer measure(textboxes::kFace);
    std::string set = TZorvaBitmapFont::DefaultCharacters();
    for (char c = 'A'; c <= 'Z'; ++c) set += c;
    for (char c = 'a'; c <= 'z'; ++c) set += c;
    unsigned char widest = 'W';
    for (char c : set) {
        if (c == '%') continue;  // refused by the fields
        if (measure.Width(std::string(1, c), 20) > measure.Width(std::string(1, static_cast<char>(widest)), 20))
            widest = static_cast<unsigned char>(c);
    }
    return widest;
}

void StartWithPlayers(GameHarness& h, const std::vector<std::string>& players, const std::string& scoreName = "") {
    TConfigValues v;
    for (const std::string& name : players) v.Players[static_cast<size_t>(v.PlayerCount++)] = {name, 1};
    if (!scoreName.empty()) v.HiScores[0].Name = scoreName;
    h.WriteFile("Config.cfg", FormatConfig(v));
    h.Start(kSeed);
    h.Form().ChangeState(gsMainMenu);  // past the logo
    h.RunTicks(2);
}

void TypeIntoField(GameHarness& h, const std::string& text) {
    h.TypeText(text);
    h.RunTicks(40);
}

// A screen that shows `text` in the box under test.
struct BoxCase {
    const char* name;
    bool typed;  // the text is typed into a field (at most 12 characters)
    std::function<void(GameHarness&, const std::string&)> show;
    // Rows of the screen the box lies in, and the columns inside the box's padding.
    int bandTop, bandBottom;
    std::vector<std::pair<int, int>> columns;
    // Nothing outside the band may change (false where the text shows elsewhere too).
    bool onlyBand;
};

const std::vector<BoxCase>& Cases() {
    using namespace textboxes;
    auto inside = [](const TTextBox& b) {
        return std::pair<int, int>{b.CenterX - b.Width / 2 + b.Padding, b.CenterX + b.Width / 2 - b.Padding};
    };
    // clang-format off
    static const std::vector<BoxCase> cases = {
        {"greeting", false,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {t});
             h.RunTicks(20);
         },
         500, 549, {inside(kGreeting)}, true},
        {"enter-name", true,
         [](GameHarness& h, const std::string& t) {
             h.Start(kSeed);
             h.PressKey(platform::VK_RETURN);  // skips the logo
             h.RunTicks(3);
             TypeIntoField(h, t);
         },
         290, 334, {{271 + kNameFieldPadding, 271 + 250 - kNameFieldPadding}}, true},
        {"add-player", true,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {"Ann"});
             h.Form().ChangeState(gsAddPlayer);
             TypeIntoField(h, t);
         },
         290, 334, {{271 + kNameFieldPadding, 271 + 250 - kNameFieldPadding}}, true},
        {"note", true,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {"Ann"});
             h.Form().ChangeState(gsOptions);
             h.MouseMove(440, 350);
             h.RunTicks(2);
             h.Click(440, 350);
             h.RunTicks(2);
             TypeIntoField(h, t);
         },
         338, 368, {{427 + kNoteFieldPadding, 427 + 179 - kNoteFieldPadding}}, true},
        {"player-list", false,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {"Ann", t, "Bo"});
             h.Form().ChangeState(gsChangePlayer);
             h.RunTicks(20);
         },
         195, 385, {inside(kPlayerRow)}, true},
        {"playing-sign", false,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {t, "Bo"});
             h.Form().ChangeState(gsChangePlayer);
             h.RunTicks(20);
         },
         388, 416, {inside(kPlayingSign)}, false},
        {"delete-player", false,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {t});
             h.Form().ChangeState(gsChangePlayer);
             h.Form().ChangeState(gsDeletePlayer);
             h.RunTicks(20);
         },
         194, 246, {inside(kChosenName)}, true},
        // The table writes all its rows at one size: every column may change, none beyond its box.
        {"score-table", false,
         [](GameHarness& h, const std::string& t) {
             StartWithPlayers(h, {"Ann"}, t);
             h.Form().ChangeState(gsHiScores);
             h.RunTicks(20);
         },
         212, 378, {inside(kRankColumn), inside(kNameColumn), inside(kScoreColumn)}, true},
    };
    // clang-format on
    return cases;
}

std::vector<uint32_t> Frame(const BoxCase& c, const std::string& text, const std::string& shot = "") {
    GameHarness h;
    c.show(h, text);
    if (!shot.empty()) {
        fs::create_directories(kShots);
        EXPECT_TRUE(h.SaveScreenshot(kShots / (shot + ".png")));
    }
    return h.BackBuffer();
}

TEST(TextBoxes, TheWidestNamesStayInsideTheirBoxes) {
    if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data1.zil")) GTEST_SKIP() << "no menu pictures built";
    const std::string widest(kFieldLength, static_cast<char>(WidestCharacter()));
    const std::string narrow(kFieldLength, 'i');
    // A name from a settings file written by hand can be longer than a field lets one type.
    const std::string fromFile = "Wilhelmina Marguerite Oceanwood-Smythe";
    for (const BoxCase& c : Cases()) {
        const std::vector<uint32_t> reference = Frame(c, c.typed ? narrow : "A");
        std::vector<std::string> texts = {widest, "WWWWWWWWWWWW", "\xD9\xD9\xD9\xD9\xC6\xC6\xC6\xC6MMMM"};
        if (!c.typed) texts.push_back(fromFile);
        for (size_t n = 0; n < texts.size(); ++n) {
            SCOPED_TRACE(std::string(c.name) + ": \"" + texts[n] + "\"");
            const std::vector<uint32_t> frame =
                Frame(c, texts[n], std::string("fit-") + c.name + "-" + std::to_string(n));
            ASSERT_EQ(frame.size(), reference.size());
            int inBand = 0, outside = 0, strayLeft = 800, strayRight = -1;
            for (size_t i = 0; i < frame.size(); ++i) {
                if ((frame[i] & 0xFFFFFF) == (reference[i] & 0xFFFFFF)) continue;
                const int x = static_cast<int>(i % 800), y = static_cast<int>(i / 800);
                if (y < c.bandTop || y >= c.bandBottom) {
                    if (c.onlyBand) ++outside;
                    continue;
                }
                ++inBand;
                bool inColumn = false;
                for (const auto& [left, right] : c.columns) inColumn = inColumn || (left <= x && x < right);
                if (!inColumn) {
                    strayLeft = std::min(strayLeft, x);
                    strayRight = std::max(strayRight, x);
                }
            }
            EXPECT_GT(inBand, 0) << "the text is drawn";
            EXPECT_EQ(strayRight, -1) << "pixels outside the box's padding, from x " << strayLeft << " to "
                                      << strayRight;
            EXPECT_EQ(outside, 0) << "pixels changed above or below the box";
        }
    }
}

}  // namespace
