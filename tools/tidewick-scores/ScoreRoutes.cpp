/*
 * Answers the game's score queries, run uploads and downloads, the score table and a health check,
 * for requests already parsed. Handle picks a handler by path, method and which query keys are
 * present. A version check issues a token from tokens_, an upload spends that token to store a
 * score, and a run upload names the same token so the store can attach the run to that score.
 * Per-client limits guard version checks and both kinds of upload. Each storage failure goes to
 * the error log with the client and what was being done.
 */
#include "tools/tidewick-scores/ScoreRoutes.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "game/online/ScoreIdentity.h"
#include "platform/Cp1251.h"
#include "tools/tidewick-scores/ClientAddress.h"
#include "tools/tidewick-scores/RunSummary.h"
#include "tools/tidewick-scores/TablePage.h"
#include "tools/tidewick-scores/UploadRecord.h"

namespace {

constexpr const char* kGamePath = "/cgi/version.pl";
constexpr const char* kHealthPath = "/health";
constexpr const char* kProgram = "Tidewick";
constexpr int kTableSize = 100;
// A run follows its upload at once; its token is good for as long as the upload's was.
constexpr int64_t kRunAfterUploadSeconds = 600;
constexpr const char* kNotRanked = "this game version is not ranked";

// Every plain reply ends in a newline.
THttpReply Plain(int status, const std::string& text) { return {status, "text/plain; charset=utf-8", text + "\n", {}}; }

// A 429 reply asks the client to wait 60 seconds.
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

bool TScoreRoutes::TakesBody(const THttpRequest& head) {
    // Same test as the run branch of Handle, plus the program name, so only a body a run upload
    // would take is read.
    return head.Method == "POST" && head.Path == kGamePath && head.Has("run") && head.Value("prg") == kProgram;
}

THttpReply TScoreRoutes::Handle(const THttpRequest& request) {
    const bool isGet = request.Method == "GET" || request.Method == "HEAD";
    const bool isRunPost = request.Method == "POST" && request.Path == kGamePath && request.Has("run");
    // The path is checked first: an unknown path is 404 whatever the method. A known path with
    // another method gets 405 and an Allow header that fits that path.
    if (request.Path != kGamePath && request.Path != kHealthPath) return Plain(404, "not found");
    if (!isGet && !isRunPost) {
        THttpReply reply = Plain(405, "method not allowed");
        reply.Headers.emplace_back("Allow", request.Path == kGamePath ? "GET, HEAD, POST" : "GET, HEAD");
        return reply;
    }
    // Health answers before the prg check, so monitors need no query.
    if (request.Path == kHealthPath) return Health();
    if (request.Value("prg") != kProgram) return Plain(400, "unknown program");
    if (isRunPost) return RunUpload(request);
    // When several keys are present, version wins over hs, hs over run, and run over show.
    if (request.Has("version")) return Version(request);
    if (request.Has("hs")) return Upload(request);
    if (request.Has("run")) return RunDownload(request);
    if (request.Has("show") && request.Value("type") == "0") return Table(request);
    return Plain(400, "bad request");
}

THttpReply TScoreRoutes::Version(const THttpRequest& request) {
    // Each check makes a token to remember: limited like uploads, or a flood
    // of them would push out the tokens of real players.
    if (!versionLimit_.Allow(LimitKey(request.Client))) return TooMany("too many version checks");
    // The game takes the fifth "|"-separated field, counting "OK" as the first.
    std::string reply = "OK|" + std::string(kProgram) + "|1|scores|" + tokens_.Issue() + "|";
    // After the token: the versions whose runs are replayed, so the game knows to send its run.
    if (!options_.RankedVersions.empty()) {
        // With RankedVersions {"1.2", "1.3"} the reply is
        // "OK|Tidewick|1|scores|TOKEN|ranked=1.2,1.3|". With none, it ends after the token.
        reply += "ranked=";
        for (size_t i = 0; i < options_.RankedVersions.size(); ++i)
            reply += (i ? "," : "") + options_.RankedVersions[i];
        reply += "|";
    }
    return {200, "text/plain; charset=utf-8", reply, {}};
}

THttpReply TScoreRoutes::Upload(const THttpRequest& request) {
    // A request without a record is refused before the rate limit is consulted.
    if (!request.Has("inf")) return Plain(400, "no record");
    if (!uploadLimit_.Allow(LimitKey(request.Client))) return TooMany("too many uploads");
    // An upload that names its score's identity is answered with the score's place.
    const bool identified = request.Has("sid");
    if (identified && !IsScoreIdentity(request.Value("sid"))) return Plain(400, "ERR id");
    const TRecordCheck check = ParseEncodedUpload(request.Value("inf"));
    if (!check.record) return Plain(400, "ERR " + check.error);
    const TUploadRecord& r = *check.record;
    // The record must carry exactly one key character, equal to the configured one.
    if (r.Key.size() != 1 || r.Key[0] != options_.Key) return Plain(403, "ERR key");
    const std::string name = platform::Cp1251ToUtf8(r.Name);
    std::string error;
    // The ban lookup comes before the token is taken, so a banned name or a failed lookup leaves
    // the token unspent.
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
    const std::string identity = request.Value("sid");
    if (identified) {
        // A score the game sends again (it never heard that the first upload
        // was stored) is not stored twice; its run may follow with this token.
        const std::optional<TIdentitySeen> seen = store_.SeenBefore(identity, r.Token, Now(), error);
        // A failed identity lookup gives the token back, the same as a failed write.
        if (!seen) {
            tokens_.Restore(r.Token, *expires);
            StorageError(request, "identity lookup", error);
            return Plain(500, "ERR storage");
        }
        // A repeat is answered with the place of the score stored before, not of this record's
        // score.
        if (seen->Stored) return Plain(200, Stored(request, seen->Score, "OK repeat"));
    }
    TStoredScore score;
    score.Name = name;
    score.Score = r.Score;
    score.Note = platform::Cp1251ToUtf8(r.Note);
    score.Time = Now();
    score.Address = request.Client;
    score.Token = r.Token;
    score.Identity = identity;
    if (!store_.Add(score, error)) {
        tokens_.Restore(r.Token, *expires);
        StorageError(request, "upload of " + std::to_string(r.Score) + " by \"" + LogText(name) + "\"", error);
        return Plain(500, "ERR storage");
    }
    // An upload without sid gets a plain "OK" with no place.
    return Plain(200, identified ? Stored(request, r.Score, "OK") : "OK");
}

std::string TScoreRoutes::Stored(const THttpRequest& request, long score, const std::string& ok) {
    // The score is stored already: a place that cannot be read is left out.
    std::string error;
    const std::optional<int64_t> place = store_.Place(score, error);
    if (!place) {
        StorageError(request, "place of " + std::to_string(score), error);
        return ok;
    }
    return ok + " place=" + std::to_string(*place);
}

THttpReply TScoreRoutes::RunUpload(const THttpRequest& request) {
    if (!uploadLimit_.Allow(LimitKey(request.Client))) return TooMany("too many uploads");
    const std::string token = request.Value("p");
    // A missing token is refused before the body is read as a run.
    if (token.empty()) return Plain(403, "ERR token");
    std::string error;
    const std::optional<TRunSummary> summary = ReadRunSummary(request.Body, error);
    if (!summary) return Plain(400, "ERR run: " + error);
    const auto& ranked = options_.RankedVersions;
    // The store is told whether the version is ranked. A run of an unranked version is still
    // taken, and it is answered 200 with the rejection reason.
    const bool isRanked = std::find(ranked.begin(), ranked.end(), summary->Game) != ranked.end();
    // At now = 10000 the store gets 9400 as the cutoff, along with now itself.
    const std::optional<TRunTaken> taken = store_.AttachRun(token, Now() - kRunAfterUploadSeconds, request.Body,
                                                            summary->Game, isRanked, kNotRanked, Now(), error);
    if (!taken) {
        StorageError(request, "run upload", error);
        return Plain(500, "ERR storage");
    }
    switch (*taken) {
    case TRunTaken::Queued: return Plain(200, "OK pending");
    case TRunTaken::Rejected: return Plain(200, std::string("OK rejected: ") + kNotRanked);
    case TRunTaken::UnknownToken: return Plain(403, "ERR token");
    case TRunTaken::AlreadySent: return Plain(409, "ERR run already sent");
    }
    // Reached only for a TRunTaken value the switch does not name.
    return Plain(500, "ERR storage");
}

THttpReply TScoreRoutes::RunDownload(const THttpRequest& request) {
    const std::string text = request.Value("run");
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Only all-digit text above 0 passes, so the file name below holds only those digits; for
    // example, run=42 downloads as tidewick-run-42.run.
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return Plain(400, "bad run number");
    std::string error;
    const std::optional<std::string> run = store_.Run(id, error);
    // A storage failure is told apart from a missing run by a non-empty error, not by the empty
    // optional.
    if (!error.empty()) {
        StorageError(request, "run " + text, error);
        return Plain(503, "storage unavailable");
    }
    if (!run) return Plain(404, "no such run");
    THttpReply reply{200, "text/plain; charset=utf-8", *run, {}};
    reply.Headers.emplace_back("Content-Disposition", "attachment; filename=\"tidewick-run-" + text + ".run\"");
    return reply;
}

THttpReply TScoreRoutes::Table(const THttpRequest& request) {
    const bool unranked = request.Has("unranked");
    const bool json = request.Value("format") == "json";
    std::string error;
    // Both lists are capped at 100 rows. The JSON is told whether they are the ranked ones.
    const auto scores = unranked ? store_.Unranked(kTableSize, error) : store_.Best(kTableSize, error);
    if (!scores) {
        StorageError(request, "table", error);
        if (json) return {503, "application/json; charset=utf-8", "{\"error\":\"the scores cannot be read\"}\n", {}};
        return {503, "text/html; charset=utf-8", TableErrorPage(), {}};
    }
    if (json) return {200, "application/json; charset=utf-8", TableJson(*scores, !unranked), {}};
    return {200, "text/html; charset=utf-8", unranked ? UnrankedPage(*scores) : TablePage(*scores), {}};
}

THttpReply TScoreRoutes::Health() {
    std::string error;
    // Reading the single best score serves as the probe that storage can be read.
    if (!store_.Best(1, error)) return Plain(503, "storage unavailable");
    return Plain(200, "OK");
}

void TScoreRoutes::StorageError(const THttpRequest& request, const std::string& what, const std::string& error) {
    // Each entry holds the log time, the client, what was being done and the store's error.
    errorLog_.Line(LogTime() + " " + request.Client + " storage error in " + what + ": " + error);
}
