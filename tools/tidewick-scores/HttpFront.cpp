/*
 * Puts libmicrohttpd behind one listening socket and turns each request into a THttpRequest for a
 * single handler. The library calls back into Impl at every stage. Accept and
 * ConnectionStarted/ConnectionClosed keep a count of open connections per client key, shared under
 * a mutex. OnRequestLine stamps the connection's TConnectionState with the target and start time.
 * Serve is called again and again per request: first for headers (limits, body policy), then once
 * per body chunk, then a final time that calls the handler. Answer queues the reply and writes the
 * access-log line. Library messages go to the error log with a per-second cap.
 */
#include "tools/tidewick-scores/HttpFront.h"

#include <microhttpd.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "tools/tidewick-scores/ClientAddress.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the server keeps of one open connection.
struct TConnectionState {
    // Printable address of the socket peer, which is the proxy itself when behind one.
    std::string Peer;
    std::string CountedAs;  // the key it is counted under, or empty
    std::string Target;  // the request target being read, as it came
    // Start of the current request, set when its request line is seen; LogAccess measures the
    // duration from it.
    Clock::time_point Began;
    bool Pending = false;  // a request line came and was not answered yet
};

// What the server keeps of one request while its body (if any) comes in.
struct TRequestState {
    // Body chunks gathered across Serve calls, moved into the request for the handler.
    std::string Body;
    // Set as soon as a reply is queued, so later body chunks and the final call do nothing.
    bool Answered = false;
};

// At most this many lines of the library's messages a second: a flood of bad
// connections must not become a flood on the disk.
constexpr int kLibraryLinesPerSecond = 20;

}  // namespace

struct THttpFront::Impl {
    THttpLimits Limits;
    std::string TrustedProxy;
    THttpHandler Handler;
    TLogFile& AccessLog;
    TLogFile& ErrorLog;
    MHD_Daemon* Daemon = nullptr;
    int ListenSocket = -1;

    // Guards OpenByClient, which the library's worker threads touch concurrently.
    std::mutex CountMutex;
    std::unordered_map<std::string, unsigned> OpenByClient;

    std::mutex LibraryLogMutex;
    // Start of the current one-second window for library messages; LibraryLines counts the lines
    // seen in it.
    Clock::time_point LibraryLogSecond;
    int LibraryLines = 0;

    Impl(const THttpLimits& limits, std::string proxy, THttpHandler handler, TLogFile& access, TLogFile& errors)
        : Limits(limits), TrustedProxy(std::move(proxy)), Handler(std::move(handler)), AccessLog(access),
          ErrorLog(errors) {}

    // A zero per-client limit turns counting off, and the trusted proxy is never counted, so all
    // clients behind it share no cap here.
    bool Counted(const std::string& peer) const { return Limits.ConnectionsPerClient > 0 && peer != TrustedProxy; }

    // Refuses a new connection when its key already has the limit open. For example, with 16
    // allowed and 16 open, the 17th is turned away before any request is read.
    MHD_Result Accept(const sockaddr* address) {
        const std::string peer = AddressText(address);
        if (!Counted(peer)) return MHD_YES;
        std::lock_guard lock(CountMutex);
        auto it = OpenByClient.find(LimitKey(peer));
        return it != OpenByClient.end() && it->second >= Limits.ConnectionsPerClient ? MHD_NO : MHD_YES;
    }

    // Runs once per connection. Its TConnectionState becomes the socket context that OnRequestLine
    // and Serve read back.
    void ConnectionStarted(MHD_Connection* connection, void** context) {
        auto* state = new TConnectionState();
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        state->Peer = info != nullptr ? AddressText(info->client_addr) : std::string();
        if (Counted(state->Peer)) {
            state->CountedAs = LimitKey(state->Peer);
            std::lock_guard lock(CountMutex);
            // The key is stored in CountedAs so ConnectionClosed decrements the same key even
            // though only the peer text is kept.
            ++OpenByClient[state->CountedAs];
        }
        *context = state;
    }

