#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

// libcurl's global set-up is not safe to race with other threads: it runs
// once, on whichever thread asks first, and is never undone.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() + bytes > kHttpMaxBody) return 0;  // aborts the transfer
    body->append(data, bytes);
    return bytes;
}

// One request: a GET, or a POST of `body` when `post` is set.
HttpReply Request(const std::string& url, const HttpTimeouts& timeouts, const std::string* post,
                  const std::string& contentType) {
    InitCurlOnce();
    HttpReply reply;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        reply.error = "the HTTP client could not start";
        return reply;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, "Accept: text/html, */*"));
    if (headers) {
        // curl_slist_append returns the same list, or null leaving the list as it was.
        const std::string type = "Content-Type: " + contentType;
        if (curl_slist* longer = curl_slist_append(headers.get(), type.c_str())) {
            headers.release();
            headers.reset(longer);
        }
        // The body goes at once, without waiting for the server's "100 Continue".
        if (post != nullptr) {
            if (curl_slist* longer = curl_slist_append(headers.get(), "Expect:")) {
                headers.release();
                headers.reset(longer);
            }
        }
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    if (post != nullptr) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, post->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->size()));
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, so any thread may call
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMilliseconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeouts.totalMilliseconds);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, nullptr);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");  // cookies kept for this request's redirects
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);

    const CURLcode result = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    if (result != CURLE_OK) {
        reply.error = curl_easy_strerror(result);
        // Only the body's writer refuses to write: the body was too long.
        reply.tooLarge = result == CURLE_WRITE_ERROR;
        reply.body.clear();
        return reply;
    }
    if (reply.status >= 400) {
        // The body stays: a server says there why it refused.
        reply.error = "HTTP status " + std::to_string(reply.status);
        return reply;
    }
    reply.ok = true;
    return reply;
}

}  // namespace

HttpReply HttpGet(const std::string& url, const HttpTimeouts& timeouts) {
    return Request(url, timeouts, nullptr, "text/html");
}

HttpReply HttpPost(const std::string& url, const std::string& body, const std::string& contentType,
                   const HttpTimeouts& timeouts) {
    return Request(url, timeouts, &body, contentType);
}

}  // namespace platform
