/*
 * Drives the menu screens through GameHarness with the pointer and the keys, and checks GameState,
 * the form's edited and applied settings, and what Config.cfg holds after each step. StartWith
 * writes a Config.cfg with the given players, starts the game and jumps to the main menu.
 * ClickButton moves the pointer to a button's centre and lets two ticks pass before clicking, so
 * the hover is handled first, as it is for a player. Some tests compare screen regions with each
 * other, or match button pictures through the PictureMatch helpers. EmptyPlayerList runs the same
 * fixture with one player.
 */
#include <gtest/gtest.h>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ConfigFile.h"
#include "game/menus/MenuDecorations.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"
#include "support/PictureMatch.h"

namespace {

// A started game in the main menu with the given players.
class MenuStates : public ::testing::Test {
protected:
    void StartWith(std::initializer_list<const char*> players) {
        TConfigValues v;
        // PlayerCount serves as the slot and is then raised, so the names fill slots 0, 1, … in
        // order, each with 1 as its second field.
        for (const char* name : players) v.Players[static_cast<size_t>(v.PlayerCount++)] = {name, 1};
        h.WriteFile("Config.cfg", FormatConfig(v));
        h.Start();
        h.Form().ChangeState(gsMainMenu);  // past the intro logo, which other tests cover
        h.RunTicks(1);
    }
    void SetUp() override { StartWith({"Ann", "Bo"}); }

