#include "game/online/ScoreUpload.h"

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"

TUploadOutcome RunScoreUpload(const std::optional<TServerSettings>& settings, const TScoreToSend& score,
                              const HttpGetter& get) {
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
    return out;
}

platform::HttpReply GetWithGameTimeouts(const std::string& url) { return platform::HttpGet(url, {}); }