    void ConnectionClosed(MHD_Connection* connection, void** context) {
        auto* state = static_cast<TConnectionState*>(*context);
        if (state == nullptr) return;
        if (state->Pending) {
            // Read but never answered by us: refused by the library (too
            // large, malformed), timed out, or the client went away.
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
            const unsigned status = info != nullptr ? info->http_status : 0;
            LogAccess(*state, state->Peer, "-", status, "dropped");
        }
        if (!state->CountedAs.empty()) {
            std::lock_guard lock(CountMutex);
            auto it = OpenByClient.find(state->CountedAs);
            // A key whose count drops to zero is erased, so the map holds only clients with open
            // connections.
            if (it != OpenByClient.end() && --it->second == 0) OpenByClient.erase(it);
        }
        delete state;
        *context = nullptr;
    }

    // Line format: time, client, quoted method and target, status (or "-" when none is known),
    // time since the request line in ms, optional note.
    void LogAccess(const TConnectionState& c, const std::string& client, const char* method, unsigned status,
                   const char* note) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - c.Began).count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.1fms", ms);
        std::string line = LogTime() + " " + client + " \"" + LogText(method) + " " + LoggedTarget(c.Target) + "\" " +
                           (status == 0 ? std::string("-") : std::to_string(status)) + " " + timing;
        if (note != nullptr) line += std::string(" ") + note;
        AccessLog.Line(line);
    }

    // Marks the request answered before anything can fail, so a failed queue still stops further
    // body handling for it.
    MHD_Result Answer(MHD_Connection* connection, TConnectionState* c, TRequestState* r, const THttpReply& reply,
                      const std::string& client, const char* method) {
        r->Answered = true;
        MHD_Response* response = MHD_create_response_from_buffer(
            reply.Body.size(), const_cast<char*>(reply.Body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.ContentType.c_str());
        // One request a connection, as the game makes them: the connection
        // is closed (and counted off its client) as soon as the reply is out.
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        for (const auto& [name, value] : reply.Headers) MHD_add_response_header(response, name.c_str(), value.c_str());
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.Status), response);
        // Only this reference is dropped here; the queued response stays alive in the library
        // until it is sent.
        MHD_destroy_response(response);
        if (c != nullptr) {
            LogAccess(*c, client, method, static_cast<unsigned>(reply.Status), nullptr);
            // Clearing Pending keeps ConnectionClosed from writing a second, "dropped" line for
            // the same request.
            c->Pending = false;
        }
        return queued;
    }

    // Matches the header name case-insensitively and joins repeated headers with commas. Two
    // X-Forwarded-For headers "a" and "b" give "a,b", the same as one header "a,b".
    static std::string HeaderValues(MHD_Connection* connection, const char* name) {
        struct Collect {
            const char* Name;
            std::string Joined;
        } collect{name, {}};
        MHD_get_connection_values(
            connection, MHD_HEADER_KIND,
            [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
                auto* c = static_cast<Collect*>(cls);
                if (value != nullptr && strcasecmp(key, c->Name) == 0) {
                    if (!c->Joined.empty()) c->Joined += ",";
                    c->Joined += value;
                }
                return MHD_YES;
            },
            &collect);
        return collect.Joined;
    }

    // The length the client says its body has; none when it says nothing (or nonsense).
    static std::optional<unsigned long long> DeclaredLength(MHD_Connection* connection) {
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        if (length == nullptr) return std::nullopt;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(length, &end, 10);
        // Empty text, or text with anything after the digits such as "12abc", counts as saying
        // nothing.
        if (end == length || *end != '\0') return std::nullopt;
        return value;
    }

    // The request without its body: method, path, query and client.
    static THttpRequest RequestHead(MHD_Connection* connection, const char* url, const char* method,
                                    const std::string& peer, const std::string& client) {
        THttpRequest request;
        request.Method = method;
        request.Path = url;
        request.Peer = peer;
        request.Client = client;
        MHD_get_connection_values(
            connection, MHD_GET_ARGUMENT_KIND,
            [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
                auto* query = static_cast<decltype(THttpRequest::Query)*>(cls);
                // A query name without "=" is stored with no value, which Has and Value tell
                // apart.
                query->emplace_back(key, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
                return MHD_YES;
            },
            &request.Query);
        return request;
    }

    static bool DeclaresBody(MHD_Connection* connection) {
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        // Any Content-Length other than "0", or any Transfer-Encoding at all, counts as announcing
        // a body.
        if (length != nullptr && std::string_view(length) != "0") return true;
        return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING) != nullptr;
    }

    // libmicrohttpd calls this several times per request with the same *requestContext. The first
    // call has only the headers, body chunks arrive with *uploadSize > 0, and a last call with
    // *uploadSize == 0 means the body is complete.
    MHD_Result Serve(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                     size_t* uploadSize, void** requestContext) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* c = info != nullptr ? static_cast<TConnectionState*>(info->socket_context) : nullptr;
        const std::string peer = c != nullptr ? c->Peer : std::string();
        // X-Forwarded-For is only used when the peer is the trusted proxy; otherwise the peer is
        // the client.
        const std::string client = ForwardedClient(peer, HeaderValues(connection, "X-Forwarded-For"), TrustedProxy);
        const THttpReply tooLarge{413, "text/plain; charset=utf-8", "request body too large\n", {}};

        auto* r = static_cast<TRequestState*>(*requestContext);
        // The first call: headers read, no body yet. Limits are checked here so an oversized or
        // unwanted body is refused before it is read.
        if (r == nullptr) {
            r = new TRequestState();
            *requestContext = r;
            if (c != nullptr && c->Target.size() > Limits.MaxTarget)
                return Answer(connection, c, r, {414, "text/plain; charset=utf-8", "request line too long\n", {}},
                              client, method);
            // Refused before a byte of the body is read; the library then closes the connection.
            if (!DeclaresBody(connection)) return MHD_YES;
            // BodyAllowed sees only method, path and query. With MaxBody 0 or no BodyAllowed
            // function, every request with a body gets 413.
            const bool bodyAllowed = Limits.MaxBody > 0 && Limits.BodyAllowed &&
                                     Limits.BodyAllowed(RequestHead(connection, url, method, peer, client));
            const std::optional<unsigned long long> length = DeclaredLength(connection);
            // A declared length is checked up front. Bodies without one, such as chunked ones, are
            // checked chunk by chunk below.
            if (!bodyAllowed || (length && *length > Limits.MaxBody))
                return Answer(connection, c, r, tooLarge, client, method);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            const size_t size = *uploadSize;
            *uploadSize = 0;
            if (r->Answered) return MHD_YES;
            // For example, with MaxBody 1000, 800 bytes held and a 300-byte chunk arriving, 1100 >
            // 1000 gives 413 and the chunk is dropped.
            if (r->Body.size() + size > Limits.MaxBody) return Answer(connection, c, r, tooLarge, client, method);
            r->Body.append(upload, size);
            return MHD_YES;
        }
        // After an early 413 or 414 the final call must not answer a second time.
        if (r->Answered) return MHD_YES;

        THttpRequest request = RequestHead(connection, url, method, peer, client);
        request.Body = std::move(r->Body);
        THttpReply reply;
        try {
            reply = Handler(request);
        } catch (const std::exception& e) {
            ErrorLog.Line(LogTime() + " " + client + " " + LogText(method) + " " + LogText(url) + ": " + e.what());
            reply = {500, "text/plain; charset=utf-8", "server error\n", {}};
        }
        return Answer(connection, c, r, reply, client, method);
    }

    void LibraryMessage(const char* format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::string line(text);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        {
            std::lock_guard lock(LibraryLogMutex);
            const Clock::time_point now = Clock::now();
            // The window restarts on the first message a second or more after the last restart.
            // The count of lines left out is written then, so it appears only when a later message
            // arrives.
            if (now - LibraryLogSecond >= std::chrono::seconds(1)) {
                if (LibraryLines > kLibraryLinesPerSecond)
                    ErrorLog.Line(LogTime() + " http: " + std::to_string(LibraryLines - kLibraryLinesPerSecond) +
                                  " more messages left out");
                LibraryLogSecond = now;
                LibraryLines = 0;
            }
            // For example, with 25 messages in one window, 20 are written and the next window
            // opens with "5 more messages left out".
            if (++LibraryLines > kLibraryLinesPerSecond) return;
        }
        ErrorLog.Line(LogTime() + " http: " + line);
    }
};

