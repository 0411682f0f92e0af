#pragma once
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/tidewick-scores/LogFile.h"
#include "tools/tidewick-scores/VerifierOptions.h"

// The server's verifiers: `count` processes of their own ("tidewick-scores
// verifier ..."), started beside the HTTP front and fed by the store's queue
// only, so that more of them can be started anywhere the database is. One
// that ends is started again a second later; all of them stop with the server.
class TVerifierPool {
public:
    TVerifierPool(const TVerifierOptions& options, int count, TLogFile& errorLog);
    ~TVerifierPool();
    TVerifierPool(const TVerifierPool&) = delete;
    TVerifierPool& operator=(const TVerifierPool&) = delete;

    // False with `error` set when the first processes cannot be started.
    bool Start(std::string& error);
    // SIGTERM to each, then SIGKILL to those still running after five seconds.
    void Stop();
    std::vector<pid_t> Processes();

private:
    pid_t Spawn(std::string& error);
    void Watch();

    TVerifierOptions options_;
    int count_;
    TLogFile& errorLog_;
    std::string program_;
    std::mutex mutex_;
    std::vector<pid_t> processes_;
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};
