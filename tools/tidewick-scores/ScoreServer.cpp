/*
 * Serves the game's version check, score upload and score table over cpp-httplib, answering GET
 * only. The constructor sets the thread pool, keep-alive, timeouts and size cap, and sends every
 * GET to Route, which picks a handler by query keys. httplib's own refusals and thrown exceptions
 * get short plain-text replies. Version issues a token that a later upload must redeem before its
 * score is stored.
 */
#include "tools/tidewick-scores/ScoreServer.h"

#include <httplib.h>

#include <chrono>

#include "platform/Cp1251.h"
#include "tools/tidewick-scores/TablePage.h"
#include "tools/tidewick-scores/UploadRecord.h"

namespace {

constexpr const char* kPath = "/cgi/version.pl";
constexpr const char* kProgram = "Tidewick";
constexpr int kTableSize = 100;
constexpr size_t kWorkerThreads = 16;
constexpr size_t kRequestsPerConnection = 1000;

void Plain(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TScoreServer::TScoreServer(const TServerOptions& options, TScoreStore& store)
    : options_(options), store_(store), limit_(options.UploadsPerMinute), http_(std::make_unique<httplib::Server>()) {
    // Sixteen worker threads serve requests concurrently, so tokens_, limit_ and store_ are
    // reached from several threads at once.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http_->set_keep_alive_max_count(kRequestsPerConnection);
    // A reply goes out in more than one write: without this, Nagle's rule
    // holds the body back until the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    // Allows 5 s to read a request and 5 s to write a reply. Bodies over 8192 bytes are refused.
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_payload_max_length(8192);
    http_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Route(request, response);
    });
    // Refusals of httplib's own (no route, a request line over 8 KB) get a short text too.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A body a handler already set is kept, so only httplib's own refusals get these texts.
        // For example, 414 gives "request line too long" and 405 gives "bad request".
        if (!response.body.empty()) return;
        const char* text = response.status == 404   ? "not found"
                           : response.status == 414 ? "request line too long"
                           : response.status < 500  ? "bad request"
                                                    : "server error";
        Plain(response, response.status, text);
    });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Plain(response, 500, "server error");
    });
}

TScoreServer::~TScoreServer() = default;

int TScoreServer::Bind() {
    // Port 0 lets the system choose and returns the chosen port. Otherwise it returns the
    // configured port, or -1 on failure.
    if (options_.Port == 0) return http_->bind_to_any_port(options_.Bind);
    return http_->bind_to_port(options_.Bind, options_.Port) ? options_.Port : -1;
}

// Bind must have succeeded first. This blocks serving requests until Stop.
bool TScoreServer::Listen() { return http_->listen_after_bind(); }

void TScoreServer::Stop() { http_->stop(); }

void TScoreServer::Route(const httplib::Request& request, httplib::Response& response) {
    if (request.path != kPath) return Plain(response, 404, "not found");
    auto value = [&](const char* name) { return request.get_param_value(name); };
    // A missing program name and a wrong one both give 400.
    if (!request.has_param("prg") || value("prg") != kProgram) return Plain(response, 400, "unknown program");
    if (request.has_param("version")) return Version(response);
    if (request.has_param("hs")) return Upload(request, response);
    if (request.has_param("show") && value("type") == "0") return Table(response);
    Plain(response, 400, "bad request");
}

void TScoreServer::Version(httplib::Response& response) {
    // The game takes the fifth "|"-separated field, counting "OK" as the first.
    response.set_content("OK|" + std::string(kProgram) + "|1|scores|" + tokens_.Issue() + "|",
                         "text/plain; charset=utf-8");
}

void TScoreServer::Upload(const httplib::Request& request, httplib::Response& response) {
    if (!request.has_param("inf")) return Plain(response, 400, "no record");
    // The record's presence is checked before the client's limit.
    if (!limit_.Allow(request.remote_addr)) return Plain(response, 429, "too many uploads");
    const TRecordCheck check = ParseEncodedUpload(request.get_param_value("inf"));
    // Record, key and token failures are answered with status 200 and an "ERR" text. Only a
    // storage failure gives 500.
    if (!check.record) return Plain(response, 200, "ERR " + check.error);
    const TUploadRecord& r = *check.record;
    if (r.Key.size() != 1 || r.Key[0] != options_.Key) return Plain(response, 200, "ERR key");
    // The token is redeemed before the score is written.
    if (!tokens_.Redeem(r.Token)) return Plain(response, 200, "ERR token");
    // Fields in order: the name turned from CP1251 into UTF-8, the score, the note turned the same
    // way, the current time and the client's address.
    TStoredScore score{platform::Cp1251ToUtf8(r.Name), r.Score, platform::Cp1251ToUtf8(r.Note), Now(),
                       request.remote_addr};
    std::string error;
    if (!store_.Add(score, error)) return Plain(response, 500, "ERR storage");
    Plain(response, 200, "OK");
}

void TScoreServer::Table(httplib::Response& response) {
    response.set_content(TablePage(store_.Best(kTableSize)), "text/html; charset=utf-8");
}
