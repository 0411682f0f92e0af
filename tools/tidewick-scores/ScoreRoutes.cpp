#include "tools/tidewick-scores/ScoreRoutes.h"

#include <chrono>

#include "platform/Cp1251.h"
#include "tools/tidewick-scores/ClientAddress.h"
#include "tools/tidewick-scores/TablePage.h"
#include "tools/tidewick-scores/UploadRecord.h"

namespace {

constexpr const char* kGamePath = "/cgi/version.pl";
constexpr const char* kHealthPath = "/health";
constexpr const char* kProgram = "Tidewick";
constexpr int kTableSize = 100;

THttpReply Plain(int status, const std::string& text) { return {status, "text/plain; charset=utf-8", text + "\n", {}}; }

THttpReply TooMany(const std::string& text) {
    THttpReply reply = Plain(429, text);
    reply.Headers.emplace_back("Retry-After", "60");
    return reply;
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TScoreRoutes::TScoreRoutes(const TRouteOptions& options, TScoreStore& store, TLogFile& errorLog)
    : options_(options), store_(store), errorLog_(errorLog), uploadLimit_(options.UploadsPerMinute),
      versionLimit_(options.VersionChecksPerMinute) {}

THttpReply TScoreRoutes::Handle(const THttpRequest& request) {
    const bool isGet = request.Method == "GET" || request.Method == "HEAD";
    if (request.Path != kGamePath && request.Path != kHealthPath) return Plain(404, "not found");
    if (!isGet) {
        THttpReply reply = Plain(405, "method not allowed");
        reply.Headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    if (request.Path == kHealthPath) return Health();
    if (request.Value("prg") != kProgram) return Plain(400, "unknown program");
    if (request.Has("version")) return Version(request);
    if (request.Has("hs")) return Upload(request);
    if (request.Has("show") && request.Value("type") == "0") return Table(request);
    return Plain(400, "bad request");
}

THttpReply TScoreRoutes::Version(const THttpRequest& request) {
    // Each check makes a token to remember: limited like uploads, or a flood
    // of them would push out the tokens of real players.
    if (!versionLimit_.Allow(LimitKey(request.Client))) return TooMany("too many version checks");
    // The game takes the fifth "|"-separated field, counting "OK" as the first.
    return {200, "text/plain; charset=utf-8", "OK|" + std::string(kProgram) + "|1|scores|" + tokens_.Issue() + "|", {}};
}

THttpReply TScoreRoutes::Upload(const THttpRequest& request) {
    if (!request.Has("inf")) return Plain(400, "no record");
    if (!uploadLimit_.Allow(LimitKey(request.Client))) return TooMany("too many uploads");
    const TRecordCheck check = ParseEncodedUpload(request.Value("inf"));
    if (!check.record) return Plain(400, "ERR " + check.error);
    const TUploadRecord& r = *check.record;
    if (r.Key.size() != 1 || r.Key[0] != options_.Key) return Plain(403, "ERR key");
    const std::string name = platform::Cp1251ToUtf8(r.Name);
    std::string error;
    const std::optional<bool> banned = store_.IsBanned(name, error);
    if (!banned) {
        StorageError(request, "ban lookup for \"" + LogText(name) + "\"", error);
        return Plain(500, "ERR storage");
    }
    if (*banned) return Plain(403, "ERR banned");
    // The token is spent only with the stored row: a failed write gives it
    // back, so the same upload can be tried again.
    const auto expires = tokens_.Take(r.Token);
    if (!expires) return Plain(403, "ERR token");
    const TStoredScore score{name, r.Score, platform::Cp1251ToUtf8(r.Note), Now(), request.Client};
    if (!store_.Add(score, error)) {
        tokens_.Restore(r.Token, *expires);
        StorageError(request, "upload of " + std::to_string(r.Score) + " by \"" + LogText(name) + "\"", error);
        return Plain(500, "ERR storage");
    }
    return Plain(200, "OK");
}

THttpReply TScoreRoutes::Table(const THttpRequest& request) {
    std::string error;
    const auto best = store_.Best(kTableSize, error);
    if (!best) {
        StorageError(request, "table", error);
        return {503, "text/html; charset=utf-8", TableErrorPage(), {}};
    }
    return {200, "text/html; charset=utf-8", TablePage(*best), {}};
}

THttpReply TScoreRoutes::Health() {
    std::string error;
    if (!store_.Best(1, error)) return Plain(503, "storage unavailable");
    return Plain(200, "OK");
}

void TScoreRoutes::StorageError(const THttpRequest& request, const std::string& what, const std::string& error) {
    errorLog_.Line(LogTime() + " " + request.Client + " storage error in " + what + ": " + error);
}
