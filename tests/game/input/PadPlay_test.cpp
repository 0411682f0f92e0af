/*
 * Drives the whole game headless through GameHarness with a virtual pad, checking what the pad
 * does in play, on the pause screen and in the menus, and how a pad mapping file is read at
 * start-up. The PadPlay fixture skips without the built game data, then starts in the main menu
 * with one pad counted by PadInput. Each test sets the pad's axes and buttons and runs ticks so
 * the game polls them. In play, the stick and d-pad appear as held arrow keys in KeysDown, which
 * the diver then follows. PadMappings writes the mapping file into the game folder before start-up
 * and captures standard error to read what the game reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ZorvaGUIWidgets.h"
#include "game/input/PadInput.h"
#include "game/menus/MenuSprites.h"
#include "game/store/ConfigFile.h"
#include "game/world/Diver.h"
#include "platform/VirtualKeys.h"
#include "platform/VirtualPads.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

using platform::PadAxis;
using platform::PadButton;

// Both built data files must exist under the run folder; without them the fixtures skip rather
// than fail.
bool HaveGameData() {
    return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil") &&
           fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data1.vdata");
}

// The game headless in its main menu with a pad plugged in.
class PadPlay : public ::testing::Test {
protected:
    // The pad is made and its attachment asserted before the game starts, so the count of one
    // after the first tick is the pad the test drives.
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
        pad = std::make_unique<platform::VirtualPad>();
        ASSERT_TRUE(pad->Attached());
        h.StartInMainMenu("Nemo", 9);
        h.RunTicks(1);
        ASSERT_EQ(State(), gsMainMenu);
        ASSERT_EQ(h.Form().PadInput->PadCount(), 1);
    }
    // Straight into play at level 1.
    void StartPlaying() {
        TForm1& f = h.Form();
        h.StartPlayingLevel(1);
        ASSERT_EQ(State(), gsPlaying);
        ASSERT_NE(f.World.Player, nullptr);
    }
    // Holds the button for two ticks so the game sees it down, then lets go and waits three more.
    // By the time the caller checks, the release and any change of state it causes have happened.
    void Press(PadButton b) {
        pad->SetButton(b, true);
        h.RunTicks(2);
        pad->SetButton(b, false);
        h.RunTicks(3);
    }
    uint8_t State() { return h.Form().GameState; }

    GameHarness h;
    std::unique_ptr<platform::VirtualPad> pad;
};

TEST_F(PadPlay, TheStickPushedLeftSwimsTheDiverLeftAndCentredItStops) {
    StartPlaying();
    TForm1& f = h.Form();
    const float startX = f.World.Player->X;
    // -32768 is the axis's full left. Thirty ticks of it must hold the left arrow and carry the
    // diver more than ten units from where it began.
    pad->SetAxis(PadAxis::LeftX, -32768);
    h.RunTicks(30);
    EXPECT_TRUE(f.KeysDown[platform::VK_LEFT]);
    EXPECT_EQ(f.World.Player->HorzDir, -1);
    EXPECT_LT(f.World.Player->X, startX - 10);

    // Centring must let go of the arrow within three ticks. Twenty further ticks without movement
    // show the diver has stopped, not just turned.
    pad->SetAxis(PadAxis::LeftX, 0);
    h.RunTicks(3);
    EXPECT_FALSE(f.KeysDown[platform::VK_LEFT]);
    EXPECT_EQ(f.World.Player->HorzDir, 0);
    EXPECT_FALSE(f.World.Player->Animating) << "the release stops the swimming, as the arrow key's does";
    const float stoppedX = f.World.Player->X;
    h.RunTicks(20);
    EXPECT_EQ(f.World.Player->X, stoppedX);
}

TEST_F(PadPlay, TheStickSteersOnlyPastItsDeadZoneAndTheDpadSteersToo) {
    StartPlaying();
    TForm1& f = h.Form();
    struct Case {
        const char* what;
        int x, y;
        bool dpadDown;
        int heldKey;  // 0: no arrow held
    };
    // Axis values are fractions of the full 32768. At 6553, about a fifth, every arrow stays up;
    // at 10923, about a third, one arrow is held. So the dead zone lies between the two. The last
    // case shows the d-pad steering with the stick centred.
    const Case cases[] = {
        {"a fifth to the right", 6553, 0, false, 0},
        {"a third to the right", 10923, 0, false, platform::VK_RIGHT},
        {"a fifth up", 0, -6553, false, 0},
        {"all the way up", 0, -32768, false, platform::VK_UP},
        {"d-pad down, stick centred", 0, 0, true, platform::VK_DOWN},
    };
    // All four arrows are checked in every case, so an extra arrow held beside the right one also
    // fails.
    const int arrows[] = {platform::VK_LEFT, platform::VK_RIGHT, platform::VK_UP, platform::VK_DOWN};
    for (const Case& c : cases) {
        pad->SetAxis(PadAxis::LeftX, c.x);
        pad->SetAxis(PadAxis::LeftY, c.y);
        pad->SetButton(PadButton::DpadDown, c.dpadDown);
        h.RunTicks(2);
        for (int key : arrows)
            EXPECT_EQ(f.KeysDown[static_cast<size_t>(key)], key == c.heldKey) << c.what << ", key " << key;
    }
}

TEST_F(PadPlay, AReleasesGasStartPausesAndResumesBLeavesForTheExitMenu) {
    StartPlaying();
    TForm1& f = h.Form();
    // The cooldown is loaded with its full value first so that a change is plain. While A is held
    // it must not fall below that value; only after the release does it drop under 5.
    f.World.Player->GasCooldown = TPlayer::kGasCooldownTicks;
    pad->SetButton(PadButton::A, true);
    h.RunTicks(3);
    EXPECT_GE(f.World.Player->GasCooldown, TPlayer::kGasCooldownTicks) << "gas goes when A is let go, like the key";
    pad->SetButton(PadButton::A, false);
    h.RunTicks(3);
    EXPECT_LT(f.World.Player->GasCooldown, 5);

    // Start toggles the pause, B opens the exit menu from play, and the pad's Back button returns
    // from that menu to play.
    Press(PadButton::Start);
    EXPECT_EQ(State(), gsPause);
    Press(PadButton::Start);
    EXPECT_EQ(State(), gsPlaying);
    Press(PadButton::B);
    EXPECT_EQ(State(), gsExitGameMenu);
    Press(PadButton::Back);
    EXPECT_EQ(State(), gsPlaying);
}

// The pause box tells how to dive on with the button that paused: Start for
// the pad (pattern 1 of its picture), P for the keyboard (pattern 0).
TEST_F(PadPlay, ThePauseBoxNamesTheButtonThatPaused) {
    StartPlaying();
    TForm1& f = h.Form();
    // A pad pause followed by a keyboard pause in one run shows the line is made at each pause
    // from whatever paused.
    Press(PadButton::Start);
    ASSERT_EQ(State(), gsPause);
    ASSERT_NE(f.OverlayScreen, nullptr);
    EXPECT_EQ(f.PauseLine, "Press Start to dive on");
    Press(PadButton::Start);
    ASSERT_EQ(State(), gsPlaying);
    h.PressKey(platform::VK_P);
    h.RunTicks(3);
    ASSERT_EQ(State(), gsPause);
    EXPECT_EQ(f.PauseLine, "Press P to dive on") << "the keyboard paused this time";
}

TEST_F(PadPlay, APadPluggedInDuringPlaySteersAtOnceAndPullingItOutPauses) {
    StartPlaying();
    TForm1& f = h.Form();
    // A second virtual pad with its stick already full right. Within three ticks it is counted and
    // its arrow is held, with no other step needed.
    auto second = std::make_unique<platform::VirtualPad>("Second pad");
    second->SetAxis(PadAxis::LeftX, 32767);
    h.RunTicks(3);
    EXPECT_EQ(f.PadInput->PadCount(), 2);
    EXPECT_TRUE(f.KeysDown[platform::VK_RIGHT]);
    EXPECT_EQ(f.World.Player->HorzDir, 1);

    // Unplugging the pad that holds an arrow pauses play and releases that arrow in the same few
    // ticks.
    second.reset();
    h.RunTicks(3);
    EXPECT_EQ(f.PadInput->PadCount(), 1);
    EXPECT_EQ(State(), gsPause);
    EXPECT_FALSE(f.KeysDown[platform::VK_RIGHT]) << "the pad's arrow is let go with it";

    pad.reset();  // the last one, in the pause: nothing more happens
    h.RunTicks(3);
    EXPECT_EQ(State(), gsPause);
}

TEST_F(PadPlay, TheKeyboardStillSteersBesideThePad) {
    StartPlaying();
    TForm1& f = h.Form();
    h.KeyDown(platform::VK_RIGHT);
    h.RunTicks(3);
    EXPECT_EQ(f.World.Player->HorzDir, 1);
    // The right arrow is let go before the stick is pushed, so the left heading comes from the pad
    // alone.
    h.KeyUp(platform::VK_RIGHT);
    pad->SetAxis(PadAxis::LeftX, -32768);
    h.RunTicks(3);
    EXPECT_EQ(f.World.Player->HorzDir, -1);
}

TEST_F(PadPlay, OnThePauseScreenTheStickMovesThePointerFasterTheLongerItIsPushed) {
    StartPlaying();
    Press(PadButton::Start);
    ASSERT_EQ(State(), gsPause);
    TForm1& f = h.Form();
    // The mouse sets a known start, so the pointer's moves are measured from x 100.
    h.MouseMove(100, 100);
    h.RunTicks(2);
    ASSERT_EQ(f.PointerPosition(), (TPoint{100, 100}));
    pad->SetAxis(PadAxis::LeftX, 32767);
    // Thirteen ticks at full push give the early distance. The next 120 ticks let the speed build
    // before a 24-tick window is measured.
    h.RunTicks(13);
    const int early = f.PointerPosition().X - 100;
    h.RunTicks(120);
    const int before = f.PointerPosition().X;
    h.RunTicks(24);
    const int late = f.PointerPosition().X - before;
    pad->SetAxis(PadAxis::LeftX, 0);
    EXPECT_GT(early, 5);
    EXPECT_LT(early, 30) << "slow at first";
    // Expecting 120 pixels in 24 ticks at 600 pixels a second puts 24 ticks at a fifth of a
    // second.
    EXPECT_NEAR(late, 120, 4) << "600 pixels a second at full speed";
}

// In the menus the d-pad and the stick move the highlight, A and Start press
// it, B goes back; the pointer hides until the mouse moves again.
TEST_F(PadPlay, InTheMenusThePadMovesTheHighlightAndPressesIt) {
    TForm1& f = h.Form();
    h.MouseMove(300, 300);
    h.RunTicks(2);
    const TPoint pointer = f.PointerPosition();
    // One step comes from a d-pad press and one from pushing the stick down and centring it again;
    // together they reach the third button.
    Press(PadButton::DpadDown);
    pad->SetAxis(PadAxis::LeftY, 32767);
    h.RunTicks(3);
    pad->SetAxis(PadAxis::LeftY, 0);
    h.RunTicks(3);
    EXPECT_EQ(f.ZorvaGUI1.Highlighted(), f.Buttons[2]) << "two steps down: help";
    EXPECT_EQ(f.PointerPosition(), pointer) << "the pad leaves the pointer where it was";
    EXPECT_TRUE(f.PointerHiddenByPad);
    Press(PadButton::A);
    EXPECT_EQ(State(), gsHelp);
    Press(PadButton::B);
    EXPECT_EQ(State(), gsMainMenu) << "B is Esc";
    Press(PadButton::Start);
    EXPECT_EQ(State(), gsLevelSelect) << "Start presses the main button, start game";
    Press(PadButton::A);
    EXPECT_EQ(State(), gsLevelIntro);
    EXPECT_EQ(f.World.Level, 25) << "the newest open level group";
}

TEST_F(PadPlay, AMouseClickStillWorksAfterThePadMovedTheHighlight) {
    TForm1& f = h.Form();
    Press(PadButton::DpadDown);
    ASSERT_TRUE(f.PointerHiddenByPad);
    TZorvaButton* help = f.Buttons[2];
    // The centre of the help button. The mouse moves there first, so the pointer shows again
    // before the click lands.
    const int x = help->X + help->Width / 2, y = help->Y + help->Height / 2;
    h.MouseMove(x, y);
    h.RunTicks(2);
    EXPECT_FALSE(f.PointerHiddenByPad) << "the pointer shows again";
    h.Click(x, y);
    h.RunTicks(2);
    EXPECT_EQ(State(), gsHelp);
}

// A game folder with a mapping file of its own.
class PadMappings : public ::testing::Test {
protected:
    // Returns an empty string without starting the game when the data is missing, so callers skip
    // on their own check first. Otherwise it writes the mapping file before Start so it is read at
    // start-up. It returns everything written to standard error during start-up and the next two
    // ticks.
    std::string StartWith(const std::string& mappings) {
        if (!HaveGameData()) return {};
        h.WriteFile(TPadInput::kMappingsFile, mappings);
        testing::internal::CaptureStderr();
        h.Start();
        h.RunTicks(2);
        return testing::internal::GetCapturedStderr();
    }
    GameHarness h;
};

TEST_F(PadMappings, AGoodFileIsTakenQuietly) {
    if (!HaveGameData()) GTEST_SKIP() << "game data not built";
    // Two well-formed lines for one id on different platforms, plus a comment line. The test
    // passes as long as nothing on standard error mentions gamecontrollerdb.
    const std::string err = StartWith(
        "# a comment\n"
        "03000000aa0100001234000001000000,Home-made pad,a:b0,b:b1,back:b6,start:b7,leftx:a0,lefty:a1,platform:Linux,\n"
        "03000000aa0100001234000001000000,Other system,a:b0,platform:Windows,\n");
    EXPECT_EQ(err.find("gamecontrollerdb"), std::string::npos) << err;
}

TEST_F(PadMappings, ABadFileGetsOneClearLineAndTheGameGoesOn) {
    if (!HaveGameData()) GTEST_SKIP() << "game data not built";
    // The length constructor keeps the bytes after the embedded NUL, which a plain pointer
    // constructor would drop. The check reads only the start of the one reported line.
    const std::string err = StartWith(std::string("not a mapping at all\n\n,,,\n\xff\xfe garbage\0more\n", 40));
    EXPECT_NE(err.find("tidewick: gamecontrollerdb.txt: 2 lines are not a mapping (first: line 1"), std::string::npos)
        << err;
    // Changing state after the bad file shows the game still runs.
    h.Form().ChangeState(gsMainMenu);
    h.RunTicks(2);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
}

}  // namespace
