/*
 * Plays a run in a second process: Start spawns the program with the watch option and the run's
 * path, Running polls that child without blocking, and once the child has ended Ended records its
 * exit status and deletes the run's file if Start was asked to. One child is tracked at a time.
 * The destructor deletes the file only when the child has already ended or none was started.
 */
#include "game/runs/RunWatcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

TRunWatcher::~TRunWatcher() {
    // The window of a run still playing stays open; only its file waits to be removed.
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) return;
    Ended();
}

bool TRunWatcher::Start(const std::string& program, const std::filesystem::path& run, bool removeRun, bool fullScreen,
                        std::string& error) {
    if (Running()) {
        error = "a run is already playing";
        return false;
    }
    std::string watch = "--watch", file = run.string(), full = "--full-screen";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), watch.data(), file.data()};
    if (fullScreen) argv.push_back(full.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, so that number goes straight
    // to strerror.
    const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        error = program + ": " + std::strerror(failed);
        return false;
    }
    pid_ = pid;
    lastStatus_ = -1;
    run_ = run;
    removeRun_ = removeRun;
    return true;
}

bool TRunWatcher::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // An interrupted wait counts as still running, and the next call asks again.
    if (done == 0 || (done < 0 && errno == EINTR)) return true;
    // A child killed by a signal, or any waitpid error other than EINTR, records -1.
    Ended(done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return false;
}

void TRunWatcher::Ended(int status) {
    pid_ = 0;
    lastStatus_ = status;
    if (removeRun_ && !run_.empty()) {
        std::error_code ec;
        std::filesystem::remove(run_, ec);
    }
    run_.clear();
    removeRun_ = false;
}

std::string OwnProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("tidewick") : self.string();
}
