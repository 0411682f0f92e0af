#pragma once
#include <functional>
#include <string>
#include <vector>

// One program run boxed in: a process of its own (and a process group, so
// that nothing it starts outlives it), a processor-time, a memory and an
// output limit, a wall-clock limit, no network (a new network namespace when
// the kernel grants one, else none at all is used), no new privileges, an
// environment holding only TMPDIR, which names its folder (what it makes
// there goes with the folder, even when it is killed), standard input from
// /dev/null, its output into files of its folder, and no other open file.
struct TSandboxLimits {
    int CpuSeconds = 30;
    int WallSeconds = 65;
    long MemoryBytes = 512L << 20;  // 0: no limit
    long OutputBytes = 256L << 10;  // the largest file it may write
};

enum class TSandboxEnd {
    Exited,  // ExitStatus says how
    Signalled,  // killed by Signal (a crash, or out of memory)
    CpuLimit,  // used up its processor time
    WallLimit,  // ran too long by the clock
    OutputLimit,  // wrote a file past the output limit
    Stopped,  // the caller asked it to stop
    NotStarted,  // Error says why
};

struct TSandboxResult {
    TSandboxEnd End = TSandboxEnd::NotStarted;
    int ExitStatus = -1;
    int Signal = 0;
    double CpuSeconds = 0;
    std::string Error;
};

// How the sandbox keeps a program off the network.
enum class TNetworkIsolation {
    NewNamespace,  // a network namespace of its own: only an unconfigured loopback
    UserAndNamespace,  // the same, inside a user namespace (for a server without privileges)
    None,  // the kernel grants neither
};

// Finds out once, in a child process, what this kernel grants; `why` tells
// why nothing was granted.
TNetworkIsolation ProbeNetworkIsolation(std::string& why);
const char* NetworkIsolationText(TNetworkIsolation isolation);

// Runs `program` with `args` in `folder` (its working folder, which gets
// "stdout.txt" and "stderr.txt") and waits for it; `stop` is asked now and
// then whether to give up (the caller is stopping).
TSandboxResult RunSandboxed(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                            const TSandboxLimits& limits, TNetworkIsolation isolation,
                            const std::function<bool()>& stop);
