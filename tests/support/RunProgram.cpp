/*
 * Runs a program as a child process with posix_spawn, feeding `input` to its stdin and collecting
 * its stdout and stderr into a ProgramResult. Three pipes are wired to descriptors 0 to 2 in the
 * child. The parent closes the child's ends, then polls, reading both outputs and writing the
 * input as the pipe accepts it, until all three are closed. This keeps either side from blocking
 * on a full pipe. The exit status is then collected with waitpid.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        // With O_CLOEXEC, the pipe descriptors do not stay open in the child; dup2 clears the flag
        // on descriptors 0 to 2. A failed pipe2 leaves both ends at -1.
        if (pipe2(fd, O_CLOEXEC) != 0) fd[0] = fd[1] = -1;
    }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
    void CloseEnd(int i) {
        if (fd[i] >= 0) close(fd[i]);
        fd[i] = -1;
    }
};

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& workingFolder) {
    ProgramResult result;
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    // A GNU extension; the child changes folder before the program starts.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On a spawn failure the default result is returned, and the Pipe destructors close every end.
    if (rc != 0) return result;
    // The parent must drop the child's ends, or its reads would never see end-of-file when the
    // child exits.
    in.CloseEnd(0);
    out.CloseEnd(1);
    err.CloseEnd(1);

    size_t written = 0;
    // With no input, stdin closes at once so the child reads end-of-file.
    if (input.empty()) in.CloseEnd(1);
    std::string* sinks[2] = {&result.out, &result.err};
    int sources[2] = {out.fd[0], err.fd[0]};
    while (sources[0] >= 0 || sources[1] >= 0 || in.fd[1] >= 0) {
        pollfd fds[3];
        int n = 0;
        for (int s : sources) fds[n++] = pollfd{s, POLLIN, 0};
        // Once in.fd[1] is -1, poll ignores that entry.
        fds[n++] = pollfd{in.fd[1], POLLOUT, 0};
        // Ten seconds with no activity, or a poll error, ends the loop, and waitpid then waits for
        // the child regardless.
        if (poll(fds, n, 10'000) <= 0) break;
        for (int i = 0; i < 2; ++i) {
            if (sources[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buffer[4096];
            const ssize_t got = read(sources[i], buffer, sizeof buffer);
            // Zero means end-of-file, and an error also ends that stream.
            if (got <= 0) sources[i] = -1;
            else sinks[i]->append(buffer, static_cast<size_t>(got));
        }
        if (in.fd[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR)) != 0) {
            const ssize_t put = write(in.fd[1], input.data() + written, input.size() - written);
            if (put > 0) written += static_cast<size_t>(put);
            // stdin is closed once all input is written or a write fails, for example when the
            // child closed its end.
            if (put <= 0 || written == input.size()) in.CloseEnd(1);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally, such as one killed by a signal, gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
