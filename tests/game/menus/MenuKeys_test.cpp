// The menus worked by the keyboard alone: the highlight, Enter and Space.
#include <gtest/gtest.h>

#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuFocus.h"
#include "game/store/ConfigFile.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        TConfigValues v;
        v.Players[0] = {"Ann", 2};  // level groups 1 and 2 are open
        v.Players[1] = {"Bo", 1};
        v.PlayerCount = 2;
        h.WriteFile("Config.cfg", FormatConfig(v));
        h.Start();
        h.Form().ChangeState(gsMainMenu);
        h.RunTicks(1);
    }
    void Keys(std::initializer_list<int> keys) {
        for (int vk : keys) {
            h.PressKey(vk);
            h.RunTicks(2);
        }
    }
    // The slot of the highlighted button among the page's buttons, or -1.
    int HighlightedSlot() {
        const TZorvaGUIComponent* w = h.Form().ZorvaGUI1.Highlighted();
        for (size_t i = 0; i < h.Form().Buttons.size(); ++i)
            if (w != nullptr && h.Form().Buttons[i] == w) return static_cast<int>(i);
        return -1;
    }
    uint8_t State() { return h.Form().GameState; }

    GameHarness h;
};

using namespace platform;

TEST_F(MenuKeys, EveryPageOpensWithItsMainButtonHighlighted) {
    struct Case {
        std::initializer_list<int> keys;  // from the main menu
        uint8_t state;
        int slot;
    };
    const Case cases[] = {
        {{}, gsMainMenu, 0},
        {{VK_RETURN}, gsLevelSelect, 2},  // the newest open level group
        {{VK_DOWN, VK_RETURN}, gsOptions, 0},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, gsHelp, 1},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, gsHiScores, 2},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_TAB, VK_RETURN}, gsClearHiScores, 1},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, gsQuitConfirm, 0},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(HighlightedSlot(), c.slot) << "state " << int(c.state);
        while (State() != gsMainMenu && State() != gsExitScreen) Keys({VK_ESCAPE});
    }
}

TEST_F(MenuKeys, EnterAndSpacePressTheHighlightedButtonOnly) {
    Keys({VK_DOWN, VK_SPACE});
    ASSERT_EQ(State(), gsOptions);
    // Over to Cancel: the changed music setting is dropped, not applied.
    const bool musicBefore = h.Form().Config.MusicOn;
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[5]);  // the music switch
    Keys({VK_RETURN});
    EXPECT_EQ(h.Form().OptionsEdit.MusicOn, !musicBefore);
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[1]);
    Keys({VK_RETURN});
    EXPECT_EQ(State(), gsMainMenu);
    EXPECT_EQ(h.Form().Config.MusicOn, musicBefore);
}

TEST_F(MenuKeys, LevelGroupsAreChosenWithTheArrowsAndLockedOnesAreSkipped) {
    Keys({VK_RETURN});
    ASSERT_EQ(State(), gsLevelSelect);
    Keys({VK_RIGHT});  // group 3 is locked: the highlight stays
    EXPECT_EQ(HighlightedSlot(), 2);
    Keys({VK_DOWN});  // past the locked groups to the back button
    EXPECT_EQ(HighlightedSlot(), 0);
    Keys({VK_UP, VK_LEFT, VK_RETURN});
    EXPECT_EQ(State(), gsLevelIntro);
    EXPECT_EQ(h.Form().World.Level, 1);
}

TEST_F(MenuKeys, ThePlayerListKeepsUpAndDownWhileTheHighlightMovesSideways) {
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[7]);
    Keys({VK_RETURN});
    ASSERT_EQ(State(), gsChangePlayer);
    Keys({VK_DOWN});
    EXPECT_EQ(h.Form().ChooseIndex, 1);
    EXPECT_EQ(HighlightedSlot(), 5);
    Keys({VK_LEFT, VK_LEFT});
    EXPECT_EQ(HighlightedSlot(), 2);  // select, delete, add
    Keys({VK_RETURN});
    EXPECT_EQ(State(), gsAddPlayer);
}

TEST_F(MenuKeys, ANameFieldTakesSpaceAsABlank) {
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[7]);
    Keys({VK_RETURN});
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[2]);
    Keys({VK_RETURN});
    ASSERT_EQ(State(), gsAddPlayer);
    h.TypeText("Al");
    h.KeyDown(VK_SPACE);
    h.TypeChar(' ');
    h.KeyUp(VK_SPACE);
    h.TypeText("B");
    h.RunTicks(2);
    EXPECT_EQ(State(), gsAddPlayer);
    EXPECT_EQ(h.Form().NameEdit->Text, "Al B");
    Keys({VK_RETURN});
    EXPECT_EQ(State(), gsChangePlayer);
    EXPECT_EQ(h.Form().Config.Players[2].Name, "Al B");
}

TEST_F(MenuKeys, TheHighScoresTableSwitchIsReachedAndPressedByKeys) {
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_EQ(State(), gsHiScores);
    Keys({VK_UP, VK_UP});  // over the world scores button to the switch in the title's band
    ASSERT_EQ(HighlightedSlot(), 3);
    Keys({VK_RETURN});
    EXPECT_TRUE(h.Form().WorldTable.Shown);
    EXPECT_FALSE(h.Form().Buttons[0]->Visible);
    // Tab goes round the buttons still shown: the hidden clearing button is left out.
    std::vector<int> round;
    for (int i = 0; i < 3; ++i) {
        Keys({VK_TAB});
        round.push_back(HighlightedSlot());
    }
    EXPECT_EQ(round, (std::vector<int>{1, 2, 3}));
    Keys({VK_RETURN});
    EXPECT_FALSE(h.Form().WorldTable.Shown);
    EXPECT_TRUE(h.Form().Buttons[0]->Visible);
}

TEST_F(MenuKeys, AHighlightOnTheClearingButtonMovesToTheSwitchWhenTheWorldTableShows) {
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_EQ(State(), gsHiScores);
    h.Form().ZorvaGUI1.Highlight(h.Form().Buttons[0]);
    h.Form().ShowWorldView(true);
    EXPECT_EQ(HighlightedSlot(), 3);
    Keys({VK_RETURN});  // presses the switch, not the hidden button
    EXPECT_EQ(State(), gsHiScores);
    EXPECT_FALSE(h.Form().WorldTable.Shown);
}

TEST_F(MenuKeys, ThePointerTakesTheHighlightAwayAndAClickStillWorks) {
    TZorvaButton* help = h.Form().Buttons[2];
    h.MouseMove(help->X + 5, help->Y + 5);
    h.RunTicks(2);
    EXPECT_EQ(HighlightedSlot(), -1);
    Keys({VK_DOWN});  // starts again from the page's first button
    EXPECT_NE(HighlightedSlot(), -1);
    h.Click(help->X + 5, help->Y + 5);
    h.RunTicks(2);
    EXPECT_EQ(State(), gsHelp);
}

}  // namespace
