/*
 * Checks the exit screen against a configuration that each test writes into a real wdata folder:
 * plain 40 by 20 pictures, a shortcut, and a config.ini built by Config. StartAndQuit starts the
 * game with that folder and switches to gsExitScreen, and the tests then drive ticks, clicks and
 * keys. They check the countdown that enables the exit button, the link button's shell open, the
 * font and colour lines, range limits on the countdown, the pointer's bubble sprites, and that a
 * missing or damaged configuration ends the program at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/menus/MenuSprites.h"
#include "game/store/ConfigFile.h"
#include "platform/PictureCodec.h"
#include "platform/ShellOpen.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// A game whose working folder holds an exit screen made by the test.
class ExitScreenTest : public ::testing::Test {
protected:
    // Removing the link first means the files written below land in the test's folder and not
    // wherever the link leads.
    void SetUp() override {
        fs::remove(h.Folder() / "wdata");  // the built one is only a link
        fs::create_directories(h.Folder() / "wdata");
        for (const char* name : {"bg", "a", "a_h", "x", "x_h", "x_w"}) Picture(std::string("wdata/") + name + ".png");
        // The link button's shortcut; the first test expects exactly this URL to be opened.
        h.WriteFile("page.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    }
    void Picture(const std::string& name) {
        std::vector<uint32_t> pixels(40 * 20, 0xFF336699u);
        std::string png;
        ASSERT_TRUE(platform::EncodePng(pixels.data(), 40, 20, png));
        h.WriteFile(name, png);
    }
    // A link button and the exit button, countdown length `seconds`, optional font line.
    std::string Config(const std::string& seconds, const std::string& fontLines) {
        return "2\n wdata\\bg.png\n10 10 0 0\n10 10 40 20\nwdata\\a.png\nwdata\\a_h.png\npage.url\n"
               "100 100 0 0\n100 100 40 20\n100 100 0 0\nwdata\\x.png\nwdata\\x_h.png\nwdata\\x_w.png\n"
               "400 300\n" +
               seconds + "\n255 200 100\n" + fontLines;
    }
    // The switch to the exit screen comes only after 486 ticks of the running game.
    void StartAndQuit(const std::string& config) {
        h.WriteFile("wdata/config.ini", config);
        h.WriteFile(kConfigFileName, FormatConfig(OnePlayerConfig("Q")));
        h.Start();
        h.RunTicks(486);
        h.Form().ChangeState(gsExitScreen);
    }
    // Only a press is sent, never a release, so the clicks in these tests act on the press alone.
    void ClickAt(int x, int y) {
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.LeftDown(x, y);
        h.RunTicks(1);
    }
    GameHarness h;
};

// With "5" the exit button is still disabled after 399 ticks and enabled after 401.
TEST_F(ExitScreenTest, CountdownThenTheExitButtonCloses) {
    StartAndQuit(Config("5", "TRUE\n16\n"));
    TShareScreen& screen = *h.Form().ExitScreen;
    ASSERT_TRUE(screen.Valid);
    EXPECT_FALSE(h.App().Terminated());
    EXPECT_EQ(screen.Buttons.size(), 2u);
    EXPECT_EQ(h.Form().ZorvaFont3.GetSize(), 16);
    EXPECT_EQ(h.Form().ZorvaFont3.Green, 200);  // r, g, b in order with a size line
    h.RunTicks(399);
    EXPECT_FALSE(screen.Buttons[1].Enabled);
    h.RunTicks(2);
    EXPECT_TRUE(screen.Buttons[1].Enabled);
    platform::ClearRecordedShellOpens();
    ClickAt(15, 15);  // the link button
    EXPECT_EQ(platform::RecordedShellOpens(), (std::vector<std::string>{"https://example.org/"}));
    ClickAt(140, 120);  // the exit button's bottom-right corner counts as inside
    EXPECT_TRUE(h.App().Terminated());
}

TEST_F(ExitScreenTest, ExitButtonClosesAlsoDuringTheCountdown) {
    StartAndQuit(Config("5", "false\n"));
    EXPECT_EQ(h.Form().ZorvaFont3.GetSize(), 12);  // Round(20 x 0.6)
    EXPECT_EQ(h.Form().ZorvaFont3.Green, 100);  // without a size line g and b change places
    ClickAt(110, 110);
    EXPECT_TRUE(h.App().Terminated());
}

// Esc and Enter do what the exit button does, but only once it is ready: a
// key pressed during the countdown is dropped, not kept for later.
class ExitScreenKeys : public ExitScreenTest, public ::testing::WithParamInterface<int> {};

// With "2" the first key, pressed at once, must not end the program, and the button must be
// enabled 102 ticks later.
TEST_P(ExitScreenKeys, CloseOnceTheExitButtonIsReady) {
    StartAndQuit(Config("2", "TRUE\n16\n"));
    TShareScreen& screen = *h.Form().ExitScreen;
    ASSERT_TRUE(screen.Valid);
    h.PressKey(GetParam());
    h.RunTicks(2);
    EXPECT_FALSE(h.App().Terminated()) << "the countdown runs";
    h.RunTicks(100);
    ASSERT_TRUE(screen.Buttons[1].Enabled);
    EXPECT_FALSE(h.App().Terminated()) << "the early key was not kept";
    h.PressKey(GetParam());
    h.RunTicks(2);
    EXPECT_TRUE(h.App().Terminated());
}

// The name generator gives the two cases readable names instead of numbers.
INSTANTIATE_TEST_SUITE_P(ExitScreen, ExitScreenKeys,
                         ::testing::Values(int{platform::VK_ESCAPE}, int{platform::VK_RETURN}),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == platform::VK_ESCAPE ? std::string("Esc") : std::string("Enter");
                         });

TEST_F(ExitScreenTest, CountdownLengthsOneAndZero) {
    StartAndQuit(Config("1", "no\n"));
    ASSERT_TRUE(h.Form().ExitScreen->Valid);
    h.RunTicks(1);
    EXPECT_TRUE(h.Form().ExitScreen->Buttons[1].Enabled);
}

// After 300 ticks of a zero-length countdown the counter reads -100 and the button has still not
// been enabled.
TEST_F(ExitScreenTest, ZeroSecondsKeepsTheExitButtonDisabled) {
    StartAndQuit(Config("0", "true\n"));
    h.RunTicks(300);
    EXPECT_EQ(h.Form().ExitScreen->Countdown, -100);
    EXPECT_FALSE(h.Form().ExitScreen->Buttons[1].Enabled);
}

// Each case loads into a fresh TShareScreen straight from a stream; "21474838" is far below
// INT32_MAX as text yet still ends at INT32_MAX, so the limit applies to the countdown worked out
// from the seconds.
TEST_F(ExitScreenTest, CountdownLengthsBeyondReasonStopAtTheIntRange) {
    StartAndQuit(Config("5", "true\n"));
    struct Case {
        const char* seconds;
        int countdown;
    };
    for (const Case c : {Case{"-2147483648", INT32_MIN}, Case{"2147483647", INT32_MAX}, Case{"21474838", INT32_MAX}}) {
        TShareScreen screen(h.Form());
        std::istringstream in(Config(c.seconds, "true\n"));
        screen.LoadConfigFrom(in);
        EXPECT_TRUE(screen.Valid) << c.seconds;
        EXPECT_EQ(screen.Countdown, c.countdown) << c.seconds;
    }
}

// Bubbles are found by their sprite name; after 400 more ticks the sprite count may grow by at
// most 2, so old bubbles are removed as new ones come.
TEST_F(ExitScreenTest, ThePointersBubblesAgeAndGo) {
    StartAndQuit(Config("9", "TRUE\n16\n"));
    auto bubbles = [this] {
        int n = 0;
        for (int i = 0; i < h.Form().ZorvaSprite1.Count(); ++i)
            n += h.Form().ZorvaSprite1.Items(i)->Name == "cursorballon" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(h.Form().MouseCursor->Visible);
    h.RunTicks(600);
    // One bubble every four ticks, each living 100 ticks: about 25 at a time, not 150.
    EXPECT_GT(bubbles(), 10);
    EXPECT_LE(bubbles(), 30);
    const int sprites = h.Form().ZorvaSprite1.Count();
    h.RunTicks(400);
    EXPECT_LE(h.Form().ZorvaSprite1.Count(), sprites + 2);
}

struct BrokenCase {
    const char* name;
    std::string from, to;
};

class BrokenExitConfig : public ExitScreenTest, public ::testing::WithParamInterface<BrokenCase> {};

// Only the first occurrence of `from` is replaced; every case must leave the screen invalid and
// the program ended at once.
TEST_P(BrokenExitConfig, QuittingClosesAtOnce) {
    std::string config = Config("5", "");
    const BrokenCase& c = GetParam();
    config.replace(config.find(c.from), c.from.size(), c.to);
    StartAndQuit(config);
    EXPECT_FALSE(h.Form().ExitScreen->Valid);
    EXPECT_TRUE(h.App().Terminated());
}

// Lets gtest print a failing case by its name instead of by its raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Extra spacing, a missing picture, a missing shortcut, a non-number and a cut-short text must
// each count as broken.
INSTANTIATE_TEST_SUITE_P(ExitScreen, BrokenExitConfig,
                         ::testing::Values(BrokenCase{"two_blanks", "10 10 40 20", "10  10 40 20"},
                                           BrokenCase{"missing_picture", "a_h.png", "nope.png"},
                                           BrokenCase{"missing_link", "page.url", "gone.url"},
                                           BrokenCase{"not_a_number", "400 300", "400 x"},
                                           BrokenCase{"cut_short", "400 300\n5\n255 200 100\n", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no wdata folder at all, the exit screen has nothing to load and the program ends at once.
TEST(ExitScreenMissing, NoConfigurationClosesAtOnce) {
    GameHarness h;
    fs::remove(h.Folder() / "wdata");
    h.Start();
    h.RunTicks(1);
    h.Form().ChangeState(gsExitScreen);
    EXPECT_FALSE(h.Form().ExitScreen->Valid);
    EXPECT_TRUE(h.App().Terminated());
}

}  // namespace
