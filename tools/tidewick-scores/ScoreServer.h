#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "tools/tidewick-scores/RateLimit.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/ServerOptions.h"
#include "tools/tidewick-scores/TokenBook.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

// The score server's one address, "/cgi/version.pl", and its three queries:
//   version&prg=Tidewick          "OK|Tidewick|1|scores|TOKEN|" (TOKEN is the fifth field)
//   hs&prg=Tidewick&inf=ENCODED   "OK" or "ERR reason"; 429 past the per-address limit
//   prg=Tidewick&show&type=0      the HTML table of the best 100
// Anything else gets 400 or 404 with a short text.
class TScoreServer {
public:
    TScoreServer(const TServerOptions& options, TScoreStore& store);
    ~TScoreServer();

    // Binds the listening socket; the port (the chosen one when asked for 0), or -1.
    int Bind();
    // Serves until Stop; requests in progress finish before it returns.
    bool Listen();
    // Safe from any thread.
    void Stop();

private:
    void Route(const httplib::Request& request, httplib::Response& response);
    void Version(httplib::Response& response);
    void Upload(const httplib::Request& request, httplib::Response& response);
    void Table(httplib::Response& response);

    TServerOptions options_;
    TScoreStore& store_;
    TTokenBook tokens_;
    TRateLimit limit_;
    std::unique_ptr<httplib::Server> http_;
};
