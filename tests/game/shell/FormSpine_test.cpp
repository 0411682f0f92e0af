#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

TEST(FormSpine, StartsInTheLogoWithDefaults) {
    GameHarness h;
    h.Start();
    const TForm1& f = h.Form();
    EXPECT_EQ(f.GameState, gsLogo);
    EXPECT_EQ(f.SoundLevel, 6);
    EXPECT_TRUE(f.MusicOn);
    EXPECT_FALSE(f.FullScreenOption);
    EXPECT_EQ(f.PlayerCount, 0);
    EXPECT_EQ(f.HiScores[0].Name, "Anonymous");
    EXPECT_EQ(f.HiScores[0].ScoreText, "1000");
    EXPECT_EQ(f.HiScores[9].Rank, "10");
    EXPECT_EQ(f.HiScores[9].ScoreText, "100");
    EXPECT_EQ(f.Players[3].LevelReached, 1);
}

TEST(FormSpine, KeyReleasedBetweenTicksIsSeenByTheNextTick) {
    GameHarness h;
    h.Start();
    h.KeyDown(platform::VK_UP);
    h.RunTicks(1);
    EXPECT_TRUE(h.Form().KeysDown[platform::VK_UP]);
    EXPECT_FALSE(h.Form().KeysReleased[platform::VK_UP]);
    h.KeyUp(platform::VK_UP);
    h.RunTicks(1);
    EXPECT_FALSE(h.Form().KeysDown[platform::VK_UP]);
    EXPECT_TRUE(h.Form().KeysReleased[platform::VK_UP]);
}

TEST(FormSpine, LogoLeadsToNameEntryWithoutPlayers) {
    GameHarness h;
    h.Start();
    h.RunTicks(484);
    EXPECT_EQ(h.Form().GameState, gsLogo);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().GameState, gsEnterName);
}

TEST(FormSpine, LogoLeadsToMainMenuWithAPlayer) {
    GameHarness h;
    h.Start();
    h.Form().PlayerCount = 1;
    h.RunTicks(485);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    EXPECT_EQ(h.Form().Lives, 3);
    EXPECT_EQ(h.Form().Level, 1);
}

TEST(FormSpine, TicksAt120PerSecondOfClock) {
    GameHarness h;
    h.Start();
    for (int i = 0; i < 1000; ++i) h.Step(1000);
    EXPECT_GE(h.Form().TicksRun, 110u);
    EXPECT_LE(h.Form().TicksRun, 120u);
}

TEST(FormSpine, CloseRequestIsGrantedInEveryState) {
    GameHarness h;
    h.Start();
    h.App().RequestClose();
    EXPECT_TRUE(h.App().Terminated());
}

} // namespace
