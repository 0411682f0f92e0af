// Online scores of the main window: the upload after a game and the world table.
#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "game/exit/GoToLink.h"
#include "game/online/ScoreIdentity.h"
#include "game/online/ScoreRecord.h"
#include "game/online/ScoreUpload.h"
#include "game/online/ServerSettings.h"
#include "game/online/UploadTask.h"
#include "game/runs/RunKeeper.h"
#include "game/shell/ErrorBoxes.h"

namespace {

// The box that tells the player what became of the score.
TErrorBox OutcomeBox(const TUploadOutcome& outcome) {
    const bool failed = outcome.Result == TUploadResult::Refused || outcome.Result == TUploadResult::ServerTrouble;
    const std::string text = OutcomeText(outcome, Tr, PlayerServerSettingsPlace());
    return InUtf8({text, "Tidewick", platform::MessageBoxButtons::Ok,
                   failed ? platform::MessageBoxIcon::Warning : platform::MessageBoxIcon::Information});
}

}  // namespace

void TForm1::UploadScore(int score) {
    // Everything the worker needs is copied now: the window may change or go
    // away while the requests wait.
    const std::optional<TServerSettings> settings = FindServerSettings();
    const TScoreToSend toSend{Config.PlayerName, score, Config.UploadExtra, Runs ? Runs->FinishedRun() : std::string(),
                              NewScoreIdentity()};
    PendingUploads.push_back(TUploadTask::Start(
        [settings, toSend] { return RunScoreUpload(settings, toSend, GetWithGameTimeouts, PostRunWithGameTimeouts); }));
}

void TForm1::CollectUploads() {
    for (size_t i = 0; i < PendingUploads.size();) {
        std::optional<TUploadOutcome> outcome = PendingUploads[i]->TakeOutcome();
        if (!outcome) {
            ++i;
            continue;
        }
        PendingUploads.erase(PendingUploads.begin() + static_cast<std::ptrdiff_t>(i));
        ShowErrorBox(OutcomeBox(*outcome));
    }
}

void TForm1::ShowWorldScores() {
    // Without a server there is no table to open.
    if (const std::optional<TServerSettings> settings = FindServerSettings())
        OpenLinkTarget(TableAddress(settings->Address));
}
