#include "platform/DetachedProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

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

} // namespace

bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    const std::string program = FindProgram(args[0]);
    if (program.empty()) return false;
    // Everything the children use is made before fork: the process has other threads.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const long maxFd = sysconf(_SC_OPEN_MAX);
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();  // no terminal's hang-up reaches it
        const pid_t child = fork();
        if (child == 0) ExecDetached(program.c_str(), argv.data(), maxFd > 0 ? maxFd : 1024);
        _exit(child < 0 ? 1 : 0);
    }
    // The middle process exits at once; collecting it is all the waiting done here.
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
