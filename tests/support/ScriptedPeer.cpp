/*
 * Runs a loopback listener on a port the kernel picks, with one background thread that accepts
 * connections and answers each of them in turn according to the mode. The thread and the test
 * share targets_ under the mutex and stopping_ as an atomic flag. If any setup step fails, port_
 * stays -1 and no thread starts. Stop sets the flag, joins the thread, then closes the held
 * connections and the listener.
 */
#include "support/ScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ScriptedPeer::ScriptedPeer(Mode mode, std::string body) : mode_(mode), body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
        return;
    port_ = ntohs(a.sin_port);
    // The thread starts only after the listener is bound and listening, so Serve never polls an
    // unready socket.
    thread_ = std::thread([this] { Serve(); });
}

ScriptedPeer::~ScriptedPeer() { Stop(); }

std::string ScriptedPeer::ServerIni(char key) const {
    return "address=http://127.0.0.1:" + std::to_string(port_) + "\nkey=" + std::string(1, key) + "\n";
}

std::vector<std::string> ScriptedPeer::Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
}

void ScriptedPeer::Stop() {
    stopping_ = true;
    // held_ is filled by the serving thread, so it is closed only after the join, when nothing
    // else touches it.
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) close(fd);
    held_.clear();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
}

void ScriptedPeer::Serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms poll bounds how long the thread takes to notice stopping_ while no client
        // arrives.
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Answer(fd);
    }
}

void ScriptedPeer::Answer(int fd) {
    if (mode_ == Mode::Silent) {
        held_.push_back(fd);
        return;
    }
    std::string request;
    char buffer[4096];
    // Only the request line and headers are read, up to the blank line, 2 seconds of silence or a
    // close; any body is left unread.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // The target lies between the first two spaces: "GET /cgi/version.pl?version HTTP/1.1" records
    // "/cgi/version.pl?version".
    const size_t space = request.find(' ');
    const size_t end = request.find(' ', space + 1);
    if (space != std::string::npos && end != std::string::npos) {
        std::lock_guard lock(mutex_);
        targets_.push_back(request.substr(space + 1, end - space - 1));
    }
    const std::string reply =
        mode_ == Mode::Garbage
            ? std::string("\x01\xFFnot http at all\r\n\r\n", 21)
            : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body_.size()) +
                  "\r\nConnection: close\r\n\r\n" + body_;
    (void)!send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    // One reply per connection: the socket is closed straight after the single send.
    close(fd);
}
