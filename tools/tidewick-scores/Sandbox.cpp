/*
 * Runs one program in a forked child that boxes itself in before exec, and waits for it from the
 * server's side. RunSandboxed builds a TChildPlan holding every string and pointer the child will
 * need, then forks. The child runs BecomeProgram, which sets the process group, namespaces,
 * limits, descriptors and signals in a fixed order and then calls execve. The parent polls wait4,
 * kills the whole group when the wall clock runs out or `stop` says so, and Judge turns the status
 * and resource usage into a TSandboxResult. ProbeNetworkIsolation tries each kind of isolation in
 * a throwaway child, so the server's own namespaces stay as they are.
 */
#include "tools/tidewick-scores/Sandbox.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Judge reads any exit with 126 or 127 as NotStarted, whichever process chose the status.
constexpr int kExecFailed = 127;
constexpr int kBoxFailed = 126;
// Used as both the soft and the hard RLIMIT_NOFILE of the child.
constexpr rlim_t kMostOpenFiles = 64;

// Everything the child needs, made before the fork: after it only
// async-signal-safe calls are allowed.
struct TChildPlan {
    // Holds program, args and folder in that order. Argv and Folder point into these strings, so
    // nothing may be added after those pointers are taken.
    std::vector<std::string> Strings;
    std::vector<char*> Argv;
    std::string TempFolder;  // "TMPDIR=<its folder>"
    char* Envp[2] = {nullptr, nullptr};
    const char* Folder = nullptr;
    TNetworkIsolation Isolation = TNetworkIsolation::None;
    TSandboxLimits Limits;
};

// None succeeds at once. The user-namespace case unshares both in one call, which can let a
// process without privileges own a network namespace inside its new user namespace.
bool Isolate(TNetworkIsolation isolation) {
    switch (isolation) {
    case TNetworkIsolation::NewNamespace: return unshare(CLONE_NEWNET) == 0;
    case TNetworkIsolation::UserAndNamespace: return unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
    case TNetworkIsolation::None: return true;
    }
    return false;
}

bool Limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    return setrlimit(resource, &limit) == 0;
}

// Points descriptor `target` at `path`. The relative names passed here resolve inside the folder
// because chdir has already run.
bool RedirectTo(int target, const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = dup2(fd, target) == target;  // dup2's copy has no close-on-exec
    close(fd);
    return ok;
}

// In the child: box itself in and become the program. Never returns.
[[noreturn]] void BecomeProgram(const TChildPlan& plan) {
    // The parent also sets this group, so kill(-pid) reaches the program and everything it starts.
    setpgid(0, 0);
    // The death signal comes first, so from here on the child dies with the server. Any failed
    // step ends with kBoxFailed before exec.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || !Isolate(plan.Isolation) ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        _exit(kBoxFailed);
    const TSandboxLimits& l = plan.Limits;
    // With CpuSeconds 30, the soft limit sends SIGXCPU at 30 s and the hard one sends SIGKILL at
    // 31 s. Judge counts both as CpuLimit.
    const rlim_t cpu = static_cast<rlim_t>(l.CpuSeconds);
    bool limited = Limit(RLIMIT_CPU, cpu, cpu + 1) &&
                   Limit(RLIMIT_FSIZE, static_cast<rlim_t>(l.OutputBytes), static_cast<rlim_t>(l.OutputBytes)) &&
                   Limit(RLIMIT_CORE, 0, 0) && Limit(RLIMIT_NOFILE, kMostOpenFiles, kMostOpenFiles);
    // A MemoryBytes of 0 leaves the address space unlimited.
    if (l.MemoryBytes > 0)
        limited = limited && Limit(RLIMIT_AS, static_cast<rlim_t>(l.MemoryBytes), static_cast<rlim_t>(l.MemoryBytes));
    // chdir comes before the redirections, whose relative file names must land in the folder.
    if (!limited || chdir(plan.Folder) != 0) _exit(kBoxFailed);
    if (!RedirectTo(0, "/dev/null", O_RDONLY) || !RedirectTo(1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC) ||
        !RedirectTo(2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC))
        _exit(kBoxFailed);
    // Closes every descriptor from 3 upward, so only the three standard ones reach the program.
    syscall(SYS_close_range, 3U, ~0U, 0U);
    // Signals the server blocks or ignores are the program's own again.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // SIGXCPU and SIGXFSZ are put back to their default actions, so the CPU and output limits end
    // the program with the signals Judge looks for.
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGXCPU, SIGXFSZ}) signal(s, SIG_DFL);
    execve(plan.Argv[0], plan.Argv.data(), const_cast<char**>(plan.Envp));
    _exit(kExecFailed);
}

