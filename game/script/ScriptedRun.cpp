/*
 * Plays an InputScript into a TForm1 tick by tick and turns the outcome into an exit status. Start
 * builds the application and form and fixes the seed; it then either sets up a replay of the
 * script's run in a settings folder of its own, or turns recording on. Run then loops: it paces
 * the run when watched, applies every event due at the current tick, processes messages, and steps
 * timers and the frame clock. The loop stops when the application terminates, the watcher leaves,
 * the end tick is reached, verification reaches the score panel, or ticks stop advancing. Finish
 * writes a report or a verdict.
 */
#include "game/script/ScriptedRun.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/runs/RunKeeper.h"
#include "game/runs/RunStart.h"
#include "game/runs/RunVerdict.h"
#include "game/script/PadNames.h"
#include "game/script/RunReport.h"
#include "game/Unit_pr.h"
#include "platform/GameLocation.h"
#include "platform/GraphicsDevice.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/PictureCodec.h"
#include "platform/VirtualKeys.h"

namespace {

// Steps without a main tick after which the run gives up: a minute of game time.
constexpr int kMostStepsWithoutATick = 60 * 120;

// The seed of a script that names none, so that every run of it is the same.
constexpr uint32_t kDefaultSeed = 0;

// A folder of its own for the settings of a replayed run; empty when none can be made.
std::string MakeReplaySettingsFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tidewick-replay-XXXXXX").string();
    // The fixed pattern is used when the temp folder cannot be found, since the error code keeps
    // that lookup from throwing.
    if (ec) pattern = "/tmp/tidewick-replay-XXXXXX";
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so on success pattern holds the
    // name of the folder it created.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

platform::InputEvent Input(platform::InputKind kind) {
    platform::InputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

// The message clock reads the form's tick count, and gives 0 whenever there is no form: before
// Start, and after the destructor resets it.
ScriptedRun::ScriptedRun(const InputScript& script, ScriptedRunOptions options)
    : script_(script), options_(std::move(options)), messageClock_([this] { return form_ ? form_->TicksRun : 0; }) {}

ScriptedRun::~ScriptedRun() {
    form_.reset();  // before the clock that reads it stops making sense
    app_.reset();
    platform::SetScriptedRun(false);
    if (!replaySettings_.empty()) {
        // The default settings folder is restored before the replay folder is deleted; any errors
        // from remove_all are ignored.
        platform::UseSettingsFolder({});
        std::error_code ec;
        std::filesystem::remove_all(replaySettings_, ec);
    }
}

void ScriptedRun::Start() {
    if (script_.Run) {
        replaySettings_ = MakeReplaySettingsFolder();
        if (replaySettings_.empty()) throw std::runtime_error("cannot make a folder for the replay's settings");
        // The folder is switched before the application and form are made, so both are created
        // with the replay folder in effect.
        platform::UseSettingsFolder(replaySettings_);
    }
    platform::SetScriptedRun(true);
    platform::ClearRecordedMessageBoxes();  // the report lists this run's
    // Headless mode is set before the application exists, and the application is made with the
    // same flag.
    if (!options_.Window) platform::SetHeadless(true);
    app_ = std::make_unique<platform::Application>(!options_.Window);
    app_->SetClock(messageClock_);
    app_->SetScriptedInput(true);
    app_->SetTitle("Tidewick");
    app_->CreateMainWindow(platform::WindowSettings{});
    form_ = std::make_unique<TForm1>(*app_, frameClock_);
    // The seed is set before FormCreate, and it is passed again to ReplayWithSeed when there is a
    // run.
    form_->FixedSeed = script_.Seed.value_or(kDefaultSeed);
    form_->FormCreate();
    if (options_.Verify) form_->ZorvaScreen1.SetDrawingOff(true);
    // A script with a run replays it; any other script is recorded as a new run.
    if (script_.Run) form_->Runs->ReplayWithSeed(script_.Seed.value_or(kDefaultSeed));
    else form_->Runs->SetRecording(true);
    form_->FormShow();
    // The run's game is started only after FormShow.
    if (script_.Run) StartRunGame(*form_, *script_.Run);
    if (options_.Watch) StartWatching();
}

void ScriptedRun::StartWatching() {
    form_->SendsNoScores = true;
    // Each input event the application reports as dropped is turned into a watch ask.
    app_->SetDroppedInputObserver([this](const platform::InputEvent& input) { Ask(WatchAskOf(input)); });
    watcherPads_ = std::make_unique<platform::GamePads>(false);
    if (options_.FullScreen && !form_->ZorvaScreen1.FullScreen) form_->ZorvaScreen1.ToggleFullScreen();
    // The overlay shows the script's held keys, as tracked by Apply, and the current watch speed.
    form_->WatchOverlay = [this] { form_->DrawWatchOverlay(keysHeld_.Names(), watchSpeed_); };
}

void ScriptedRun::Ask(TWatchAsk ask) {
    switch (ask) {
    case TWatchAsk::Leave: leave_ = true; break;
    case TWatchAsk::Faster:
        // The new pace starts from the tick now due.
        paceTime_ = std::chrono::steady_clock::now();
        // Moving the anchor to now and to the current tick means only later ticks are paced at the
        // new speed; otherwise earlier ticks would be re-timed too, and the run would wait or rush
        // to catch up.
        paceTick_ = static_cast<int64_t>(form_->TicksRun);
        watchSpeed_ = NextWatchSpeed(watchSpeed_);
        break;
    case TWatchAsk::Nothing: break;
    }
}

void ScriptedRun::ReadWatcherPads() {
    if (!watcherPads_ || !watcherPads_->Started()) return;
    watcherPads_->Update();
    for (const platform::PadState& now : watcherPads_->Pads()) {
        // Pads are matched with the previous snapshot by Id, and a pad with no earlier snapshot
        // asks nothing.
        const auto before = std::find_if(padsBefore_.begin(), padsBefore_.end(),
                                         [&](const platform::PadState& p) { return p.Id == now.Id; });
        // A pad plugged in with a button held asks nothing until it is pressed again.
        if (before != padsBefore_.end()) Ask(PadWatchAskOf(*before, now));
    }
    // This snapshot is kept for the next call's comparison.
    padsBefore_ = watcherPads_->Pads();
}

void ScriptedRun::WaitForTick(int64_t tick) {
    // A tick is due paceTime_ + (tick - paceTick_) / (120 * watchSpeed_) seconds. At speed 2, the
    // tick 240 ticks after the anchor is due one second later; a due time already past returns at
    // once.
    std::this_thread::sleep_until(paceTime_ +
                                  std::chrono::microseconds((tick - paceTick_) * 1'000'000 / (120 * watchSpeed_)));
}

bool ScriptedRun::ReachedScorePanel() const {
    return form_->GameState == gsGameOver || form_->GameState == gsGameFinished;
}

template <typename Step>
void ScriptedRun::Guarded(Step step) {
    // Any std::exception from the step is shown through ShowUncaught, and the loop carries on.
    try {
        step();
    } catch (const std::exception& e) {
        // As the message loop does: the box, and the run goes on.
        form_->ShowUncaught(e);
    }
}

int ScriptedRun::Run() {
    Start();
    const std::vector<ScriptEvent>& events = script_.Events;
    const bool runEnds = script_.Run && script_.Run->End;
    // With a run end the run stops at that end's tick, otherwise at the last event's tick.
    // ExtraTicks is added in both cases, so 100 extra ticks after a last event at 500 stop the run
    // at 600.
    const int64_t endTick = (runEnds ? script_.Run->End->Tick : script_.LastTick()) + options_.ExtraTicks;
    size_t next = 0;
    int stepsWithoutATick = 0;
    // A run shown in a window plays at the speed it was played, to be watched.
    const bool watched = script_.Run && (options_.Window || options_.Watch);
    // Pacing is anchored at tick 0 now; Ask moves the anchor whenever the speed changes.
    paceTime_ = std::chrono::steady_clock::now();
    paceTick_ = 0;
    while (!app_->Terminated() && !leave_) {
        const auto tick = static_cast<int64_t>(form_->TicksRun);
        if (watched) WaitForTick(tick);
        if (options_.Watch) ReadWatcherPads();
        // Every event due by this tick is applied in script order before messages are processed,
        // so events of the end tick still reach the game.
        Guarded([&] {
            while (next < events.size() && events[next].Tick <= tick) Apply(events[next++]);
            app_->ProcessMessages();
        });
        // Without a run end, events left past endTick keep the run going; with one, endTick alone
        // decides. The check comes before timers and the frame step, so the end tick itself is not
        // stepped.
        if (app_->Terminated() || ((next == events.size() || runEnds) && tick >= endTick)) break;
        Guarded([&] {
            app_->FireDueTimers();
            frameClock_.Step();
            app_->Idle();
        });
        if (options_.Verify && ReachedScorePanel()) break;
        // A step counts toward the stall limit only when TicksRun did not move, and any advance
        // resets the count.
        stepsWithoutATick = static_cast<int64_t>(form_->TicksRun) == tick ? stepsWithoutATick + 1 : 0;
        if (stepsWithoutATick > kMostStepsWithoutATick) {
            std::fprintf(stderr, "tidewick: the game stopped ticking at tick %lld\n", static_cast<long long>(tick));
            break;
        }
    }
    return Finish();
}

int ScriptedRun::Finish() {
    // A watched run writes no report and always exits with 0.
    if (options_.Watch) return 0;
    if (options_.Verify) return FinishVerification();
    // An empty report file name means no report is written, and the run still succeeds.
    if (options_.ReportFile.empty() || WriteRunReport(*form_, options_.ReportFile)) return 0;
    std::fprintf(stderr, "tidewick: cannot write the report %s\n", options_.ReportFile.c_str());
    return 1;
}

int ScriptedRun::FinishVerification() {
    // A run without an end is judged against a default TRunEnd.
    const TRunEnd end = script_.Run && script_.Run->End ? *script_.Run->End : TRunEnd{};
    const TRunVerdict verdict = JudgeReplay(*form_, end);
    if (!WriteVerifyReport(VerifyReportJson(*form_, verdict), options_.ReportFile)) {
        std::fprintf(stderr, "tidewick: cannot write the report %s\n", options_.ReportFile.c_str());
        return 1;
    }
    return VerifyExitStatus(verdict.Kind);
}

void ScriptedRun::Apply(const ScriptEvent& event) {
    using platform::InputKind;
    platform::InputEvent input;
    // The held-key tracker sees every event first, whatever its kind, for the watch overlay.
    keysHeld_.Apply(event);
    switch (event.Kind) {
    case ScriptEventKind::KeyDown:
    case ScriptEventKind::KeyUp:
        input = Input(event.Kind == ScriptEventKind::KeyDown ? InputKind::KeyDown : InputKind::KeyUp);
        // The key name was checked when the script was parsed, so it maps back to a scancode.
        input.scancode = platform::ScancodeFromKeyName(event.Key);
        return Inject(input);
    case ScriptEventKind::Text:
        input = Input(InputKind::Text);
        input.text = event.Text;
        return Inject(input);
    case ScriptEventKind::MouseMove:
        // Only script moves change the pointer; button events reuse it when they fall through to
        // the code below.
        pointerX_ = event.X;
        pointerY_ = event.Y;
        input = Input(InputKind::MouseMove);
        break;
    case ScriptEventKind::MouseDown:
    case ScriptEventKind::MouseUp:
        input = Input(event.Kind == ScriptEventKind::MouseDown ? InputKind::MouseDown : InputKind::MouseUp);
        input.button =
            event.Button == ScriptMouseButton::Left ? platform::MouseButton::Left : platform::MouseButton::Right;
        input.doubleClick = event.DoubleClick;
        break;
    case ScriptEventKind::FocusLost: return Inject(Input(InputKind::FocusLost));
    case ScriptEventKind::FocusGained: return Inject(Input(InputKind::FocusGained));
    case ScriptEventKind::Quit: return Inject(Input(InputKind::CloseRequest));
    case ScriptEventKind::Screenshot: return SaveScreenshot(event.Text);
    case ScriptEventKind::PadAdd:
    case ScriptEventKind::PadRemove:
    case ScriptEventKind::PadAxis:
    case ScriptEventKind::PadButtonDown:
    case ScriptEventKind::PadButtonUp: return ApplyPadEvent(event);
    }
    // Button events happen where the pointer is.
    input.x = pointerX_;
    input.y = pointerY_;
    Inject(input);
}

void ScriptedRun::ApplyPadEvent(const ScriptEvent& event) {
    // The script was checked: every pad it uses is plugged in first.
    std::unique_ptr<platform::VirtualPad>& pad = pads_.at(static_cast<size_t>(event.Pad));
    switch (event.Kind) {
    case ScriptEventKind::PadAdd:
        // Adding a pad replaces whatever pad the slot held before.
        pad = std::make_unique<platform::VirtualPad>("Tidewick script pad " + std::to_string(event.Pad));
        // The pad object is kept even when it did not attach, so later axis and button events are
        // still passed to it.
        if (!pad->Attached()) std::fprintf(stderr, "tidewick: cannot plug in pad %d: no gamepad support\n", event.Pad);
        return;
    case ScriptEventKind::PadRemove: pad.reset(); return;
    case ScriptEventKind::PadAxis:
        // Events for an empty slot or an unknown control name do nothing.
        if (const auto axis = PadAxisNamed(event.Control); pad && axis) pad->SetAxis(*axis, event.Value);
        return;
    case ScriptEventKind::PadButtonDown:
    case ScriptEventKind::PadButtonUp:
        if (const auto button = PadButtonNamed(event.Control); pad && button)
            pad->SetButton(*button, event.Kind == ScriptEventKind::PadButtonDown);
        return;
    default: return;
    }
}

void ScriptedRun::SaveScreenshot(const std::string& fileName) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    platform::GraphicsDevice* device = form_->ZorvaScreen1.Device();
    std::string png;
    if (device != nullptr && device->ReadBackBuffer(pixels, width, height)) {
        // The back buffer's alpha is not shown on screen: save what the player sees.
        for (uint32_t& p : pixels) p |= 0xFF000000u;
        // Any failure to read the back buffer or to encode it leaves png empty.
        if (!platform::EncodePng(pixels.data(), width, height, png)) png.clear();
    }
    // The file is created or emptied even then, so a failed screenshot leaves an empty file and a
    // message on stderr.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << png;
    if (png.empty() || !out.flush())
        std::fprintf(stderr, "tidewick: cannot write the screenshot %s\n", fileName.c_str());
}
