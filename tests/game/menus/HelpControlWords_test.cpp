// The help pages and the pause box name the keys of the player's own controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ZorvaGUIWidgets.h"
#include "game/input/ControlsFile.h"
#include "game/menus/MenuDecorations.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

class HelpControlWords : public ::testing::Test {
protected:
    // The game started with `controls` as its Controls.cfg (none when empty), in the main menu.
    void StartWith(const std::string& controls) {
        if (!controls.empty()) h.WriteFile(kControlsFileName, controls);
        h.StartInMainMenu("Nemo", 1);
        ASSERT_EQ(h.Form().GameState, gsMainMenu);
    }
    void OpenHelpPage(int page) {
        h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[2]);  // "Help"
        Press(platform::VK_RETURN);
        ASSERT_EQ(h.Form().GameState, gsHelp);
        for (int i = 1; i < page; ++i) Press(platform::VK_RIGHT);
        ASSERT_EQ(h.Form().HelpPage, page);
    }
    // A look at the page, beside the other shots of the build.
    void Shoot(const std::string& name) {
        const std::filesystem::path shots = std::filesystem::path(TIDEWICK_RUN_DIR).parent_path() / "shots";
        std::filesystem::create_directories(shots);
        ASSERT_TRUE(h.SaveScreenshot(shots / name));
    }
    void Press(int vk) {
        h.PressKey(vk);
        h.RunTicks(3);
    }

    GameHarness h;
};

TEST_F(HelpControlWords, TheShippedControlsReadAsBefore) {
    StartWith("");
    OpenHelpPage(2);
    const TControlWords& w = h.Form().HelpWords;
    EXPECT_EQ(w.SwimKeys, "the arrow keys or W A S D,");
    EXPECT_EQ(w.BackMeaning, "leaves a screen (B on a pad)");
    EXPECT_EQ(w.GasKey, "G");
    EXPECT_EQ(w.PauseKey, "P");
    EXPECT_EQ(w.PadButtons, "Gamepad: A gas, Start pause");
    EXPECT_TRUE(h.Form().HelpButtons[0]->Visible);
    EXPECT_TRUE(h.Form().HelpButtons[1]->Visible);
    Shoot("help-keys.png");
    Press(platform::VK_RIGHT);
    EXPECT_EQ(h.Form().GasSentenceShown.Text,
              "G, or A on a gamepad, sends out a burst of bubbles, once every few seconds.");
    EXPECT_EQ(h.Form().GasSentenceShown.Lines.size(), 2u) << "as the picture wrapped it";
    Shoot("help-dangers.png");
}

TEST_F(HelpControlWords, TheKeysOfControlsCfgAreNamed) {
    StartWith("gas = J, none; pad x\nleft = K, A; pad dpad_left\nup = Up, none; pad dpad_up\n");
    OpenHelpPage(2);
    TForm1& f = h.Form();
    EXPECT_EQ(f.HelpWords.GasKey, "J");
    EXPECT_EQ(f.HelpWords.PadButtons, "Gamepad: X gas, Start pause");
    EXPECT_EQ(f.HelpWords.SwimKeys, "Up K Down Right or A S D,");
    // The first keys are no longer the arrows: their cross is the one with the keys' names.
    EXPECT_EQ(f.HelpButtons[0]->Image, f.MenuPicture("bm_words"));
    EXPECT_TRUE(f.HelpButtons[0]->Visible);
    Shoot("help-keys-rebound.png");
    Press(platform::VK_RIGHT);
    EXPECT_EQ(f.GasSentenceShown.Text, "J, or X on a gamepad, sends out a burst of bubbles, once every few seconds.");
    EXPECT_FALSE(f.HelpButtons[0]->Visible) << "the crosses belong to the keys page";
}

TEST_F(HelpControlWords, ThePauseBoxNamesThePlayersPauseKey) {
    StartWith("pause = K, none; pad start\n");
    h.StartPlayingLevel(1);
    ASSERT_EQ(h.Form().GameState, gsPlaying);
    Press('K');
    ASSERT_EQ(h.Form().GameState, gsPause);
    EXPECT_EQ(h.Form().PauseLine, "Press K to dive on");
    Shoot("pause-rebound.png");
}

}  // namespace
