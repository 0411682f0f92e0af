// The desktop's keys and focus through the headless game: Alt+Enter and F11
// switch full screen as the options page does, and losing the keyboard
// during play pauses the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "platform/InputEvent.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

using platform::InputEvent;
using platform::InputKind;

// Each test starts from the main menu with the player "Nemo" already named, so every helper below
// works on a running game.
class DesktopEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test body as well, so no test runs without the built data.
        if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"))
            GTEST_SKIP() << "game data not built";
        h.StartInMainMenu("Nemo");
    }
    TForm1& Form() { return h.Form(); }
    uint8_t State() { return Form().GameState; }

    // Keys as the window system delivers them (named as SDL names them).
    void Key(InputKind kind, const char* name, int repeats = 0) {
        // One event is built and injected repeats + 1 times, so a held key's auto-repeat arrives
        // as extra KeyDowns with a single KeyUp after them.
        InputEvent e;
        e.kind = kind;
        e.scancode = platform::ScancodeFromKeyName(name);
        for (int i = 0; i <= repeats; ++i) h.App().InjectInput(e);
    }
    // Alt goes down first and up last, so Return is pressed and released while Alt is held; the
    // two ticks let the game handle all four events.
    void AltEnter() {
        Key(InputKind::KeyDown, "Left Alt");
        Key(InputKind::KeyDown, "Return");
        Key(InputKind::KeyUp, "Return");
        Key(InputKind::KeyUp, "Left Alt");
        h.RunTicks(2);
    }
    void F11(int repeats = 0) {
        Key(InputKind::KeyDown, "F11", repeats);
        Key(InputKind::KeyUp, "F11");
        h.RunTicks(2);
    }
    void Focus(bool gained) {
        InputEvent e;
        e.kind = gained ? InputKind::FocusGained : InputKind::FocusLost;
        h.App().InjectInput(e);
        h.RunTicks(2);
    }
    // The window, the screen object, the configuration and the applied flag must all agree, and
    // `when` names the step that failed.
    void ExpectFullScreen(bool on, const char* when) {
        EXPECT_EQ(h.App().FullScreen(), on) << when;
        EXPECT_EQ(Form().ZorvaScreen1.FullScreen, on) << when;
        EXPECT_EQ(Form().Config.FullScreenOption, on) << when;
        EXPECT_EQ(Form().AppliedFullScreen, on) << when;
    }
    // Reads the file on disk rather than Form().Config, so it shows what was last saved, not the
    // live option.
    TConfigValues Saved() {
        TConfigValues v;
        EXPECT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", v));
        return v;
    }
    // An ASSERT inside a helper ends only the helper; the test carries on after a failure here.
    void StartPlaying() {
        h.StartPlayingLevel(1);
        ASSERT_EQ(State(), gsPlaying);
    }

    GameHarness h;
};

TEST_F(DesktopEvents, AltEnterAndF11SwitchFullScreenAndTheOptionFollowsIntoTheNextSave) {
    AltEnter();
    ExpectFullScreen(true, "after Alt+Enter");
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_FALSE(Saved().FullScreenOption) << "saved only at the next save";
    Form().SaveConfig();
    EXPECT_TRUE(Saved().FullScreenOption);

    // Six KeyDowns and one KeyUp: toggling on every KeyDown would switch six times and end on, so
    // off means exactly one switch.
    F11(/*repeats=*/5);  // a held key switches once
    ExpectFullScreen(false, "after F11");
    F11();
    ExpectFullScreen(true, "after F11 again");
}

// The name "Zed" is typed on the name screen; accepting it leads to the main menu, which is how
// the final plain Return is detected.
TEST_F(DesktopEvents, TheEnterOfAltEnterNeverReachesTheGameButEnterAloneDoes) {
    Form().ChangeState(gsEnterName);
    h.RunTicks(1);
    h.TypeText("Zed");
    h.RunTicks(2);
    AltEnter();
    EXPECT_EQ(State(), gsEnterName) << "Alt+Enter accepted the name";
    // Return stays unreleased for the game, so the release that ends Alt+Enter is not passed on.
    EXPECT_FALSE(Form().KeysReleased[platform::VK_RETURN]);
    Key(InputKind::KeyDown, "Return");
    Key(InputKind::KeyUp, "Return");
    h.RunTicks(2);
    EXPECT_EQ(State(), gsMainMenu);
}

// Buttons[2] is the full-screen toggle, whose first state image is "b_on" only while the option is
// on.
TEST_F(DesktopEvents, TheKeysOnTheOptionsPageMoveItsToggleAndCancelKeepsTheirChoice) {
    Form().ChangeState(gsOptions);
    h.RunTicks(1);
    ASSERT_NE(Form().Buttons[2], nullptr);
    const TImageListItem* on = Form().ZorvaImageList1.Find("b_on");
    EXPECT_NE(Form().Buttons[2]->States[0].Image, on);
    F11();
    ExpectFullScreen(true, "F11 on the options page");
    EXPECT_EQ(Form().Buttons[2]->States[0].Image, on) << "the toggle does not show the change";
    Form().Buttons[2]->Click();  // the player then turns it off and cancels
    Form().Buttons[1]->Click();
    h.RunTicks(1);
    EXPECT_EQ(State(), gsMainMenu);
    // F11 took effect at once, so cancelling the page's later toggle leaves full screen on.
    ExpectFullScreen(true, "after Cancel");
}

