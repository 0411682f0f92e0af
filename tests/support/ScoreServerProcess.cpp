/*
 * Starts the real score server as a child process and gives tests plain loopback HTTP clients to
 * talk to it. The constructor spawns the server with its output sent to two files beside the
 * database, then polls the output file until the listening line names the port; every later call
 * works from the pid and port saved there. Stop, WaitForExit and the destructor all reap the child
 * and set pid_ to -1, so the other calls see it as gone. The free functions open a connection from
 * a chosen loopback source address, send a request whole and split the reply into status, headers
 * and body.
 */
#include "support/ScoreServerProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ScoreServerProcess::ScoreServerProcess(const std::filesystem::path& database, std::vector<std::string> extraArgs,
                                       std::vector<std::string> wrapper)
    : out_(database.string() + ".out"), err_(database.string() + ".err") {
    const std::string program = std::string(TIDEWICK_RUN_DIR) + "/tidewick-scores";
    // The wrapper's words come first, so the server's own command line becomes the wrapper's
    // arguments.
    std::vector<std::string> args = wrapper;
    // Port 0 leaves the choice of port to the server, so the only way to learn it is the line it
    // prints once it listens.
    for (const std::string& a : {program, std::string("--port"), std::string("0"), std::string("--db"),
                                 database.string(), std::string("--key"), key_})
        args.push_back(a);
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // argv points into the strings held by args, so args must stay alive and unchanged until the
    // spawn below returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens both files with truncation, so Output and Errors read only this run's text.
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawnp searches PATH for args[0], which lets a bare wrapper name such as setpriv be
    // found; without a wrapper, args[0] is already a full path.
    const int rc = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        return;
    }
    // The "listening on ... port N" line comes once the server listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = Output();
        const size_t at = text.find(" port ");
        // Waiting for the newline after " port " keeps the number from being read while only half
        // of it is written.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            // Skips the six characters of " port ": from "... port 43211\n", atoi reads 43211 and
            // stops at the newline.
            port_ = std::atoi(text.c_str() + at + 6);
            return;
        }
        int status = 0;
        // A server that exits before it listens is reaped here, so Running() reports false and the
        // exit status is kept for Stop.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = ExitStatus(status);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Stop runs first because it reads the error file for sanitizer reports before the files are
// removed.
ScoreServerProcess::~ScoreServerProcess() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove(out_, ignored);
    std::filesystem::remove(err_, ignored);
}

std::string ScoreServerProcess::ServerIni() const { return "address=" + Address() + "\nkey=" + key_ + "\n"; }

std::string ScoreServerProcess::Output() const { return ReadText(out_); }
std::string ScoreServerProcess::Errors() const { return ReadText(err_); }

void ScoreServerProcess::Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

// On time-out this returns -2 and keeps pid_, so a later Stop still signals and reaps the child;
// once the child is reaped, later calls return the saved status at once.
int ScoreServerProcess::WaitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = ExitStatus(status);
            pid_ = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitStatus_;
}

int ScoreServerProcess::Stop() {
    // A server already reaped is sent nothing, and the status recorded then is returned again.
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitStatus_ = ExitStatus(status);
    // A sanitized build reports into the server's standard error.
    const std::string errors = Errors();
    // ADD_FAILURE fails the running test but lets it go on, so the server's own report appears in
    // the failure.
    if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos)
        ADD_FAILURE() << "tidewick-scores: " << errors;
    return exitStatus_;
}

// Binding with port 0 makes the kernel pick a free port, getsockname reads it back, and closing
// the socket frees it again; -1 comes back when the bind or the lookup fails.
int UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

int LoopbackConnect(int port, const std::string& source) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    // Binding to the source address first, with port 0, fixes the address the server sees as the
    // peer, while the kernel still picks the local port.
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
        connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
        return fd;
    close(fd);
    return -1;
}

LoopbackReply LoopbackRequest(int port, const std::string& request, const std::string& source) {
    LoopbackReply reply;
    const int fd = LoopbackConnect(port, source);
    if (fd < 0) return reply;
    size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a peer that has closed into an error return rather than a SIGPIPE
        // that would end the test program.
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Reading stops when the server closes, fails, or sends nothing for 10 seconds.
        if (poll(&p, 1, 10'000) <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // rfind at position 0 tests for the prefix; 12 bytes is the shortest text that holds the three
    // status digits.
    if (text.rfind("HTTP/1.", 0) != 0 || text.size() < 12) return reply;
    // Byte 9 is the first digit after "HTTP/1.1 ", so "HTTP/1.1 404 Not Found" gives 404.
    reply.status = std::atoi(text.c_str() + 9);
    const size_t body = text.find("\r\n\r\n");
    if (body != std::string::npos) {
        // The headers keep the CRLF of their last line; with no blank line, only the status is
        // filled in.
        reply.headers = text.substr(0, body + 2);
        reply.body = text.substr(body + 4);
    }
    return reply;
}

LoopbackReply LoopbackGet(int port, const std::string& target, const std::string& extraHeaders) {
    // Connection: close makes the server end the connection, which ends the read loop; each line
    // in extraHeaders must bring its own CRLF, since only the blank line is added here.
    return LoopbackRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                                     extraHeaders + "\r\n");
}
