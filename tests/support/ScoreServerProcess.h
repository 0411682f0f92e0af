#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real tidewick-scores, started on a free loopback port with a database
// in a folder of the caller's, and stopped with SIGTERM. Its standard output
// (the access log) and standard error go to DATABASE.out and DATABASE.err.
class ScoreServerProcess {
public:
    // `wrapper` (a program and its arguments, "setpriv ...") runs the server when given.
    ScoreServerProcess(const std::filesystem::path& database, std::vector<std::string> extraArgs = {},
                       std::vector<std::string> wrapper = {});
    ~ScoreServerProcess();
    ScoreServerProcess(const ScoreServerProcess&) = delete;
    ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

    bool Running() const { return pid_ > 0 && port_ > 0; }
    int Port() const { return port_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // A server.ini that points the game at this server.
    std::string ServerIni() const;
    // Sends SIGTERM and waits; the exit status, or -1 when it did not exit normally.
    int Stop();
    // Sends `signal` without waiting.
    void Signal(int signal) const;
    // Waits at most `seconds` for the server to end; its exit status, -1 for a signal, -2 when still running.
    int WaitForExit(double seconds);
    pid_t Pid() const { return pid_; }
    // What the server wrote so far.
    std::string Output() const;
    std::string Errors() const;

private:
    pid_t pid_ = -1;
    int port_ = -1;
    int exitStatus_ = -1;
    std::filesystem::path out_, err_;
    std::string key_ = "T";
};

// A loopback port nothing listens on (bound for a moment, then freed).
int UnusedLoopbackPort();

// A plain GET of a loopback address with no time-out games: status and body.
struct LoopbackReply {
    int status = 0;  // 0 when no reply came
    std::string headers;  // the status line and headers, each line ending in CRLF
    std::string body;
};
LoopbackReply LoopbackGet(int port, const std::string& target, const std::string& extraHeaders = "");
// Sends `request` as it is from the loopback address `source` and reads the reply until the server closes.
LoopbackReply LoopbackRequest(int port, const std::string& request, const std::string& source = "127.0.0.1");
// A connection from the loopback address `source` (127.0.0.2 looks like another machine); -1 when refused.
int LoopbackConnect(int port, const std::string& source = "127.0.0.1");
