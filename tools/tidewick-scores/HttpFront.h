#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/tidewick-scores/LogFile.h"

// One request as the routes see it. Query values are unescaped; a name
// without "=" ("version" in "?version&prg=...") has no value.
struct THttpRequest {
    std::string Method;
    std::string Path;
    std::vector<std::pair<std::string, std::optional<std::string>>> Query;
    std::string Body;
    std::string Peer;  // the address the connection comes from
    std::string Client;  // Peer, or the client behind a trusted proxy

    bool Has(std::string_view name) const;
    // The first value of `name`; empty when it is missing or has none.
    std::string Value(std::string_view name) const;
};

struct THttpReply {
    int Status = 200;
    std::string ContentType = "text/plain; charset=utf-8";
    std::string Body;
    // Extra headers ("Allow", "Retry-After").
    std::vector<std::pair<std::string, std::string>> Headers;
};

using THttpHandler = std::function<THttpReply(const THttpRequest&)>;

// What one client, or all of them together, can take of the server.
struct THttpLimits {
    unsigned MaxConnections = 512;
    // Open connections from one IPv4 address or one IPv6 /64 (not counted for the trusted proxy).
    unsigned ConnectionsPerClient = 16;
    // A connection that sends nothing for this long is closed.
    unsigned IdleSeconds = 10;
    // Request line, headers and reply of one connection must fit in this.
    size_t MemoryPerConnection = 16 * 1024;
    // Longest request target (path and query) taken; longer ones get 414.
    size_t MaxTarget = 8192;
    // Largest request body taken, for the requests BodyAllowed names only;
    // every other request with a body (and every one when 0) is refused with
    // 413 before a byte of it is read.
    size_t MaxBody = 0;
    // Says from the request's method, path and query (its body not yet read)
    // whether it may have one.
    std::function<bool(const THttpRequest& head)> BodyAllowed;
    unsigned Threads = 4;
    int Backlog = 128;
};

// The HTTP side of the server: the library's event-driven workers behind one
// listening socket, the limits above, the client address (X-Forwarded-For
// only from `trustedProxy`), one access-log line per request and the
// library's own complaints in the error log. Knows nothing of scores.
class THttpFront {
public:
    THttpFront(const THttpLimits& limits, std::string trustedProxy, THttpHandler handler, TLogFile& accessLog,
               TLogFile& errorLog);
    ~THttpFront();
    THttpFront(const THttpFront&) = delete;
    THttpFront& operator=(const THttpFront&) = delete;

    // Serves on `listenSocket` (which it then owns) from worker threads; false with `error` set.
    bool Start(int listenSocket, std::string& error);
    // Closes every connection; a request being answered finishes first.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The request target as the access log shows it: the record ("inf=" value)
// left out and anything unprintable escaped.
std::string LoggedTarget(std::string_view target);