namespace {

MHD_Result OnAccept(void* cls, const sockaddr* address, socklen_t) {
    return static_cast<THttpFront::Impl*>(cls)->Accept(address);
}

void OnConnection(void* cls, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
    auto* impl = static_cast<THttpFront::Impl*>(cls);
    // Every notification other than STARTED is treated as the connection closing.
    if (code == MHD_CONNECTION_NOTIFY_STARTED) impl->ConnectionStarted(connection, context);
    else impl->ConnectionClosed(connection, context);
}

// Runs when the request line is read. The returned nullptr becomes the request's initial context,
// so Serve's first call sees it empty and creates a TRequestState.
void* OnRequestLine(void*, const char* uri, MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (info != nullptr && info->socket_context != nullptr) {
        auto* c = static_cast<TConnectionState*>(info->socket_context);
        c->Target = uri != nullptr ? uri : "";
        c->Began = Clock::now();
        c->Pending = true;
    }
    return nullptr;
}

MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** requestContext) {
    return static_cast<THttpFront::Impl*>(cls)->Serve(connection, url, method, upload, uploadSize, requestContext);
}

// Frees the per-request state whether the request ended normally, timed out or was dropped.
void OnRequestDone(void*, MHD_Connection*, void** requestContext, MHD_RequestTerminationCode) {
    delete static_cast<TRequestState*>(*requestContext);
    *requestContext = nullptr;
}

