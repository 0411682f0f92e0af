#pragma once
#include <cstdint>
#include <functional>

#include "platform/Application.h"
#include "platform/Clock.h"

// The frame clock. Runs from the application's idle processing and fires
// OnTimer at most MaxFPS times a second; in lossy mode it fires from a timer
// of the application instead. Between firings it tells the loop how long it
// may sleep, so an idle game does not spin a core.
class TZorvaTimer {
public:
    using TNotifyEvent = std::function<void(TZorvaTimer& sender)>;

    TZorvaTimer(platform::Application& application, platform::IClock& clock);
    ~TZorvaTimer();
    TZorvaTimer(const TZorvaTimer&) = delete;
    TZorvaTimer& operator=(const TZorvaTimer&) = delete;

    bool GetEnabled() const { return Enabled; }
    void SetEnabled(bool value);
    int GetTargetFPS() const { return TargetFPS; }
    void SetTargetFPS(int value);
    int GetMinFPS() const { return MinFPS; }
    void SetMinFPS(int value);
    int GetMaxFPS() const { return MaxFPS; }
    void SetMaxFPS(int value);
    int GetFPSWarningFrames() const { return FPSWarningFrames; }
    void SetFPSWarningFrames(int value);
    bool GetLossyMode() const { return LossyMode; }
    void SetLossyMode(bool value);
    void SetOnTimer(TNotifyEvent handler);

    // Results for the handler.
    float Delta = 0;
    float ElapsedSeconds = 0;
    int FPS = 0;
    bool FPSWarning = false;

    // One idle call (or timer message); Done as the application's idle handler has it.
    void Tick(bool& done);

    int64_t GetFrequency() const { return Frequency; }
    int GetSlowFrames() const { return SlowFrames; }

private:
    void UpdateHooks();
    void Fire();
    void HintNextFiring();

    platform::Application& App;
    platform::IClock& Clock;

    bool Enabled = false;
    int TargetFPS = 0;
    int MinFPS = 0;
    int MaxFPS = 0;
    int FPSWarningFrames = 0;
    bool LossyMode = false;
    TNotifyEvent OnTimer;

    int64_t Frequency = 1000;
    int64_t Now = 0;
    int64_t LastFire = 0;
    int64_t SecondStart = 0;
    int FrameCount = 0;
    int SlowFrames = 0;
    uint32_t TicksPerTargetFrame = 0;
    uint32_t TicksPerMinFrame = 0;
    uint32_t TicksPerMaxFrame = 0;
    uint32_t TimerInterval = 0;
    int WindowTimerId = 0;
    platform::Application::IdleHandler PreviousIdleHandler;
};