    // Moves the pointer onto a button of the current page and clicks it.
    void ClickButton(size_t slot) {
        TZorvaButton* b = h.Form().Buttons[slot];
        ASSERT_NE(b, nullptr) << "slot " << slot;
        // The centre comes from integer halves of the width and height.
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    void Key(int vk) {
        h.PressKey(vk);
        h.RunTicks(2);
    }
    uint8_t State() { return h.Form().GameState; }

    GameHarness h;
};

TEST_F(MenuStates, MainMenuButtonsLeadToTheirScreensAndEscapeComesBack) {
    struct Case {
        size_t slot;
        uint8_t state;
    };
    // Slots 0 to 3 and 7 are tried. The ASSERT at the top of each round stops the loop once an
    // Escape fails to bring the main menu back.
    for (const Case c :
         {Case{0, gsLevelSelect}, Case{1, gsOptions}, Case{2, gsHelp}, Case{3, gsHiScores}, Case{7, gsChangePlayer}}) {
        ASSERT_EQ(State(), gsMainMenu);
        ClickButton(c.slot);
        EXPECT_EQ(State(), c.state) << "button " << c.slot;
        Key(platform::VK_ESCAPE);
        EXPECT_EQ(State(), gsMainMenu) << "back from " << int(c.state);
    }
}

TEST_F(MenuStates, OptionsSoundButtonsStopAtTheEnds) {
    ClickButton(1);
    TForm1& f = h.Form();
    // A tick passes after the bar is set, so the page reads 0 before the buttons are clicked.
    f.SoundBar->Position = 0;
    h.RunTicks(1);
    ClickButton(3);  // down at 0
    EXPECT_EQ(f.OptionsEdit.SoundLevel, 0);
    for (int i = 0; i < 8; ++i) ClickButton(4);
    // Eight clicks up from 0 stop at 6, and the bar follows the edited level.
    EXPECT_EQ(f.OptionsEdit.SoundLevel, 6);
    EXPECT_EQ(f.SoundBar->Position, 6);
}

TEST_F(MenuStates, OptionsCancelAndEscapeRestoreAndLeaveTheFileOnlyApplyWrites) {
    TForm1& f = h.Form();
    auto saved = [this] {
        TConfigValues v;
        EXPECT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", v));
        return v;
    };
    struct Case {
        const char* how;
        bool apply;
    };
    // All three runs share one game. Each must begin with music on and full screen off, which
    // escape and cancel leave as they were, so apply has to come last.
    for (const Case c : {Case{"escape", false}, Case{"cancel", false}, Case{"apply", true}}) {
        SCOPED_TRACE(c.how);
        ClickButton(1);
        ASSERT_EQ(State(), gsOptions);
        ClickButton(5);  // music off
        EXPECT_FALSE(f.OptionsEdit.MusicOn);
        // Slot 2 switches full screen on the edited copy.
        ClickButton(2);  // full screen on, applied only by Apply
        EXPECT_TRUE(f.OptionsEdit.FullScreenOption);
        // The page edits a copy: the settings in force change only with Apply.
        EXPECT_TRUE(f.Config.MusicOn);
        EXPECT_FALSE(f.Config.FullScreenOption);
        if (std::string(c.how) == "escape") Key(platform::VK_ESCAPE);
        else ClickButton(c.apply ? 0 : 1);
        EXPECT_EQ(State(), gsMainMenu);
        EXPECT_EQ(f.Config.MusicOn, !c.apply);
        EXPECT_EQ(f.Config.FullScreenOption, c.apply);
        // AppliedFullScreen records whether the window mode was put into effect, which happens
        // only with Apply.
        EXPECT_EQ(f.AppliedFullScreen, c.apply);
        // What was cancelled never reaches the file; what was applied does.
        EXPECT_EQ(saved().MusicOn, !c.apply);
        EXPECT_EQ(saved().FullScreenOption, c.apply);
    }
}

TEST_F(MenuStates, TheOptionsTextAndANewNameRefusePercentSigns) {
    TForm1& f = h.Form();
    ClickButton(1);  // options
    ASSERT_NE(f.NameEdit, nullptr);
    h.MouseMove(f.NameEdit->X + 5, f.NameEdit->Y + 5);
    h.RunTicks(1);
    // The text field takes typed keys only after it has been clicked.
    h.Click(f.NameEdit->X + 5, f.NameEdit->Y + 5);  // the text takes the keys once clicked
    h.RunTicks(1);
    h.TypeText("50% off%");
    h.RunTicks(2);
    // Typed percent signs are dropped: "50% off%" keeps "50 off".
    EXPECT_EQ(f.NameEdit->Text, "50 off");
    ClickButton(0);  // apply
    EXPECT_EQ(f.Config.UploadExtra, "50 off");
    ClickButton(7);  // the player list
    ClickButton(2);  // add
    ASSERT_EQ(State(), gsAddPlayer);
    h.TypeText("%Cy%");
    h.RunTicks(1);
    Key(platform::VK_RETURN);
    ASSERT_EQ(State(), gsChangePlayer);
    // "%Cy%" is kept as "Cy", and the new player becomes the current one.
    EXPECT_EQ(f.Config.PlayerName, "Cy");
}

TEST_F(MenuStates, EnterInTheOptionsAppliesThemAsTheButtonDoes) {
    TForm1& f = h.Form();
    ClickButton(1);
    ASSERT_NE(f.NameEdit, nullptr);
    h.MouseMove(f.NameEdit->X + 5, f.NameEdit->Y + 5);
    h.RunTicks(1);
    h.Click(f.NameEdit->X + 5, f.NameEdit->Y + 5);
    h.RunTicks(1);
    h.TypeText("deep");
    ClickButton(5);  // music off
    // Enter while the text field has the keys applies the options and leaves, as slot 0 does.
    Key(platform::VK_RETURN);
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_EQ(f.Config.UploadExtra, "deep");
    EXPECT_FALSE(f.Config.MusicOn);
    TConfigValues saved;
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.UploadExtra.substr(0, 4), "deep");
    EXPECT_FALSE(saved.MusicOn);
}

TEST_F(MenuStates, HelpPagesTurnAndShowTheKeysOnPageTwo) {
    ClickButton(2);
    TForm1& f = h.Form();
    // Slot 1 is Next on the help pages, and the keys' crosses show on page 2 only.
    ClickButton(1);
    EXPECT_EQ(f.HelpPage, 2);
    EXPECT_TRUE(f.HelpButtons[0]->Visible);
    ClickButton(1);
    EXPECT_EQ(f.HelpPage, 3);
    EXPECT_FALSE(f.HelpButtons[0]->Visible);
}

// "Previous" on the first page and "Next" on the last are disabled and look
// it; the arrow keys turn the pages too; the page's number shows at the top.
TEST_F(MenuStates, HelpPagesShowWhereTheEndsAreAndTurnWithTheArrowKeys) {
    ClickButton(2);
    TForm1& f = h.Form();
    TZorvaButton* next = f.Buttons[1];
    TZorvaButton* previous = f.Buttons[2];
    // The region at the top right holds the page's number. shows matches one frame of a button
    // picture at the button's place; the test expects frame 0 plain, 1 highlighted and 2 disabled.
    auto marker = [this] { return Region(h, 584, 148, 60, 24); };
    auto shows = [this](const char* picture, int pattern, const TZorvaButton* b) {
        return MatchTile(h, h.Form().MenuPicture(picture), pattern, b->X, b->Y).Shown();
    };
    struct Step {
        int key;  // 0: none
        int page;
    };
    std::vector<std::vector<uint32_t>> markers;
    // Left on page 1 and Right on page 3 must leave the page unchanged.
    for (const Step step : {Step{0, 1}, Step{platform::VK_LEFT, 1}, Step{platform::VK_RIGHT, 2},
                            Step{platform::VK_RIGHT, 3}, Step{platform::VK_RIGHT, 3}, Step{platform::VK_LEFT, 2}}) {
        if (step.key != 0) Key(step.key);
        // The pointer is moved off the buttons, so no hover changes how they look.
        h.MouseMove(700, 580);  // off the buttons
        h.RunTicks(3);
        SCOPED_TRACE("page " + std::to_string(step.page));
        EXPECT_EQ(f.HelpPage, step.page);
        EXPECT_EQ(previous->Enabled, step.page > 1);
        EXPECT_EQ(next->Enabled, step.page < 3);
        EXPECT_TRUE(shows("b_prev", step.page > 1 ? 0 : 2, previous));
        // "Next" is the page's main button: it keeps the highlight the page opened with.
        EXPECT_TRUE(shows("b_next", step.page < 3 ? 1 : 2, next));
        // The first time a page is reached its marker is recorded, and any later visit must look
        // the same. This works because pages 1, 2 and 3 are first reached in that order.
        if (markers.size() < static_cast<size_t>(step.page)) markers.push_back(marker());
        else EXPECT_EQ(marker(), markers[static_cast<size_t>(step.page - 1)]);
    }
    EXPECT_NE(markers[0], markers[1]) << "1/3 and 2/3 differ";
    EXPECT_NE(markers[1], markers[2]);
    EXPECT_EQ(State(), gsHelp);
}

TEST_F(MenuStates, ClearingTheScoreTable) {
    TForm1& f = h.Form();
    // A changed first name makes the table differ from the defaults, and saving it puts that in
    // the file too.
    f.Config.HiScores[0].Name = "Champion";
    f.SaveConfig();
    auto savedTable = [this] {
        TConfigValues saved;
        EXPECT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
        return saved.HiScores;
    };
    ClickButton(3);
    ClickButton(0);  // clear
    EXPECT_EQ(State(), gsClearHiScores);
    ClickButton(1);  // no
    EXPECT_EQ(State(), gsHiScores);
    EXPECT_EQ(f.Config.HiScores[0].Name, "Champion");
    EXPECT_EQ(savedTable()[0].Name, "Champion");
    // Clear (slot 0) brings the question again, and slot 0 there is Yes.
    ClickButton(0);
    ClickButton(0);  // yes
    EXPECT_EQ(State(), gsHiScores);
    EXPECT_EQ(f.Config.HiScores, DefaultHiScores());
    EXPECT_EQ(savedTable(), DefaultHiScores());  // written at once, not at some later moment
}

TEST_F(MenuStates, PlayersAreChosenAddedAndDeleted) {
    TForm1& f = h.Form();
    ClickButton(7);
    ASSERT_EQ(State(), gsChangePlayer);
    EXPECT_EQ(f.ChooseIndex, 0);
    Key(platform::VK_DOWN);
    // The choice stops at the last player, index 1 of two.
    Key(platform::VK_DOWN);  // already at the last player
    EXPECT_EQ(f.ChooseIndex, 1);
    Key(platform::VK_RETURN);
    EXPECT_EQ(f.Config.PlayerName, "Bo");
    ClickButton(2);  // add
    ASSERT_EQ(State(), gsAddPlayer);
    h.TypeText("Cy");
    h.RunTicks(1);
    Key(platform::VK_RETURN);
    ASSERT_EQ(State(), gsChangePlayer);
    EXPECT_EQ(f.Config.PlayerCount, 3);
    EXPECT_EQ(f.Config.PlayerName, "Cy");
    // The player deleted here is Cy, the current one.
    ClickButton(3);  // delete the chosen (current) player
    ASSERT_EQ(State(), gsDeletePlayer);
    ClickButton(0);  // yes
    EXPECT_EQ(State(), gsChangePlayer);
    EXPECT_EQ(f.Config.PlayerCount, 2);
    TConfigValues saved;
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsMainMenu);
    // The reduced list is in the file by the time the main menu is back.
    ASSERT_TRUE(ReadConfigFile(h.Folder() / "Config.cfg", saved));
    EXPECT_EQ(saved.PlayerCount, 2);
}

