#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/ScoreRoutes.h"

struct TServerOptions {
    bool Help = false;
    std::string Bind = "127.0.0.1";
    int Port = TIDEWICK_SCORE_PORT;  // 0 picks a free port
    std::string Database;  // DefaultDatabasePath() unless given
    std::string TrustedProxy;  // numeric address, or empty
    std::string AccessLog;  // empty: standard output
    std::string ErrorLog;  // empty: standard error
    TRouteOptions Routes{TIDEWICK_SCORE_KEY[0]};
    THttpLimits Http;
};

inline constexpr const char* kServerUsage =
    "usage: tidewick-scores [OPTION...]\n"
    "       tidewick-scores admin [--db FILE] list|hide ID|unhide ID|ban NAME|backup FILE\n"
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
    "  --help                         this text\n"
    "\n"
    "A client is one IPv4 address or one IPv6 /64. SIGTERM or SIGINT stops the server\n"
    "(a second one at once); SIGHUP reopens the log files. /health answers OK while\n"
    "the scores can be read.\n";

// Null (with `error` set) for an unknown option or a bad value.
std::optional<TServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);

// Where the scores are kept when --db is not given (see kServerUsage);
// empty when there is no such place (no HOME).
std::string DefaultDatabasePath();