// Losing focus in a menu changes nothing; only in play does it lead to gsPause, and regaining
// focus does not resume play.
TEST_F(DesktopEvents, LosingTheKeyboardDuringPlayPausesAsThePauseKeyDoes) {
    Focus(false);
    EXPECT_EQ(State(), gsMainMenu) << "the menus do not pause";
    Focus(true);
    StartPlaying();
    Focus(false);
    EXPECT_EQ(State(), gsPause);
    Focus(true);
    h.RunTicks(10);
    EXPECT_EQ(State(), gsPause) << "the pause stays until the player ends it";
    h.PressKey(platform::VK_P);
    h.RunTicks(2);
    EXPECT_EQ(State(), gsPlaying);
}

// The offsets and scales fit an 800 by 600 back buffer: 1000x700 fitted gives 700/600 ≈ 1.167, a
// picture 933 wide and (1000 − 933) / 2 ≈ 33 on each side; whole numbers keep scale 1 with bars of
// 100 and 50.
TEST_F(DesktopEvents, AResizedWindowMapsAClickAtAButtonsCentreToThatButton) {
    struct Case {
        int width, height;  // the window's client size
        int x, y;  // where the back buffer lies in it
        float scale;
        bool wholeNumbersOnly;
    };
    // As large as fits (a fraction), whole numbers only with bars, twice the
    // size, and a window shrunk below the picture.
    for (const Case c : {Case{1000, 700, 33, 0, 700 / 600.0f, false}, Case{1000, 700, 100, 50, 1, true},
                         Case{1600, 1200, 0, 0, 2, false}, Case{600, 450, 0, 0, 0.75f, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.wholeNumbersOnly ? " whole" : ""));
        h.App().SetWholeNumberScale(c.wholeNumbersOnly);
        InputEvent resize;
        resize.kind = InputKind::WindowResized;
        resize.x = c.width;
        resize.y = c.height;
        h.App().InjectInput(resize);
        // An ASSERT in the loop ends the whole test, so a case that did not return to the main
        // menu stops the later ones.
        ASSERT_EQ(State(), gsMainMenu);
        TZorvaButton* options = Form().Buttons[1];
        ASSERT_NE(options, nullptr);
        // The centre is in back-buffer pixels; the window position below is offset plus centre
        // times scale, truncated, which is why the pointer check allows 1 pixel.
        const int centreX = options->X + options->Width / 2, centreY = options->Y + options->Height / 2;
        InputEvent e;
        e.x = c.x + static_cast<int>(centreX * c.scale);
        e.y = c.y + static_cast<int>(centreY * c.scale);
        e.kind = InputKind::MouseMove;
        h.App().InjectInput(e);
        h.RunTicks(2);
        // The game's own pointer is drawn where the system pointer is.
        EXPECT_NEAR(Form().PointerPosition().X, centreX, 1);
        EXPECT_NEAR(Form().PointerPosition().Y, centreY, 1);
        e.kind = InputKind::MouseDown;
        h.App().InjectInput(e);
        h.RunTicks(1);
        e.kind = InputKind::MouseUp;
        h.App().InjectInput(e);
        h.RunTicks(2);
        EXPECT_EQ(State(), gsOptions);
        // Escape returns to the main menu, so the next case starts from the screen the ASSERT
        // above expects.
        h.PressKey(platform::VK_ESCAPE);
        h.RunTicks(2);
    }
}

// A window 800 wide keeps scale 1, so the 600 rows of the picture sit in the middle of 1400 rows.
TEST_F(DesktopEvents, AClickOnTheBarsBesideTheBackBufferHitsNoButton) {
    InputEvent e;
    e.kind = InputKind::WindowResized;
    e.x = 800;  // scale 1: bars 400 pixels high above and below
    e.y = 1400;
    h.App().InjectInput(e);
    TZorvaButton* options = Form().Buttons[1];
    ASSERT_NE(options, nullptr);
    // Where the button would be without the bar.
    e.x = options->X + options->Width / 2;
    e.y = options->Y + options->Height / 2;
    // Below 400 the point lies inside the top bar, above any part of the back buffer.
    ASSERT_LT(e.y, 400);
    for (InputKind kind : {InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp}) {
        e.kind = kind;
        h.App().InjectInput(e);
        h.RunTicks(2);
    }
    // Still on the main menu: neither the move nor the click reached the options button.
    EXPECT_EQ(State(), gsMainMenu);
}

}  // namespace
