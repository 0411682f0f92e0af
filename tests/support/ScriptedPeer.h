#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback peer that is not a score server: it answers every request with
// a fixed HTTP body, with bytes that are not HTTP at all, or not at all (it
// accepts and stays silent until it is stopped). It keeps the request lines.
class ScriptedPeer {
public:
    enum class Mode { Reply, Garbage, Silent };

    ScriptedPeer(Mode mode, std::string body = {});
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    int Port() const { return port_; }
    std::string ServerIni(char key = 'T') const;
    // The request targets seen so far ("/cgi/version.pl?..."), oldest first.
    std::vector<std::string> Targets();
    void Stop();

private:
    void Serve();
    void Answer(int fd);

    Mode mode_;
    std::string body_;
    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<int> held_;  // silent connections, closed at Stop
    std::thread thread_;
};