// The list says who plays now; choosing another player shows at once in that line.
TEST_F(MenuStates, SelectingAPlayerShowsWhoPlaysNow) {
    TForm1& f = h.Form();
    ClickButton(7);
    ASSERT_EQ(State(), gsChangePlayer);
    h.MouseMove(700, 580);
    h.RunTicks(2);
    // The region holds the line naming who plays now.
    auto sign = [this] { return Region(h, 248, 388, 260, 26); };
    const std::vector<uint32_t> annPlays = sign();
    EXPECT_EQ(f.SelectedSignTicks, 0);
    Key(platform::VK_DOWN);
    // Moving the choice alone leaves the line as it was.
    EXPECT_EQ(sign(), annPlays) << "only choosing a line does not change who plays";
    ClickButton(5);  // select
    EXPECT_EQ(f.Config.PlayerIndex, 1);
    // SelectedSignTicks counts down after a choice and is 0 again within 200 ticks. The line shows
    // Bo brightly at first, then Bo in its usual look, which differs from both earlier shots.
    EXPECT_GT(f.SelectedSignTicks, 0);
    h.MouseMove(700, 580);
    h.RunTicks(2);
    const std::vector<uint32_t> boJustChosen = sign();
    EXPECT_NE(boJustChosen, annPlays);
    h.RunTicks(200);
    EXPECT_EQ(f.SelectedSignTicks, 0);
    EXPECT_NE(sign(), boJustChosen) << "the sign is bright only for a moment";
    EXPECT_NE(sign(), annPlays);
}

