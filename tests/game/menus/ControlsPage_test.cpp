// The controls page: a cell chosen, the new key or pad button pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/ZorvaGUIWidgets.h"
#include "game/input/ControlsFile.h"
#include "game/input/PadInput.h"
#include "platform/VirtualKeys.h"
#include "platform/VirtualPads.h"
#include "support/GameHarness.h"

namespace {

using platform::PadButton;

// The scancode a key name stands for, the form in which the controls hold keys.
int Key(const char* name) { return platform::ScancodeFromKeyName(name); }

class ControlsPage : public ::testing::Test {
protected:
    // The way in is main menu, Down and Enter to Options, More (slot 8) to the comfort page, then
    // Controls (slot 1). An ASSERT failing in these helpers ends only the helper, not the test.
    void SetUp() override {
        h.StartInMainMenu("Nemo", 1);
        h.RunTicks(1);
        Press(platform::VK_DOWN);  // options
        Press(platform::VK_RETURN);
        ASSERT_EQ(State(), gsOptions);
        OpenControlsFromOptions();
    }
    void OpenControlsFromOptions() {
        h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[8]);  // "More"
        Press(platform::VK_RETURN);
        ASSERT_EQ(State(), gsComfort);
        h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[1]);  // "Controls"
        Press(platform::VK_RETURN);
        ASSERT_EQ(State(), gsControls);
    }
    void Press(int vk) {
        h.PressKey(vk);
        h.RunTicks(2);
    }
    // The cells lie three to an action: 0 and 1 for its two keys, 2 for its pad button; Left's pad
    // cell, for example, is Left·3 + 2. Enter on a cell starts the wait that ControlsWait holds.
    void Choose(TGameAction action, int cell) {
        h.Form().ZorvaGUI1.Highlight(
            h.Form().ControlCells[static_cast<size_t>(action) * 3 + static_cast<size_t>(cell)]);
        Press(platform::VK_RETURN);
        ASSERT_TRUE(h.Form().ControlsWait.has_value());
    }
    uint8_t State() { return h.Form().GameState; }
    // An empty string when no file exists, so "" means nothing has been saved.
    std::string SavedFile() {
        const std::filesystem::path file = h.Folder() / kControlsFileName;
        return std::filesystem::exists(file) ? h.ReadFile(kControlsFileName) : std::string();
    }

    GameHarness h;
};

TEST_F(ControlsPage, ANewKeyIsTakenAndKeptWhenThePageIsLeft) {
    Choose(TGameAction::Gas, 0);
    // For a letter the character code serves as its virtual key.
    Press('J');
    EXPECT_FALSE(h.Form().ControlsWait.has_value());
    EXPECT_EQ(h.Form().ControlsEdit[TGameAction::Gas].Keys[0], Key("J"));
    EXPECT_EQ(State(), gsControls) << "the key's release is the page's, not the menus'";
    EXPECT_EQ(SavedFile(), "") << "nothing is written before the page is left";
    Press(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsComfort);
    EXPECT_EQ(h.Form().Controls[TGameAction::Gas].Keys[0], Key("J"));
    // The saved line lists both keys and then the pad button.
    EXPECT_NE(SavedFile().find("gas = J, Space; pad a"), std::string::npos) << SavedFile();
}

TEST_F(ControlsPage, AKeyUsedElsewhereSwapsAndThePageSaysSo) {
    Choose(TGameAction::Gas, 0);
    // A is Left's second key by default, so Gas's old G moves there.
    Press(platform::VK_A);  // left's second key
    const TControls& c = h.Form().ControlsEdit;
    EXPECT_EQ(c[TGameAction::Gas].Keys[0], Key("A"));
    EXPECT_EQ(c[TGameAction::Left].Keys[1], Key("G"));
    EXPECT_NE(h.Form().ControlsNote.find("Left"), std::string::npos) << h.Form().ControlsNote;
}

TEST_F(ControlsPage, EscWhileWaitingKeepsTheOldKeyAndEnterIsBindable) {
    Choose(TGameAction::Up, 1);
    Press(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsControls) << "Esc ends the wait, not the page";
    // Nothing was changed, so the edited controls are still the defaults.
    EXPECT_EQ(h.Form().ControlsEdit, DefaultControls());
    Choose(TGameAction::Up, 1);
    Press(platform::VK_RETURN);
    // Enter during the wait is bound, not taken as a press of the highlighted cell.
    EXPECT_EQ(h.Form().ControlsEdit[TGameAction::Up].Keys[1], Key("Return"));
    EXPECT_EQ(State(), gsControls);
    // Enter on the page still presses its buttons.
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[1]);  // Defaults
    Press(platform::VK_RETURN);
    EXPECT_EQ(h.Form().ControlsEdit, DefaultControls());
}

// Two Escapes lead back from the controls page through the comfort page to Options, where the
// unapplied music change must still be shown.
TEST_F(ControlsPage, TheOptionsKeepWhatWasBeingEditedAcrossThePages) {
    Press(platform::VK_ESCAPE);
    Press(platform::VK_ESCAPE);
    ASSERT_EQ(State(), gsOptions);
    const bool music = h.Form().OptionsEdit.MusicOn;
    h.Form().Buttons[5]->Click();  // music switched
    OpenControlsFromOptions();
    Press(platform::VK_ESCAPE);
    Press(platform::VK_ESCAPE);
    ASSERT_EQ(State(), gsOptions);
    EXPECT_EQ(h.Form().OptionsEdit.MusicOn, !music);
}

TEST_F(ControlsPage, APadButtonIsTakenFromThePad) {
    // The pad is attached before the ticks, so the game sees it before the cell is chosen.
    auto pad = std::make_unique<platform::VirtualPad>();
    ASSERT_TRUE(pad->Attached());
    h.RunTicks(2);
    Choose(TGameAction::Left, 2);
    Press(platform::VK_SPACE);  // the keyboard does not answer a pad cell
    EXPECT_TRUE(h.Form().ControlsWait.has_value());
    // The button is pressed and released, with ticks after each, before the binding is checked.
    pad->SetButton(PadButton::Y, true);
    h.RunTicks(2);
    pad->SetButton(PadButton::Y, false);
    h.RunTicks(2);
    EXPECT_FALSE(h.Form().ControlsWait.has_value());
    EXPECT_EQ(h.Form().ControlsEdit[TGameAction::Left].Pad, PadButton::Y);
    // The d-pad taken for gas swaps with left's button and moves no highlight.
    Choose(TGameAction::Gas, 2);
    const TZorvaGUIComponent* before = h.Form().ZorvaGUI1.Highlighted();
    pad->SetButton(PadButton::DpadDown, true);
    h.RunTicks(3);
    pad->SetButton(PadButton::DpadDown, false);
    h.RunTicks(3);
    EXPECT_EQ(h.Form().ControlsEdit[TGameAction::Gas].Pad, PadButton::DpadDown);
    // DpadDown was Down's button, so Down takes A, Gas's old button.
    EXPECT_EQ(h.Form().ControlsEdit[TGameAction::Down].Pad, PadButton::A);
    EXPECT_EQ(h.Form().ZorvaGUI1.Highlighted(), before);
}

}  // namespace
