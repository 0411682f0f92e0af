#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "game/runs/RunWatch.h"
#include "game/script/ScriptEvent.h"
#include "platform/Application.h"
#include "platform/GamePads.h"
#include "platform/TickClock.h"
#include "platform/VirtualPads.h"

class TForm1;

struct ScriptedRunOptions {
    std::string ReportFile;  // none when empty
    int64_t ExtraTicks = 0;  // ticks to run after the last event (after a run's end)
    bool Window = false;  // show the window (headless otherwise)
    // A run's verification: nothing is drawn, the replay stops at the score
    // panel or the run's end, and the report carries the verdict.
    bool Verify = false;
    // A run watched in a window: the keys its player held shown in a corner,
    // F or Tab to go faster, Esc to leave.
    bool Watch = false;
    bool FullScreen = false;  // a watched run on the whole screen
};

// The whole game driven by an input script: its clock advances exactly one
// tick (1/120 s) a step without waiting, its only input is the script's, and
// message boxes take their default button. Runs until the game quits or
// ExtraTicks after the last event, then writes the report. A game played from
// a script keeps its run like any other.
//
// A game's run (a script with "run" lines) starts that game at once, with
// settings of its own in a temporary folder (the player's are neither read
// nor changed), and plays until ExtraTicks after the run's end; in a window
// it plays at the speed it was played, to be watched.
class ScriptedRun {
public:
    ScriptedRun(const InputScript& script, ScriptedRunOptions options);
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // The program's exit status: 0 when the run ended and its report was written.
    int Run();

private:
    void Start();
    void Apply(const ScriptEvent& event);
    void Inject(const platform::InputEvent& event) { app_->InjectInput(event); }
    void SaveScreenshot(const std::string& fileName);
    // Pad events act on pads that exist only in software, read by the game like real ones.
    void ApplyPadEvent(const ScriptEvent& event);
    // One step of the loop that may throw: shown as the window's default handler shows it.
    template <typename Step>
    void Guarded(Step step);
    int Finish();
    int FinishVerification();
    bool ReachedScorePanel() const;
    void StartWatching();
    void Ask(TWatchAsk ask);
    // The watcher's own pads (a run holds no pad input): B leaves, X goes faster.
    void ReadWatcherPads();
    // Waits until the tick's time at the watching speed has come.
    void WaitForTick(int64_t tick);

    const InputScript& script_;
    ScriptedRunOptions options_;
    platform::TickClock frameClock_;
    // Window messages see the main tick count as the time, as in a recorded session.
    platform::TickClock messageClock_;
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<TForm1> form_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    std::array<std::unique_ptr<platform::VirtualPad>, 16> pads_;
    std::string replaySettings_;  // a run's settings folder, removed at the end
    TKeysHeld keysHeld_;
    int watchSpeed_ = 1;
    bool leave_ = false;
    std::unique_ptr<platform::GamePads> watcherPads_;
    std::vector<platform::PadState> padsBefore_;
    // Where the pace was set last: the tick and the time it was due.
    int64_t paceTick_ = 0;
    std::chrono::steady_clock::time_point paceTime_;
};
