/*
 * Drives OnTimer from the application's idle loop, or from a window timer in LossyMode, measuring
 * time in Clock ticks of Frequency per second. Each Tick counts fired frames into FPS once a
 * second and works out Delta as elapsed time in target frames (or in seconds without a target). It
 * caps slow frames at the MinFPS frame length and holds firing back until MaxFPS allows. The
 * setters for Enabled, LossyMode, TargetFPS and OnTimer rerun UpdateHooks so the hook matches
 * them. The idle handler found at construction is still called after each Tick.
 */
#include "engine/ZorvaTimer.h"

#include <algorithm>

TZorvaTimer::TZorvaTimer(platform::Application& application, platform::IClock& clock) : App(application), Clock(clock) {
    // The value is at least 1, so the tick divisions below never divide by zero.
    Frequency = std::max<int64_t>(1, Clock.Frequency());
    SetMinFPS(10);
    SetMaxFPS(120);
    SetFPSWarningFrames(10);
    PreviousIdleHandler = App.CurrentIdleHandler();
}

TZorvaTimer::~TZorvaTimer() {
    if (WindowTimerId != 0) App.StopTimer(WindowTimerId);
    App.ClearIdleHandler();
}

void TZorvaTimer::SetEnabled(bool value) {
    if (value == Enabled) return;
    Enabled = value;
    if (Enabled) {
        // Restarting from now keeps the first Delta from counting the time the timer was off.
        LastFire = Clock.Now();
        SecondStart = LastFire;
        FrameCount = 0;
        FPS = 0;
    }
    UpdateHooks();
}

void TZorvaTimer::SetTargetFPS(int value) {
    if (value == TargetFPS) return;
    TargetFPS = value;
    if (value > 0) {
        // Example: Frequency 10000000 and 60 give 166666 ticks per frame and a 16 ms window timer;
        // 0 or less keeps the old values.
        TicksPerTargetFrame = static_cast<uint32_t>(Frequency / value);
        TimerInterval = static_cast<uint32_t>(1000 / value);
    }
    UpdateHooks();
}

void TZorvaTimer::SetMaxFPS(int value) {
    if (value == MaxFPS) return;
    MaxFPS = value;
    if (value > 0) TicksPerMaxFrame = static_cast<uint32_t>(Frequency / value);
}

void TZorvaTimer::SetMinFPS(int value) {
    if (value == MinFPS) return;
    MinFPS = value;
    if (value > 0) TicksPerMinFrame = static_cast<uint32_t>(Frequency / value);
}

void TZorvaTimer::SetFPSWarningFrames(int value) {
    if (value == FPSWarningFrames) return;
    FPSWarningFrames = value;
    SlowFrames = 0;
    FPSWarning = false;
}

void TZorvaTimer::SetLossyMode(bool value) {
    LossyMode = value;
    UpdateHooks();
}

void TZorvaTimer::SetOnTimer(TNotifyEvent handler) {
    OnTimer = std::move(handler);
    UpdateHooks();
}

void TZorvaTimer::UpdateHooks() {
    if (WindowTimerId != 0) {
        App.StopTimer(WindowTimerId);
        WindowTimerId = 0;
    }
    if (LossyMode) {
        if (TargetFPS > 0 && Enabled && OnTimer) {
            WindowTimerId = App.StartTimer(TimerInterval, [this] {
                bool done = true;
                Tick(done);
            });
        }
        App.ClearIdleHandler();
        return;
    }
    if (Enabled && OnTimer) {
        App.SetIdleHandler([this](bool& done) { Tick(done); });
    } else {
        App.ClearIdleHandler();
    }
}

void TZorvaTimer::Fire() {
    if (OnTimer) OnTimer(*this);
    // Now is taken at the start of Tick, so time spent inside OnTimer counts toward the next
    // frame.
    LastFire = Now;
    ++FrameCount;
}

void TZorvaTimer::HintNextFiring() {
    // How long until a firing can be due; the loop may sleep that long.
    int64_t period = 0;
    if (MaxFPS != 0) period = TicksPerMaxFrame;
    if (TargetFPS > 0) period = std::max<int64_t>(period, TicksPerTargetFrame);
    if (period <= 0) return;  // fires on every idle call by design
    // Wake a quarter of a millisecond early and poll the rest: sleeping
    // overshoots a little, and every overshoot would delay the firing.
    const int64_t early = Frequency / 4000;
    const int64_t remaining = LastFire + period - Clock.Now() - early;
    if (remaining > 0) App.SetIdleWaitHint(remaining * 1'000'000'000 / Frequency);
}

void TZorvaTimer::Tick(bool& done) {
    if (!Enabled) return;
    done = false;
    Now = Clock.Now();
    if (Now - SecondStart >= Frequency) {
        FPS = FrameCount;
        FrameCount = 0;
        SecondStart = Now;
    }
    int64_t elapsed = Now - LastFire;

    if (LossyMode) {
        Delta =
            TicksPerTargetFrame > 0 ? static_cast<float>(static_cast<long double>(elapsed) / TicksPerTargetFrame) : 0;
        ElapsedSeconds = static_cast<float>(static_cast<long double>(elapsed) / Frequency);
        Fire();
    } else {
        if (MinFPS > 0 && elapsed > static_cast<int64_t>(TicksPerMinFrame)) {
            // Example: MinFPS 10 and TargetFPS 60 cap Delta near 6, however long the frame took.
            // The lost time is dropped because LastFire becomes Now.
            elapsed = TicksPerMinFrame;
            ++SlowFrames;
            if (SlowFrames >= FPSWarningFrames) {
                FPSWarning = true;
                // SlowFrames is held one below the threshold so each further slow frame keeps the
                // warning on; any frame within budget clears it.
                --SlowFrames;
            }
        } else {
            FPSWarning = false;
            SlowFrames = 0;
        }

        if (MaxFPS != 0 && elapsed < static_cast<int64_t>(TicksPerMaxFrame)) {
            // not yet
        } else if (TargetFPS > 0) {
            // A firing happens only once a whole target frame has passed; elapsed 333332 against
            // 166666 gives Delta 2.
            if (elapsed >= static_cast<int64_t>(TicksPerTargetFrame)) {
                Delta = static_cast<float>(static_cast<long double>(elapsed) / TicksPerTargetFrame);
                ElapsedSeconds = static_cast<float>(static_cast<long double>(elapsed) / Frequency);
                Fire();
            }
        } else {
            Delta = static_cast<float>(static_cast<long double>(elapsed) / Frequency);
            ElapsedSeconds = Delta;
            Fire();
        }
        HintNextFiring();
    }

    if (PreviousIdleHandler) PreviousIdleHandler(done);
}
