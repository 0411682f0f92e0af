// Online scores of the main window: the upload after a game, the scores kept
// until they reach the server, and the world table.
#include <cstdio>
#include <thread>

#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "game/exit/GoToLink.h"
#include "game/online/ScoreIdentity.h"
#include "game/online/ScoreRecord.h"
#include "game/online/ScoreUpload.h"
#include "game/online/ServerSettings.h"
#include "game/online/UnsentStore.h"
#include "game/online/UploadTask.h"
#include "game/runs/RunKeeper.h"
#include "game/shell/ErrorBoxes.h"
#include "platform/GameLocation.h"

namespace {

constexpr const char* kKeptNote = N_("Your score is kept and will be sent at the next start or after the next game.");

// The box that tells the player what became of the score.
TErrorBox OutcomeBox(const TUploadOutcome& outcome, bool kept) {
    const bool failed = outcome.Result == TUploadResult::Refused || outcome.Result == TUploadResult::ServerTrouble;
    std::string text = OutcomeText(outcome, Tr, PlayerServerSettingsPlace());
    if (kept) text += "\n" + Tr(kKeptNote);
    return InUtf8({text, "Tidewick", platform::MessageBoxButtons::Ok,
                   failed ? platform::MessageBoxIcon::Warning : platform::MessageBoxIcon::Information});
}

void LogQueueFailure(const TUnsentStore& store, const std::string& error) {
    std::fprintf(stderr, "tidewick: %s: %s\n", store.File().string().c_str(), error.c_str());
}

std::shared_ptr<TUploadTask> StartUpload(const TUnsentScore& score, bool quiet) {
    const std::optional<TServerSettings> settings = FindServerSettings();
    const TScoreToSend toSend{score.Name, score.Score, score.UploadExtra, score.Run, score.Identity};
    auto task = TUploadTask::Start(
        [settings, toSend] { return RunScoreUpload(settings, toSend, GetWithGameTimeouts, PostRunWithGameTimeouts); });
    task->Identity = score.Identity;
    task->Quiet = quiet;
    return task;
}

}  // namespace

void TForm1::LoadUnsentScores() {
    UnsentScores = std::make_unique<TUnsentStore>(platform::SettingsFile(kUnsentScoresFileName));
    std::string error;
    UnsentScores->Load(error);
    if (!error.empty()) LogQueueFailure(*UnsentScores, error + "; the scores read before it are kept");
}

void TForm1::UploadScore(int score) {
    if (SendsNoScores) return;
    // Everything the worker needs is copied now: the window may change or go
    // away while the requests wait.
    const TUnsentScore toSend{NewScoreIdentity(), Config.PlayerName, score, Config.UploadExtra,
                              Runs ? Runs->FinishedRun() : std::string()};
    // Kept before it leaves: a game that ends (or crashes) during the upload
    // sends it at the next start. Without a server it is not kept: nothing
    // could send it.
    std::string error;
    if (UnsentScores && FindServerSettings() && !UnsentScores->Keep(toSend, error))
        LogQueueFailure(*UnsentScores, error);
    PendingUploads.push_back(StartUpload(toSend, false));
}

void TForm1::SendUnsentScores() {
    if (!UnsentScores || SendsNoScores) return;
    for (const TUnsentScore& score : UnsentScores->Scores()) {
        const bool underWay = std::any_of(PendingUploads.begin(), PendingUploads.end(),
                                          [&score](const auto& task) { return task->Identity == score.Identity; });
        if (!underWay) PendingUploads.push_back(StartUpload(score, true));
    }
}

void TForm1::CollectUploads() {
    for (size_t i = 0; i < PendingUploads.size();) {
        std::optional<TUploadOutcome> outcome = PendingUploads[i]->TakeOutcome();
        if (!outcome) {
            ++i;
            continue;
        }
        const std::shared_ptr<TUploadTask> task = PendingUploads[i];
        PendingUploads.erase(PendingUploads.begin() + static_cast<std::ptrdiff_t>(i));
        // Stored, or refused for a reason sending again cannot mend: it leaves the queue.
        const bool keep = WorthKeeping(outcome->Result);
        std::string error;
        if (UnsentScores && !keep && !UnsentScores->Forget(task->Identity, error))
            LogQueueFailure(*UnsentScores, error);
        if (!task->Quiet)
            ShowErrorBox(OutcomeBox(*outcome, keep && UnsentScores && UnsentScores->Holds(task->Identity)));
    }
}

void TForm1::FinishUploadsBeforeQuit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Nobody is left to read a box: every outcome is quiet now.
        for (const auto& task : PendingUploads) task->Quiet = true;
        CollectUploads();
        if (PendingUploads.empty() || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What has not come back stays in the queue; its threads end on their own.
    PendingUploads.clear();
}

void TForm1::ShowWorldScores() {
    // Without a server there is no table to open.
    if (const std::optional<TServerSettings> settings = FindServerSettings())
        OpenLinkTarget(TableAddress(settings->Address));
}