void OnLibraryMessage(void* cls, const char* format, va_list args) {
    static_cast<THttpFront::Impl*>(cls)->LibraryMessage(format, args);
}

}  // namespace

// A name given without a value still counts as present.
bool THttpRequest::Has(std::string_view name) const {
    for (const auto& [key, value] : Query)
        if (key == name) return true;
    return false;
}

// A name given without a value and a missing name both give "".
std::string THttpRequest::Value(std::string_view name) const {
    for (const auto& [key, value] : Query)
        if (key == name) return value.value_or(std::string());
    return {};
}

THttpFront::THttpFront(const THttpLimits& limits, std::string trustedProxy, THttpHandler handler, TLogFile& accessLog,
                       TLogFile& errorLog)
    : impl_(std::make_unique<Impl>(limits, std::move(trustedProxy), std::move(handler), accessLog, errorLog)) {}

THttpFront::~THttpFront() {
    Stop();
    // The socket is still owned here only when Start failed or was never called.
    if (impl_->ListenSocket >= 0) close(impl_->ListenSocket);
}

bool THttpFront::Start(int listenSocket, std::string& error) {
    // Recorded before the library starts, so the destructor closes it if start-up fails.
    impl_->ListenSocket = listenSocket;
    const THttpLimits& l = impl_->Limits;
    Impl* cls = impl_.get();
    // The epoll internal thread with a thread pool gives `Threads` worker threads. Each callback
    // gets this Impl as its context, so Impl must outlive the daemon, which Stop and the
    // destructor ensure.
    impl_->Daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, 0, OnAccept, cls, OnRequest, cls, MHD_OPTION_EXTERNAL_LOGGER,
        OnLibraryMessage, cls, MHD_OPTION_LISTEN_SOCKET, listenSocket, MHD_OPTION_THREAD_POOL_SIZE, l.Threads,
        MHD_OPTION_CONNECTION_LIMIT, l.MaxConnections, MHD_OPTION_CONNECTION_TIMEOUT, l.IdleSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, l.MemoryPerConnection, MHD_OPTION_NOTIFY_CONNECTION, OnConnection, cls,
        MHD_OPTION_URI_LOG_CALLBACK, OnRequestLine, cls, MHD_OPTION_NOTIFY_COMPLETED, OnRequestDone, cls,
        MHD_OPTION_END);
    if (impl_->Daemon == nullptr) {
        error = "the HTTP library did not start (see the messages above)";
        return false;
    }
    impl_->ListenSocket = -1;  // the library closes it when it stops
    return true;
}

void THttpFront::Stop() {
    // Nulling Daemon makes repeated Stop calls, and the one from the destructor, do nothing.
    if (impl_->Daemon == nullptr) return;
    MHD_stop_daemon(impl_->Daemon);
    impl_->Daemon = nullptr;
}

// For example, "/s?prg=x&inf=abc&v=1" logs as "/s?prg=x&inf=(record)&v=1". An "inf=" that does not
// start a query name, such as "xinf=", is copied as is.
std::string LoggedTarget(std::string_view target) {
    std::string out;
    size_t i = 0;
    while (i < target.size()) {
        const bool atName = i == 0 || target[i - 1] == '?' || target[i - 1] == '&';
        if (atName && target.substr(i, 4) == "inf=") {
            out += "inf=(record)";
            while (i < target.size() && target[i] != '&') ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(target[i++]);
        // Unlike LogText, bytes from 0x7f up are escaped too, so "é" shows as \xc3\xa9.
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
