#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real tidewick-scores, started on a free loopback port with a database
// in a folder of the caller's, and stopped with SIGTERM.
class ScoreServerProcess {
public:
    ScoreServerProcess(const std::filesystem::path& database, std::vector<std::string> extraArgs = {});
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

private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::string key_ = "T";
};

// A loopback port nothing listens on (bound for a moment, then freed).
int UnusedLoopbackPort();

// A plain GET of a loopback address with no time-out games: status and body.
struct LoopbackReply {
    int status = 0;  // 0 when no reply came
    std::string body;
};
LoopbackReply LoopbackGet(int port, const std::string& target);
