#pragma once
#include <string>

namespace platform {

// What one GET gave: `ok` only when a reply came with a status below 400;
// otherwise `error` says why (no connection, time-out, an error status). The
// body of an error status is kept (the server's own words); a request that
// failed has none.
struct HttpReply {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
    bool tooLarge = false;  // the body was longer than kHttpMaxBody: the request failed
};

struct HttpTimeouts {
    long connectMilliseconds = 5000;
    long totalMilliseconds = 15000;
};

// The longest reply body kept; a longer one fails the request.
inline constexpr size_t kHttpMaxBody = 1 << 20;

// One synchronous GET with the request headers the score server expects
// (accept "text/html, */*", content type "text/html", the game's user agent,
// cookies on). Blocks the calling thread for at most the total time-out and
// is safe to call from any thread.
HttpReply HttpGet(const std::string& url, const HttpTimeouts& timeouts = {});

// One synchronous POST of `body` (with `contentType`), the same user agent and
// the same time-outs; the reply as HttpGet gives it.
HttpReply HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                   const HttpTimeouts& timeouts = {});

}  // namespace platform
