// The main window's sounds and music, headless (no sound card: silent, never failing).
#include <gtest/gtest.h>

#include "support/GameHarness.h"

// Starting the game sets up one stereo audio path and seven sounds, each at volume 100 for the
// default sound level 6. The looping menu music is loaded and playing, while the game music is not
// loaded yet.
TEST(FormAudio, SoundsAndMusicAreSetUpAndTheMenuMusicStartsAtShow) {
    {
        // The harness lives only inside this block, so the module count checked after it reflects
        // the state after shutdown.
        GameHarness game;
        game.Start();
        TZorvaSound3D& sound3D = game.Form().Sound3D;
        ASSERT_EQ(sound3D.AudioPathList.Count(), 1);
        EXPECT_TRUE(sound3D.AudioPathList.Items(0).Created());
        EXPECT_EQ(sound3D.AudioPathList.Items(0).AudioPathType, aptStereo);
        ASSERT_EQ(sound3D.SoundList.Count(), 7);
        EXPECT_EQ(sound3D.SoundList.Find("bite")->FileName(), "Sounds\\s6.wav");
        for (int i = 0; i < 7; ++i) EXPECT_EQ(sound3D.SoundList.Items(i).Volume, 100);  // sound level 6
        TModListItem* menu = game.Form().Music("menumusic");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->Loop());
        EXPECT_TRUE(menu->Loaded());
        EXPECT_FALSE(menu->Paused());
        EXPECT_FALSE(game.Form().Music("gamemusic")->Loaded());

        game.Form().Config.SoundLevel = 3;
        game.Form().ApplySoundVolume(game.Form().Config.SoundLevel);
        // Sound level 3 maps to volume 88.
        EXPECT_EQ(sound3D.SoundList.Find("coin")->Volume, 88);
        EXPECT_NO_THROW(game.Form().PlaySoundEffect("coin"));
        // Names are matched case-sensitively, so "Coin" finds no sound, and playing it does
        // nothing and throws nothing.
        EXPECT_NO_THROW(game.Form().PlaySoundEffect("Coin"));  // not a sound: nothing
        EXPECT_TRUE(sound3D.SoundList.Find("coin")->Loaded());
    }
    // Shutdown unloaded every module.
    EXPECT_EQ(ModPlugPlayerCount(), 0);
}
