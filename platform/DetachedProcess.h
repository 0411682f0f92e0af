#pragma once
#include <string>
#include <vector>

namespace platform {

// The full path of `program`: as given when it holds a "/", else the first
// executable of that name in an absolute folder of PATH; empty when there is none.
std::string FindProgram(const std::string& program);

// Starts argv[0] (found on PATH) with `argv` and returns at once. A short-lived
// middle process starts it in a session of its own and exits, so the program
// is never waited for and, adopted by the system, leaves no zombie behind; it
// inherits no open files but the standard three. False when it cannot be started.
bool SpawnDetached(const std::vector<std::string>& argv);

// What became of a program started by SpawnWatched.
enum class SpawnOutcome { Running, Succeeded, Failed };

// Watches a program started by SpawnWatched without waiting for it: Running
// until it has exited or has run for the watched time; then Succeeded (it
// exited with status 0, or still runs) or Failed (it could not be started,
// exited otherwise, or was killed). Move-only; dropping it stops the watching.
class SpawnWatch {
public:
    SpawnWatch() = default;  // a program that could not be started: Failed
    explicit SpawnWatch(int readFd) : fd_(readFd) {}
    // An outcome known from the start (a request that started nothing).
    static SpawnWatch Known(SpawnOutcome outcome);
    ~SpawnWatch();
    SpawnWatch(SpawnWatch&& other) noexcept;
    SpawnWatch& operator=(SpawnWatch&& other) noexcept;
    SpawnWatch(const SpawnWatch&) = delete;
    SpawnWatch& operator=(const SpawnWatch&) = delete;

    SpawnOutcome Outcome();

private:
    void Close();
    int fd_ = -1;
    bool known_ = false;
    SpawnOutcome outcome_ = SpawnOutcome::Failed;
};

// Starts a program as SpawnDetached does. A watcher process, detached as well,
// waits up to `watchMilliseconds` for it to exit and tells the SpawnWatch.
SpawnWatch SpawnWatched(const std::vector<std::string>& argv, int watchMilliseconds);

}  // namespace platform
