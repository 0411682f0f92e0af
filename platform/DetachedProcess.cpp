#include "platform/DetachedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <utility>

extern char** environ;

namespace platform {

std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Only absolute folders: an empty or relative entry would mean the game
        // folder, where a program of that name must never be picked up.
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

namespace {

// Runs in the grandchild, after fork: only calls that are safe there.
[[noreturn]] void ExecDetached(const char* program, char* const* argv, long maxFd) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (close_range(3, ~0U, 0) != 0)
        for (long fd = 3; fd < maxFd; ++fd) close(static_cast<int>(fd));
    execve(program, argv, environ);
    _exit(127);
}

// Runs in the watcher, after fork: waits for `child` at most `ticks` times
// 20 ms, then writes one byte to `fd`: 'S' when the program exited with 0 or
// still runs, 'F' otherwise.
[[noreturn]] void WatchChild(pid_t child, int fd, int ticks) {
    char verdict = 'S';
    const timespec pause{0, 20'000'000};
    for (int i = 0; i <= ticks; ++i) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            verdict = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 'S' : 'F';
            break;
        }
        if (done < 0 && errno != EINTR) break;
        nanosleep(&pause, nullptr);
    }
    // A reader that has gone only makes the write fail.
    signal(SIGPIPE, SIG_IGN);
    ssize_t written = write(fd, &verdict, 1);
    (void)written;
    _exit(0);
}

// Starts `program` detached; with `watchFd` >= 0 (the write end of a pipe) a
// watcher process tells through it how the program did within `watchTicks`.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, int watchFd, int watchTicks) {
    // Everything the children use is made before fork: the process has other threads.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const long maxFd = sysconf(_SC_OPEN_MAX);
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();  // no terminal's hang-up reaches it
        if (watchFd < 0) {
            const pid_t child = fork();
            if (child == 0) ExecDetached(program.c_str(), argv.data(), maxFd > 0 ? maxFd : 1024);
            _exit(child < 0 ? 1 : 0);
        }
        const pid_t watcher = fork();
        if (watcher == 0) {
            const pid_t child = fork();
            if (child == 0) ExecDetached(program.c_str(), argv.data(), maxFd > 0 ? maxFd : 1024);
            if (child < 0) {
                const char failed = 'F';
                ssize_t written = write(watchFd, &failed, 1);
                (void)written;
                _exit(1);
            }
            WatchChild(child, watchFd, watchTicks);
        }
        _exit(watcher < 0 ? 1 : 0);
    }
    // The middle process exits at once; collecting it is all the waiting done here.
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string program = FindProgram(args[0]);
    return !program.empty() && StartDetached(program, args, -1, 0);
}

SpawnWatch SpawnWatched(const std::vector<std::string>& args, int watchMilliseconds) {
    if (args.empty()) return SpawnWatch();
    const std::string program = FindProgram(args[0]);
    if (program.empty()) return SpawnWatch();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return SpawnWatch();
    const bool started = StartDetached(program, args, fds[1], watchMilliseconds / 20);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return SpawnWatch();
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return SpawnWatch(fds[0]);
}

SpawnWatch SpawnWatch::Known(SpawnOutcome outcome) {
    SpawnWatch watch;
    watch.known_ = true;
    watch.outcome_ = outcome;
    return watch;
}

SpawnWatch::~SpawnWatch() { Close(); }

SpawnWatch::SpawnWatch(SpawnWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), known_(other.known_), outcome_(other.outcome_) {}

SpawnWatch& SpawnWatch::operator=(SpawnWatch&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        known_ = other.known_;
        outcome_ = other.outcome_;
    }
    return *this;
}

void SpawnWatch::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

SpawnOutcome SpawnWatch::Outcome() {
    if (known_ || fd_ < 0) return outcome_;
    char verdict = 0;
    const ssize_t got = read(fd_, &verdict, 1);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return SpawnOutcome::Running;
    // A watcher that ended without a word counts as a failure.
    outcome_ = got == 1 && verdict == 'S' ? SpawnOutcome::Succeeded : SpawnOutcome::Failed;
    known_ = true;
    Close();
    return outcome_;
}

}  // namespace platform
