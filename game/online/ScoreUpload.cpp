/*
 * Runs the version GET and the upload GET of a score and, when the server ranks runs, the run's
 * POST, recording each step's text in a TUploadOutcome. It also turns that outcome into the
 * player's message. RunScoreUpload reads no window or file state: the settings, the score and both
 * request functions come in as arguments. The outcome's Result keeps its NoConnection default
 * until the upload reply is read.
 */
#include "game/online/ScoreUpload.h"

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"

TUploadOutcome RunScoreUpload(const std::optional<TServerSettings>& settings, const TScoreToSend& score,
                              const HttpGetter& get, const HttpPoster& post) {
    TUploadOutcome out;
    if (!settings) {
        out.Result = TUploadResult::NotSetUp;
        return out;
    }
    platform::HttpReply version = get(VersionCheckAddress(settings->Address));
    if (version.ok) out.VersionReply = std::move(version.body);
    // A failed version request leaves VersionReply empty, which fails this test too, so both cases
    // end here with NoConnection and nothing uploaded.
    if (!IsVersionReplyOk(out.VersionReply)) return out;
    out.ServerValue = ServerValueFromReply(out.VersionReply);
    out.Record = BuildScoreRecord({score.Name, score.Score, settings->Key, out.ServerValue, score.UploadExtra});
    out.Encoded = EncodeText(out.Record);
    const platform::HttpReply upload = get(UploadAddress(settings->Address, out.Encoded, score.Identity));
    // Any HTTP status counts as reaching the server, whatever that status is.
    out.Sent = upload.status > 0;
    const TUploadReply reply = ReadUploadReply(upload);
    out.Result = reply.Result;
    out.Place = reply.Place;
    out.Refusal = reply.Refusal;
    // The run follows a score the server took: a refused one has no row to tie it to.
    if (out.Result == TUploadResult::Stored && post && !score.Run.empty() &&
        RankedVersionsFromReply(out.VersionReply)) {
        // Any list from RankedVersionsFromReply, even an empty one, lets the POST go; it is
        // addressed by the same token as the upload.
        const platform::HttpReply run = post(RunAddress(settings->Address, out.ServerValue), score.Run);
        out.RunSent = run.status > 0;
        // On a failed POST the transport's error text is kept in place of a body.
        out.RunReply = run.ok ? run.body : run.error;
    }
    return out;
}

std::string OutcomeText(const TUploadOutcome& outcome, const std::function<std::string(std::string_view)>& words,
                        const std::string& serverIniPlace) {
    switch (outcome.Result) {
    case TUploadResult::NotSetUp: return FillIn(words(kNotSetUpMessage), {serverIniPlace});
    case TUploadResult::NoConnection: return words(kCantConnectMessage);
    case TUploadResult::ServerTrouble: return words(kServerTroubleMessage);
    case TUploadResult::Refused: return words(RefusalWords(outcome.Refusal));
    case TUploadResult::Stored:
        return outcome.Place ? FillIn(words(kPlaceMessage), {std::to_string(*outcome.Place)}) : words(kStoredMessage);
    }
    // Reached only for a value outside the enum's five cases, giving an empty text.
    return {};
}

platform::HttpReply GetWithGameTimeouts(const std::string& url) { return platform::HttpGet(url, {}); }

platform::HttpReply PostRunWithGameTimeouts(const std::string& url, const std::string& run) {
    return platform::HttpPost(url, run, "text/plain; charset=utf-8", {});
}
