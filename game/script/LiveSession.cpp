#include "game/script/LiveSession.h"

#include <cstdio>
#include <memory>

#include "game/desktop/WindowMemory.h"
#include "game/script/RunReport.h"
#include "game/script/ScriptRecorder.h"
#include "game/input/PadInput.h"
#include "game/runs/RunKeeper.h"
#include "game/Unit_pr.h"
#include "platform/Headless.h"
#include "platform/TickClock.h"

namespace {

// Makes a recording replay as it was played: the game's random seed goes
// first, every input event follows with its tick (window messages see the
// tick count as the time, as a scripted run's do, so their timing depends on
// ticks only). The pointer follows the recorded mouse messages.
void StartRecording(ScriptRecorder& recorder, platform::Application& application, TForm1& form) {
    recorder.RecordSeed(form.Seed());
    application.SetPointerFromMessages(true);
    application.SetInputObserver(
        [&recorder, &form](const platform::InputEvent& event) { recorder.Record(event, form.TicksRun); });
    // Pads are read during a tick: a replay sets them after the tick before, to be read in this one.
    if (form.PadInput) {
        form.PadInput->OnPadsRead = [&recorder, &form](const std::vector<platform::PadState>& pads) {
            recorder.RecordPads(pads, form.TicksRun - 1);
        };
    }
}

}  // namespace

int RunLiveSession(const std::string& recordFile, const std::string& reportFile) {
    std::unique_ptr<ScriptRecorder> recorder;
    if (!recordFile.empty()) recorder = std::make_unique<ScriptRecorder>(recordFile);
    const TForm1* running = nullptr;
    platform::TickClock messageClock([&running] { return running ? running->TicksRun : 0; });
    platform::Application application(platform::IsHeadless());
    // Window messages see the tick count as the time, recorded or not: a
    // game's run then replays exactly what the menus took of the mouse.
    application.SetClock(messageClock);
    application.SetTitle("Tidewick");
    application.CreateMainWindow(platform::WindowSettings{});
    TForm1 form(application, platform::SystemClock());
    // The clock stops reading the form before the form goes, however this returns.
    struct Forget {
        const TForm1*& form;
        ~Forget() { form = nullptr; }
    } forget{running};
    running = &form;
    form.FormCreate();
    form.Runs->SetRecording(true);
    RestoreWindowSettings(application);
    if (recorder) StartRecording(*recorder, application, form);
    form.FormShow();
    application.Run();
    application.SetInputObserver(nullptr);
    if (form.PadInput) form.PadInput->OnPadsRead = nullptr;
    RememberWindowSettings(application);
    if (recorder) recorder->RecordEnd(form.TicksRun);
    if (!reportFile.empty() && !WriteRunReport(form, reportFile)) {
        std::fprintf(stderr, "tidewick: cannot write the report %s\n", reportFile.c_str());
        return 1;
    }
    return 0;
}
