#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

// A run watched in a window of its own: the game's program started again with
// `--watch RUN`, so that nothing of the session that asked (its game, its
// settings, its score table) changes while the run plays. A run downloaded
// into a file of its own has that file removed once the watching ends.
class TRunWatcher {
public:
    TRunWatcher() = default;
    ~TRunWatcher();
    TRunWatcher(const TRunWatcher&) = delete;
    TRunWatcher& operator=(const TRunWatcher&) = delete;

    // Starts `program --watch run` (on the whole screen when `fullScreen`);
    // false with `error` set when it cannot start.
    bool Start(const std::string& program, const std::filesystem::path& run, bool removeRun, bool fullScreen,
               std::string& error);
    // True while the run plays; notices the end without waiting for it.
    bool Running();
    // How the last watching program ended: its exit status, -1 while none has or when it was killed.
    int LastStatus() const { return lastStatus_; }

private:
    void Ended(int status = -1);
    pid_t pid_ = 0;
    int lastStatus_ = -1;
    std::filesystem::path run_;
    bool removeRun_ = false;
};

// The game's own program, as the system started it.
std::string OwnProgram();
