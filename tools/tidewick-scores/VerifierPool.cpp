/*
 * Keeps a fixed number of verifier processes running by spawning the server's own executable with
 * verifier arguments. Start spawns them all under the mutex and then starts a watcher thread that
 * polls every 50 ms. The watcher reaps ended children with non-blocking waitpid, logs how they
 * ended, and refills their slots after a one-second delay. Stop sets the stopping flag and joins
 * the watcher so that no restart races it, then terminates and reaps every child. A slot holding 0
 * is a reaped process waiting for its replacement.
 */
#include "tools/tidewick-scores/VerifierPool.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRestartDelay = std::chrono::seconds(1);
constexpr auto kStopGrace = std::chrono::seconds(5);

}  // namespace

TVerifierPool::TVerifierPool(const TVerifierOptions& options, int count, TLogFile& errorLog)
    : options_(options), count_(count), errorLog_(errorLog) {
    std::error_code ec;
    // If the link cannot be read, program_ stays empty and Start refuses.
    program_ = std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

TVerifierPool::~TVerifierPool() { Stop(); }

pid_t TVerifierPool::Spawn(std::string& error) {
    // The server's pid goes in --parent, so the verifier can check that its parent is this
    // process.
    std::vector<std::string> args = VerifierArguments(options_, static_cast<int>(getpid()));
    args.insert(args.begin(), program_);
    std::vector<char*> argv;
    // The argv entries point into args, so args must outlive the posix_spawn call.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The verifier inherits the server's blocked signals; it blocks its own anyway.
    pid_t pid = -1;
    // posix_spawn returns an error number rather than setting errno, which is why strerror takes
    // rc.
    const int rc = posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = "cannot start a verifier: " + std::string(std::strerror(rc));
        return -1;
    }
    return pid;
}

bool TVerifierPool::Start(std::string& error) {
    if (program_.empty()) {
        error = "cannot find the server's own program to start verifiers";
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < count_; ++i) {
            const pid_t pid = Spawn(error);
            // On a failed spawn, the children started so far stay in processes_ and no watcher is
            // started. Stop, which the destructor also runs, still terminates them.
            if (pid < 0) return false;
            processes_.push_back(pid);
        }
    }
    watcher_ = std::thread([this] { Watch(); });
    return true;
}

void TVerifierPool::Watch() {
    // Due times, one for each ended process. Only the front one is tried on each pass, so several
    // processes that ended together restart at most one per 50 ms pass.
    std::vector<Clock::time_point> restartAt;
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            for (pid_t& pid : processes_) {
                int status = 0;
                // pid > 0 skips empty slots, and WNOHANG keeps this scan from blocking while the
                // mutex is held.
                if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                    errorLog_.Line(LogTime() + " verifier " + std::to_string(pid) + " ended (" +
                                   (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                                      : "signal " + std::to_string(WTERMSIG(status))) +
                                   "); another starts in a second");
                    pid = 0;
                    restartAt.push_back(Clock::now() + kRestartDelay);
                }
            }
            // Checking stopping_ again here keeps a new process from being spawned once Stop has
            // begun.
            if (!restartAt.empty() && Clock::now() >= restartAt.front() && !stopping_) {
                restartAt.erase(restartAt.begin());
                std::string error;
                const pid_t pid = Spawn(error);
                if (pid < 0) {
                    errorLog_.Line(LogTime() + " " + error);
                    // A failed spawn is retried a second later, from the back of the queue.
                    restartAt.push_back(Clock::now() + kRestartDelay);
                } else {
                    // The new pid fills the first empty slot. One always exists, because each
                    // queued time came from a slot that was set to 0.
                    for (pid_t& slot : processes_)
                        if (slot == 0) {
                            slot = pid;
                            break;
                        }
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TVerifierPool::Stop() {
    // exchange makes any later call, such as the destructor's after an explicit Stop, return at
    // once.
    if (stopping_.exchange(true)) return;
    if (watcher_.joinable()) watcher_.join();
    std::lock_guard lock(mutex_);
    for (pid_t pid : processes_)
        if (pid > 0) kill(pid, SIGTERM);
    // One deadline is shared by all children: five seconds from the SIGTERMs, not five seconds per
    // process.
    const Clock::time_point deadline = Clock::now() + kStopGrace;
    for (pid_t& pid : processes_) {
        while (pid > 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
            } else if (Clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // After SIGKILL, the blocking waitpid reaps the child.
                waitpid(pid, &status, 0);
                pid = 0;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
}

std::vector<pid_t> TVerifierPool::Processes() {
    std::lock_guard lock(mutex_);
    // The copy is taken under the mutex; slots holding 0 are processes waiting to be restarted.
    return processes_;
}
