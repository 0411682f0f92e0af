#include "game/online/ScoreUpload.h"

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"

TUploadOutcome RunScoreUpload(const std::optional<TServerSettings>& settings, const TScoreToSend& score,
                              const HttpGetter& get, const HttpPoster& post) {
    TUploadOutcome out;
    if (settings) {
        platform::HttpReply version = get(VersionCheckAddress(settings->Address));
        if (version.ok) out.VersionReply = std::move(version.body);
    }
    if (!IsVersionReplyOk(out.VersionReply)) {
        out.Message = kCantConnectMessage;
        return out;
    }
    out.ServerValue = ServerValueFromReply(out.VersionReply);
    out.Record = BuildScoreRecord({score.Name, score.Score, settings->Key, out.ServerValue, score.UploadExtra});
    out.Encoded = EncodeText(out.Record);
    const platform::HttpReply upload = get(UploadAddress(settings->Address, out.Encoded));
    out.Sent = upload.status > 0;
    // The run follows a score the server took: a refused one has no row to tie it to.
    if (upload.ok && post && !score.Run.empty() && RankedVersionsFromReply(out.VersionReply)) {
        const platform::HttpReply run = post(RunAddress(settings->Address, out.ServerValue), score.Run);
        out.RunSent = run.status > 0;
        out.RunReply = run.ok ? run.body : run.error;
    }
    return out;
}

platform::HttpReply GetWithGameTimeouts(const std::string& url) { return platform::HttpGet(url, {}); }

platform::HttpReply PostRunWithGameTimeouts(const std::string& url, const std::string& run) {
    return platform::HttpPost(url, run, "text/plain; charset=utf-8", {});
}
