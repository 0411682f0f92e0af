#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/script/ScriptEvent.h"
#include "platform/Application.h"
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
};
