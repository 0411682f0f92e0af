#include "engine/ZorvaTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/FakeClock.h"

namespace {

// A timer on a headless application and a fake microsecond clock.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() : app(true), timer(app, clock) {
        app.SetClock(clock);
        timer.SetOnTimer([this](TZorvaTimer& t) {
            fireTimes.push_back(clock.Now());
            deltas.push_back(t.Delta);
            clock.Advance(handlerCost);
        });
    }

    // One idle call of the application's loop after `us` microseconds.
    void IdleAfter(int64_t us) {
        clock.Advance(us);
        app.FireDueTimers();
        app.Idle();
    }

    FakeClock clock;
    platform::Application app;
    TZorvaTimer timer;
    std::vector<int64_t> fireTimes;
    std::vector<float> deltas;
    int64_t handlerCost = 0;
};

TEST_F(TimerTest, PacesAtMostMaxFpsFiringsASecond) {
    timer.SetEnabled(true);
    for (int i = 0; i < 1000; ++i) IdleAfter(1000);
    ASSERT_GE(fireTimes.size(), 100u);
    EXPECT_LE(fireTimes.size(), 120u);
    for (size_t i = 1; i < fireTimes.size(); ++i) {
        EXPECT_GE(fireTimes[i] - fireTimes[i - 1], 1'000'000 / 120);
    }
}

TEST_F(TimerTest, BusyHandlerFiresOnEveryIdleCall) {
    handlerCost = 20'000;  // 20 ms of work per frame
    timer.SetEnabled(true);
    IdleAfter(9000);
    for (int i = 0; i < 19; ++i) IdleAfter(0);
    EXPECT_EQ(fireTimes.size(), 20u);
}

TEST_F(TimerTest, LongGapCountsAsOneMinFpsFrame) {
    timer.SetEnabled(true);
    IdleAfter(2'000'000);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_FLOAT_EQ(deltas[0], 0.1f);
    EXPECT_FLOAT_EQ(timer.ElapsedSeconds, 0.1f);
    EXPECT_EQ(timer.GetSlowFrames(), 1);
    EXPECT_FALSE(timer.FPSWarning);
}

TEST_F(TimerTest, WarningTurnsOnAtTenthSlowFrameAndOffAtFirstFastOne) {
    timer.SetEnabled(true);
    for (int i = 1; i <= 9; ++i) {
        IdleAfter(200'000);
        EXPECT_FALSE(timer.FPSWarning) << "slow frame " << i;
    }
    IdleAfter(200'000);
    EXPECT_TRUE(timer.FPSWarning);
    EXPECT_EQ(timer.GetSlowFrames(), 9);
    IdleAfter(200'000);
    EXPECT_TRUE(timer.FPSWarning);
    IdleAfter(10'000);
    EXPECT_FALSE(timer.FPSWarning);
    EXPECT_EQ(timer.GetSlowFrames(), 0);
}

TEST_F(TimerTest, FpsChangesOncePerSecondAndCountsFirings) {
    timer.SetEnabled(true);
    for (int i = 0; i < 990; ++i) IdleAfter(1000);
    EXPECT_EQ(timer.FPS, 0);
    const size_t firedInFirstSecond = fireTimes.size();
    for (int i = 0; i < 20; ++i) IdleAfter(1000);
    // 1010 idle calls, but FPS counts firings of the first full second.
    EXPECT_GE(timer.FPS, 100);
    EXPECT_LE(static_cast<size_t>(timer.FPS), firedInFirstSecond + 2);
}

TEST_F(TimerTest, EnablingAgainDoesNotRestartCounters) {
    timer.SetEnabled(true);
    for (int i = 0; i < 600; ++i) IdleAfter(1000);
    const size_t before = fireTimes.size();
    timer.SetEnabled(true);  // same value: nothing restarts
    for (int i = 0; i < 410; ++i) IdleAfter(1000);
    EXPECT_GT(timer.FPS, static_cast<int>(before));
}

TEST_F(TimerTest, DisabledTimerLeavesDoneAlone) {
    bool done = true;
    timer.Tick(done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(fireTimes.empty());
    timer.SetEnabled(true);
    timer.Tick(done);
    EXPECT_FALSE(done);
}

TEST_F(TimerTest, TargetFpsMeasuresDeltaInFrames) {
    timer.SetMaxFPS(0);
    timer.SetTargetFPS(60);
    timer.SetEnabled(true);
    IdleAfter(10'000);  // shorter than a 60/s frame
    EXPECT_TRUE(fireTimes.empty());
    IdleAfter(23'333);  // now two frames have passed
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0], 2.0f, 0.001f);
}

TEST_F(TimerTest, LossyModeFiresFromTheApplicationTimer) {
    timer.SetTargetFPS(50);
    timer.SetLossyMode(true);
    timer.SetEnabled(true);
    EXPECT_FALSE(app.CurrentIdleHandler());
    for (int i = 0; i < 100; ++i) IdleAfter(1000);
    EXPECT_EQ(fireTimes.size(), 5u);  // every 20 ms
}

TEST_F(TimerTest, TellsTheLoopHowLongItMaySleep) {
    timer.SetEnabled(true);
    IdleAfter(1000);
    // 1 ms after enabling, the next firing is due in about 7.3 ms; the loop
    // wakes a quarter of a millisecond before that.
    EXPECT_NEAR(static_cast<double>(app.IdleWaitHint()), 7'083'000.0, 2000.0);
    IdleAfter(8000);
    ASSERT_EQ(fireTimes.size(), 1u);
    EXPECT_NEAR(static_cast<double>(app.IdleWaitHint()), 8'083'000.0, 2000.0);
    IdleAfter(8200);  // inside the last quarter millisecond: poll, no sleep
    EXPECT_EQ(app.IdleWaitHint(), -1);
}

}  // namespace