TEST_F(MenuStates, LockedLevelGroupsAreDisabled) {
    // With MaxLevel 3, groups 1 to 9 sit in slots 1 to 9 and only the first three are enabled.
    // Every menu light stays hidden on this page.
    h.Form().MaxLevel = 3;
    ClickButton(0);
    ASSERT_EQ(State(), gsLevelSelect);
    h.RunTicks(1);
    for (size_t group = 1; group <= 9; ++group) {
        EXPECT_EQ(h.Form().Buttons[group]->Enabled, group <= 3 || group == 1) << group;
    }
    for (TMenuLight* light : h.Form().MenuLights) EXPECT_FALSE(light->Visible);
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(State(), gsMainMenu);
}

class EmptyPlayerList : public MenuStates {
protected:
    void SetUp() override { StartWith({"Solo"}); }
};

// After the only player is deleted, Escape does not leave the list. Back and delete are disabled,
// and only add is left.
TEST_F(EmptyPlayerList, DeletingTheLastPlayerLeavesOnlyAdd) {
    ClickButton(7);
    ClickButton(3);
    ClickButton(0);
    ASSERT_EQ(State(), gsChangePlayer);
    EXPECT_EQ(h.Form().Config.PlayerCount, 0);
    Key(platform::VK_ESCAPE);  // nothing to go back with
    EXPECT_EQ(State(), gsChangePlayer);
    h.RunTicks(1);
    EXPECT_FALSE(h.Form().Buttons[4]->Enabled);  // back
    EXPECT_FALSE(h.Form().Buttons[3]->Enabled);  // delete
    EXPECT_TRUE(h.Form().Buttons[2]->Enabled);  // add
}

}  // namespace
