// The comfort page: speed and volumes by their arrows, fewer flashes, kept in Comfort.cfg.
#include <gtest/gtest.h>

#include "engine/ZorvaGUIWidgets.h"
#include "game/store/ComfortFile.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

class ComfortPage : public ::testing::Test {
protected:
    // The game goes straight from the main menu to the comfort page, and one tick lets the page
    // set up its buttons.
    void SetUp() override {
        h.StartInMainMenu("Nemo", 1);
        h.RunTicks(1);
        h.Form().ChangeState(gsComfort);
        h.RunTicks(1);
    }
    // Clicks the slot's button directly, without the pointer, and runs a tick so the change shows.
    void Click(size_t slot) {
        h.Form().Buttons[slot]->Click();
        h.RunTicks(1);
    }
    GameHarness h;
};

TEST_F(ComfortPage, TheArrowsStepSpeedAndVolumesAndStopAtTheEnds) {
    TForm1& f = h.Form();
    struct Case {
        size_t slot;  // 2, 3 speed; 4, 5 music; 6, 7 effects
        int times;
        int speed, music, effects;
    };
    // The cases run one after another, each going on from the last one's values. Speed moves in
    // steps of 20 between 60 and 100, and the volumes move in steps of 10 between 0 and 100; for
    // example, three clicks on slot 4 take music from 100 to 70.
    const Case cases[] = {
        {2, 1, 80, 100, 100},  {2, 5, 60, 100, 100}, {3, 1, 80, 100, 100}, {3, 4, 100, 100, 100},
        {5, 1, 100, 100, 100}, {4, 3, 100, 70, 100}, {6, 12, 100, 70, 0},  {7, 1, 100, 70, 10},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.times; ++i) Click(c.slot);
        EXPECT_EQ(f.Comfort.SpeedPercent, c.speed) << c.slot;
        EXPECT_EQ(f.Comfort.MusicVolume, c.music) << c.slot;
        EXPECT_EQ(f.Comfort.EffectsVolume, c.effects) << c.slot;
    }
    EXPECT_EQ(f.Sound3D.ModList.Items(0).GainPercent(), 70) << "the music is heard at once at its new volume";
    // 20·log10(0.1) is −20, so at 10 % the effect's volume must fall more than 19 below 100.
    EXPECT_LT(f.Sound3D.SoundList.Items(0).Volume, 100 - 19) << "10 % of the effects is 20 dB lower";
}

TEST_F(ComfortPage, LeavingKeepsTheChoicesForTheNextGame) {
    Click(2);
    Click(8);  // fewer flashes
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(2);
    EXPECT_EQ(h.Form().GameState, gsOptions);
    // The file read here is the one written on leaving the page.
    const TComfort saved = ParseComfort(h.ReadFile(kComfortFileName), h.Form().Config.HiScores);
    EXPECT_EQ(saved.SpeedPercent, 80);
    EXPECT_TRUE(saved.FewerFlashes);
    h.StartPlayingLevel(1);
    EXPECT_EQ(h.Form().World.SpeedPercent, 80);
    EXPECT_TRUE(h.Form().World.FewerFlashes);
}

}  // namespace
