#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/ScoreRoutes.h"
#include "tools/tidewick-scores/VerifierOptions.h"

struct TServerOptions {
    bool Help = false;
    std::string Bind = "127.0.0.1";
    int Port = TIDEWICK_SCORE_PORT;  // 0 picks a free port
    std::string Database;  // DefaultDatabasePath() unless given
    std::string TrustedProxy;  // numeric address, or empty
    std::string AccessLog;  // empty: standard output
    std::string ErrorLog;  // empty: standard error
    TRouteOptions Routes{TIDEWICK_SCORE_KEY[0], 60, 120, {}};
    THttpLimits Http;
    int Verifiers = 1;  // verifier processes the server starts
    TVerifierOptions Verify;  // Game and GameData found beside the server unless given
    bool GameGiven = false;  // --game: the game must be there
    bool VerifiersGiven = false;  // --verifiers: they must start
};

inline constexpr const char* kServerUsage =
    "usage: tidewick-scores [OPTION...]\n"
    "       tidewick-scores admin [--db FILE] list|hide ID|unhide ID|ban NAME|backup FILE\n"
    "       tidewick-scores verifier --db FILE --game PROGRAM --game-data DIR --work-dir DIR [...]\n"
    "\n"
    "The score server of Tidewick. Options:\n"
    "  --bind ADDRESS                 numeric address to listen on (127.0.0.1; :: or 0.0.0.0 for all)\n"
    "  --port N                       port, 0 for a free one (8474)\n"
    "  --db FILE                      the SQLite file of the scores\n"
    "                                 ($STATE_DIRECTORY, else $XDG_STATE_HOME or ~/.local/state,\n"
    "                                 /tidewick-scores/scores.db)\n"
    "  --key C                        the one character the game's record must carry (T)\n"
    "  --uploads-per-minute N         uploads from one client in a minute, 0 for no limit (60)\n"
    "  --version-checks-per-minute N  version checks from one client in a minute, 0 for no limit (120)\n"
    "  --trusted-proxy ADDRESS        take the client from X-Forwarded-For on connections from it\n"
    "  --max-connections N            open connections in all (512)\n"
    "  --connections-per-address N    open connections from one IPv4 address or IPv6 /64 (16)\n"
    "  --threads N                    worker threads (4)\n"
    "  --access-log FILE              one line per request (standard output)\n"
    "  --error-log FILE               errors (standard error)\n"
    "  --verifiers N                  processes that replay runs, 0 to keep them waiting (1)\n"
    "  --game PROGRAM                 the game that replays them (tidewick beside this server)\n"
    "  --game-data DIR                its data folder (beside the game, or ../share/tidewick)\n"
    "  --verify-seconds N             processor time of one replay (30; twice as long by the clock)\n"
    "  --verify-memory-mb N           memory of one replay, 0 for no limit (512)\n"
    "  --verify-output-kb N           largest file a replay may write (256)\n"
    "  --max-run-kb N                 largest run taken (4096)\n"
    "  --work-dir DIR                 where replays get their folders ($TMPDIR, else /tmp)\n"
    "  --help                         this text\n"
    "\n"
    "A client is one IPv4 address or one IPv6 /64. SIGTERM or SIGINT stops the server\n"
    "(a second one at once); SIGHUP reopens the log files. /health answers OK while\n"
    "the scores can be read. A score is ranked once a verifier has replayed its run\n"
    "to the same score; each replay runs boxed in (see the README).\n";

// Null (with `error` set) for an unknown option or a bad value.
std::optional<TServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);

// Where the scores are kept when --db is not given (see kServerUsage);
// empty when there is no such place (no HOME).
std::string DefaultDatabasePath();
