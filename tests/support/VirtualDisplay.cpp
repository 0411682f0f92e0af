/*
 * Finds programs on PATH and runs a private Xvfb for tests that need a real window system. The
 * constructor spawns Xvfb with -displayfd aimed at the write end of a pipe, then reads the display
 * number it writes there once it accepts clients, and keeps it as ":N". When the spawn fails or no
 * number arrives, the name stays empty; the destructor ends a started server with SIGTERM and
 * reaps it.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

// The full path of a program on PATH, or empty.
std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Using <= lets the folder after the last colon be tried, and an empty entry makes the
    // candidate a bare name taken from the current folder.
    while (start <= folders.size()) {
        // With no colon left, find returns npos and the min clamps the end to the string's length.
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The pipe has no close-on-exec flag, so Xvfb inherits this descriptor number and writes its
    // display number to it.
    const std::string fd = std::to_string(fds[1]);
    // No network listener: clients reach it through its local socket only.
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen + "x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn does no PATH search, so xvfb must be a path, such as one from FindProgramOnPath.
    const int rc = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the read below sees end of file if Xvfb exits without
    // writing.
    close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(fds[0]);
        return;
    }
    // The display number, once the server is ready for clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Each byte may take up to 30 seconds to come; "99\n" gives the name ":99".
    while (poll(&p, 1, 30'000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}