// Adds user and system time. For example, 1.5 s of user time and 0.25 s of system time give 1.75.
double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// An exit is judged by its status alone. Otherwise the terminating signal decides, and SIGKILL
// counts as the CPU limit only when the measured CPU time reached the limit.
TSandboxResult Judge(int status, const rusage& usage, const TSandboxLimits& limits) {
    TSandboxResult r;
    r.CpuSeconds = CpuSeconds(usage);
    if (WIFEXITED(status)) {
        r.ExitStatus = WEXITSTATUS(status);
        r.End = TSandboxEnd::Exited;
        if (r.ExitStatus == kBoxFailed) {
            r.End = TSandboxEnd::NotStarted;
            r.Error = "the sandbox could not be set up";
        } else if (r.ExitStatus == kExecFailed) {
            r.End = TSandboxEnd::NotStarted;
            r.Error = "the program could not be started";
        }
        return r;
    }
    r.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (r.Signal == SIGXCPU || (r.Signal == SIGKILL && r.CpuSeconds >= limits.CpuSeconds))
        r.End = TSandboxEnd::CpuLimit;
    else if (r.Signal == SIGXFSZ) r.End = TSandboxEnd::OutputLimit;
    else r.End = TSandboxEnd::Signalled;
    return r;
}

}  // namespace

// Each try runs in a child that exits 0 if unshare worked. NewNamespace is tried before
// UserAndNamespace, and the first one granted is returned. A failed fork counts as not granted.
TNetworkIsolation ProbeNetworkIsolation(std::string& why) {
    for (TNetworkIsolation tried : {TNetworkIsolation::NewNamespace, TNetworkIsolation::UserAndNamespace}) {
        const pid_t pid = fork();
        if (pid == 0) _exit(Isolate(tried) ? 0 : 1);
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return tried;
    }
    why = "the kernel grants no network namespace to this user";
    return TNetworkIsolation::None;
}

const char* NetworkIsolationText(TNetworkIsolation isolation) {
    switch (isolation) {
    case TNetworkIsolation::NewNamespace: return "a network namespace of its own";
    case TNetworkIsolation::UserAndNamespace: return "a network namespace of its own, in a user namespace";
    case TNetworkIsolation::None: return "no network namespace";
    }
    return "";
}

TSandboxResult RunSandboxed(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                            const TSandboxLimits& limits, TNetworkIsolation isolation,
                            const std::function<bool()>& stop) {
    TChildPlan plan;
    plan.Strings.push_back(program);
    plan.Strings.insert(plan.Strings.end(), args.begin(), args.end());
    plan.Strings.push_back(folder);
    // With program "p", args {"a"} and folder "f": Strings is {p, a, f}, Argv is {p, a, null}, and
    // Folder points at "f".
    for (size_t i = 0; i + 1 < plan.Strings.size(); ++i) plan.Argv.push_back(plan.Strings[i].data());
    plan.Argv.push_back(nullptr);
    plan.Folder = plan.Strings.back().c_str();
    // Temporary files go into its own folder, and so away with it, even when it is killed.
    std::error_code ec;
    plan.TempFolder = "TMPDIR=" + std::filesystem::absolute(folder, ec).string();
    plan.Envp[0] = plan.TempFolder.data();
    plan.Isolation = isolation;
    plan.Limits = limits;

    const pid_t pid = fork();
    if (pid < 0) {
        TSandboxResult r;
        r.Error = std::string("cannot start a process: ") + std::strerror(errno);
        return r;
    }
    if (pid == 0) BecomeProgram(plan);
    setpgid(pid, pid);  // also here: whichever runs first, the group exists before it is signalled

    // Polls with WNOHANG instead of blocking, so the deadline and `stop` are checked every 2 ms.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.WallSeconds);
    TSandboxEnd forced = TSandboxEnd::Exited;
    while (true) {
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            TSandboxResult r = Judge(status, usage, limits);
            // A program the parent killed ends by SIGKILL, and the forced reason replaces
            // Signalled. An exit, or a limit reached on its own first, is kept.
            if (forced != TSandboxEnd::Exited && r.End == TSandboxEnd::Signalled) r.End = forced;
            return r;
        }
        // EINTR only retries. A result of 0 means the child still runs, and the loop goes on.
        if (done < 0 && errno != EINTR) {
            TSandboxResult r;
            r.Error = std::string("lost the process: ") + std::strerror(errno);
            return r;
        }
        if (forced == TSandboxEnd::Exited) {
            if (Clock::now() >= deadline) forced = TSandboxEnd::WallLimit;
            else if (stop && stop()) forced = TSandboxEnd::Stopped;
            // Kills the group only once, then keeps polling until the child is reaped.
            if (forced != TSandboxEnd::Exited) kill(-pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
