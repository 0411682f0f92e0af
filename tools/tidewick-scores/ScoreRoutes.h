#pragma once
#include <string>
#include <vector>

#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/LogFile.h"
#include "tools/tidewick-scores/RateLimit.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/TokenBook.h"

struct TRouteOptions {
    char Key = 'T';
    int UploadsPerMinute = 60;  // per client (runs too); 0: no limit
    int VersionChecksPerMinute = 120;  // per client; 0: no limit
    // The game versions whose runs the verifiers replay; none: runs are not asked for.
    std::vector<std::string> RankedVersions;
};

// What the score server answers, apart from how requests arrive. The game's
// address, "/cgi/version.pl", and its three queries:
//   version&prg=Tidewick          200 "OK|Tidewick|1|scores|TOKEN|" (TOKEN is the fifth field), followed
//                                 by "ranked=VERSION,...|" when runs are replayed
//   hs&prg=Tidewick&inf=ENCODED   200 "OK", or "ERR reason" with 400 (a bad record),
//                                 403 (key, token, banned name) or 500 (storage); the score is unverified.
//                                 With "&sid=ID" (the score's identity, 32 hex digits): "OK place=N",
//                                 N being where the score stands among the ranked ones, and a score of
//                                 an identity stored before is not stored again: "OK repeat place=N"
//                                 (its run, if it has none yet, may follow with this upload's token)
//   prg=Tidewick&show&type=0      200 the HTML table of the best 100 verified scores; 503 and an error page
//                                 when it cannot be read; "&unranked" lists the others, "&format=json" as JSON
// and the runs:
//   POST run&prg=Tidewick&p=TOKEN the upload's run (text): 200 "OK pending", or "OK rejected: REASON" for a
//                                 game version that is not ranked; 400 (no run), 403 (token), 409 (sent already)
//   prg=Tidewick&run=ID           200 the run as text, 404 when the score has none
// and "/health" for monitors: 200 "OK" while the scores can be read, else 503.
// Past a client's limit: 429. Anything else: 400, 404 or 405 with a short text.
class TScoreRoutes {
public:
    TScoreRoutes(const TRouteOptions& options, TScoreStore& store, TLogFile& errorLog);

    THttpReply Handle(const THttpRequest& request);
    // Only a run's POST has a body.
    static bool TakesBody(const THttpRequest& head);

private:
    THttpReply Version(const THttpRequest& request);
    THttpReply Upload(const THttpRequest& request);
    // "OK place=N" for a stored score (`ok` alone when its place cannot be read).
    std::string Stored(const THttpRequest& request, long score, const std::string& ok);
    THttpReply RunUpload(const THttpRequest& request);
    THttpReply RunDownload(const THttpRequest& request);
    THttpReply Table(const THttpRequest& request);
    THttpReply Health();
    void StorageError(const THttpRequest& request, const std::string& what, const std::string& error);

    TRouteOptions options_;
    TScoreStore& store_;
    TLogFile& errorLog_;
    TTokenBook tokens_;
    TRateLimit uploadLimit_;
    TRateLimit versionLimit_;
};
