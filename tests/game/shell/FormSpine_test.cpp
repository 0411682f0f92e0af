/*
 * Checks the main window's state machine through the headless harness. The tests cover the
 * starting state and default settings, key tracking between ticks, and how many ticks the logo
 * lasts before it leads to the name page or the main menu. They also cover the tick rate against
 * the clock, and a close request ending the application in several states. Each test builds its
 * own GameHarness, may change settings after Start, then advances the game by ticks or by clock
 * steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/exit/Share.h"

#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"

namespace {

// The defaults are sound level 6, music on, windowed and no players. The high-score table runs
// from 1000 at rank 1 down to 100 at rank 10, and an unused player slot starts at level 1.
TEST(FormSpine, StartsInTheLogoWithDefaults) {
    GameHarness h;
    h.Start();
    const TForm1& f = h.Form();
    EXPECT_EQ(f.GameState, gsLogo);
    EXPECT_EQ(f.Config.SoundLevel, 6);
    EXPECT_TRUE(f.Config.MusicOn);
    EXPECT_FALSE(f.Config.FullScreenOption);
    EXPECT_EQ(f.Config.PlayerCount, 0);
    EXPECT_EQ(f.Config.HiScores[0].Name, "Anonymous");
    EXPECT_EQ(f.Config.HiScores[0].ScoreText, "1000");
    EXPECT_EQ(f.Config.HiScores[9].Rank, "10");
    EXPECT_EQ(f.Config.HiScores[9].ScoreText, "100");
    EXPECT_EQ(f.Config.Players[3].LevelReached, 1);
}

// After a tick with the key held, it is down and not released. After the key comes up and another
// tick runs, it is released and no longer down.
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

// The logo lasts 485 ticks: after 484 it is still showing, and the 485th tick leads on.
TEST(FormSpine, LogoLeadsToNameEntryWithoutPlayers) {
    GameHarness h;
    h.Start();
    h.RunTicks(484);
    EXPECT_EQ(h.Form().GameState, gsLogo);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().GameState, gsEnterName);
}

// Setting PlayerCount to 1 after Start is enough to send the logo to the main menu. There the game
// starts fresh with 3 lives on level 1.
TEST(FormSpine, LogoLeadsToMainMenuWithAPlayer) {
    GameHarness h;
    h.Start();
    h.Form().Config.PlayerCount = 1;
    h.RunTicks(485);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    EXPECT_EQ(h.Form().World.Lives, 3);
    EXPECT_EQ(h.Form().World.Level, 1);
}

// The 1000 steps of 1000 add up to 1000000 clock units. Between 110 and 120 ticks are accepted
// against the 120 per second the name sets.
TEST(FormSpine, TicksAt120PerSecondOfClock) {
    GameHarness h;
    h.Start();
    for (int i = 0; i < 1000; ++i) h.Step(1000);
    EXPECT_GE(h.Form().TicksRun, 110u);
    EXPECT_LE(h.Form().TicksRun, 120u);
}

// Starts a game of the first level, past its intro.
void StartPlay(GameHarness& h) { h.StartPlayingLevel(1); }

// Four states are reached, each in a fresh harness. In every one, RequestClose must terminate the
// application at once. The test skips without level data, which the play and pause cases need.
TEST(FormSpine, CloseRequestIsGrantedInEveryState) {
    if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data1.vdata"))
        GTEST_SKIP() << "game data not built";
    struct Case {
        const char* name;
        uint8_t state;
        std::function<void(GameHarness&)> reach;
    };
    const Case cases[] = {
        {"logo", gsLogo, [](GameHarness& h) { h.RunTicks(10); }},
        {"play", gsPlaying, StartPlay},
        {"pause", gsPause,
         [](GameHarness& h) {
             StartPlay(h);
             h.PressKey(platform::VK_P);
             h.RunTicks(2);
         }},
        {"goodbye countdown", gsExitScreen,
         [](GameHarness& h) {
             h.Form().ChangeState(gsExitScreen);
             h.RunTicks(10);
             // A countdown still above 0 shows that the close request does not wait for the
             // goodbye screen to finish.
             ASSERT_NE(h.Form().ExitScreen, nullptr);
             EXPECT_GT(h.Form().ExitScreen->Countdown, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.Start();
        c.reach(h);
        ASSERT_EQ(h.Form().GameState, c.state);
        ASSERT_FALSE(h.App().Terminated());
        h.App().RequestClose();
        EXPECT_TRUE(h.App().Terminated());
    }
}

}  // namespace
