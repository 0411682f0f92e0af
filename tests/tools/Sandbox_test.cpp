// The box a verification runs in: its limits, no network, nothing inherited.
#include "tools/tidewick-scores/Sandbox.h"
#include "tools/tidewick-scores/VerifierWorker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder in the temp directory, named by process id and test name so that
// concurrent test processes never share one. Leftovers from an earlier crashed run are removed
// before the folder is made again. The limits start small (1 CPU second, 2 wall seconds, 64 KiB of
// output), and single tests raise them where a check needs room.
class Sandbox : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tidewick-sandbox-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        limits.CpuSeconds = 1;
        limits.WallSeconds = 2;
        limits.OutputBytes = 64 * 1024;
        // The probe's text in `why` is only used when no isolation is available: the network check
        // then logs it instead of failing.
        isolation = ProbeNetworkIsolation(why);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Runs the script under /bin/sh -c inside the test folder with the current limits. The Stop
    // test shows that `stop` is asked repeatedly while the program runs and ends it once it
    // returns true; the default empty function never stops a run.
    TSandboxResult Shell(const std::string& script, const std::function<bool()>& stop = {}) {
        return RunSandboxed("/bin/sh", {"-c", script}, folder.string(), limits, isolation, stop);
    }
    // The sandbox leaves the program's streams in stdout.txt and stderr.txt of the folder, so
    // tests read results from files. A file that is missing reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(folder / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path folder;
    TSandboxLimits limits;
    TNetworkIsolation isolation = TNetworkIsolation::None;
    std::string why;
};

TEST_F(Sandbox, EachLimitEndsTheProgramAndIsNamed) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // A busy machine may give the loop a small share of a core: the clock waits long enough.
    limits.WallSeconds = 30;
    const TSandboxResult cpu = Shell("while :; do :; done");
    EXPECT_EQ(cpu.End, TSandboxEnd::CpuLimit);
    // Reporting at least 0.9 of the 1-second CPU limit shows the run ended on CPU time rather than
    // on the 30-second wall clock.
    EXPECT_GE(cpu.CpuSeconds, 0.9);
    // Back to 2 seconds so that `sleep 30`, which uses no CPU, can only be ended by the wall
    // clock.
    limits.WallSeconds = 2;
    const TSandboxResult wall = Shell("sleep 30");
    EXPECT_EQ(wall.End, TSandboxEnd::WallLimit);
    // The redirect writes to a file, so the file-size limit (65536 bytes, as the later limits
    // check shows) cuts head off, not the output limit on the sandbox's own stream.
    const TSandboxResult output = Shell("head -c 1000000 /dev/zero > big");
    EXPECT_EQ(output.End, TSandboxEnd::Exited);  // the shell's child was stopped, the shell itself goes on
    EXPECT_LE(fs::file_size(folder / "big"), static_cast<uintmax_t>(limits.OutputBytes));
    // With exec, head replaces the shell and writes straight to the sandboxed process's stdout, so
    // this run ends with OutputLimit.
    const TSandboxResult ownOutput = Shell("exec head -c 1000000 /dev/zero");
    EXPECT_EQ(ownOutput.End, TSandboxEnd::OutputLimit);
    // 32 << 20 is 33,554,432 bytes, far below the 100,000,000-byte string the script tries to
    // build.
    limits.MemoryBytes = 32L << 20;
    Shell("x=$(head -c 100000000 /dev/zero | tr '\\0' a); echo ${#x}");
    EXPECT_NE(Read("stdout.txt"), "100000000\n");  // 100 MB do not fit in 32
    // Bounds the whole test: the CPU run alone may use most of its 30-second wall allowance on a
    // busy machine, and each later run is held to 2 seconds.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(40));
}

TEST_F(Sandbox, ExitStatusSignalsAndStopComeBack) {
    const TSandboxResult exited = Shell("echo out; echo err >&2; exit 3");
    EXPECT_EQ(exited.End, TSandboxEnd::Exited);
    EXPECT_EQ(exited.ExitStatus, 3);
    EXPECT_EQ(Read("stdout.txt"), "out\n");
    EXPECT_EQ(Read("stderr.txt"), "err\n");
    // $$ is the shell's own id, so the shell kills itself and the result carries the signal
    // number.
    const TSandboxResult killed = Shell("kill -SEGV $$");
    EXPECT_EQ(killed.End, TSandboxEnd::Signalled);
    EXPECT_EQ(killed.Signal, SIGSEGV);
    int asked = 0;
    // The callback counts its calls and asks to stop from the eleventh one on, long before the
    // 30-second sleep would end.
    const TSandboxResult stopped = Shell("sleep 30", [&] { return ++asked > 10; });
    EXPECT_EQ(stopped.End, TSandboxEnd::Stopped);
    const TSandboxResult missing =
        RunSandboxed((folder / "no-such-program").string(), {}, folder.string(), limits, isolation, {});
    EXPECT_EQ(missing.End, TSandboxEnd::NotStarted);
}

TEST_F(Sandbox, OnlyItsTempFolderNoNetworkNoInheritedFilesNoNewPrivileges) {
    // A file the server has open (its database, say) without close-on-exec.
    const int open = ::open("/dev/null", O_RDONLY);
    // dup2 never sets close-on-exec on the new descriptor, so 77 is inherited by any child unless
    // the sandbox closes it.
    ASSERT_EQ(dup2(open, 77), 77);
    ::close(open);
    // Each check writes to its own file in the box folder; $$ names the sandboxed shell, so every
    // /proc read is of that process. tail -n +3 skips the two header lines of /proc/net/dev.
    const TSandboxResult r = Shell("tr '\\0' '\\n' < /proc/$$/environ > environment; "
                                   "tail -n +3 /proc/net/dev | cut -d: -f1 | tr -d ' ' > interfaces; "
                                   "ls /proc/$$/fd > files; "
                                   "grep -E 'NoNewPrivs' /proc/$$/status > privileges; "
                                   "grep -E 'Max cpu time|Max file size' /proc/$$/limits > limits; "
                                   "pwd > folder");
    ::close(77);
    ASSERT_EQ(r.End, TSandboxEnd::Exited) << r.Error;
    // Nothing of the server's environment; temporary files only inside its folder.
    EXPECT_EQ(Read("environment"), "TMPDIR=" + fs::absolute(folder).string() + "\n");
    if (isolation != TNetworkIsolation::None) EXPECT_EQ(Read("interfaces"), "lo\n");
    else GTEST_LOG_(WARNING) << "no network namespace here: " << why;
    EXPECT_EQ(Read("files").find("77"), std::string::npos) << Read("files");
    // ls sorts the descriptor list, so a list starting "0\n1\n" shows that stdin and stdout are
    // open.
    EXPECT_EQ(Read("files").substr(0, 4), "0\n1\n");
    EXPECT_NE(Read("privileges").find("NoNewPrivs:\t1"), std::string::npos);
    // The soft CPU limit is CpuSeconds (1) with a hard limit of 2 above it.
    EXPECT_NE(Read("limits").find("Max cpu time              1                    2"), std::string::npos)
        << Read("limits");
    // Both file-size limits equal OutputBytes, 64 × 1024 = 65536.
    EXPECT_NE(Read("limits").find("Max file size             65536                65536"), std::string::npos);
    // The script runs without the test's PWD, so pwd prints the resolved path; the expectation
    // resolves symlinks in the temp path the same way.
    EXPECT_EQ(Read("folder"), fs::weakly_canonical(folder).string() + "\n");
}

// What a replay sees of the server: the game's data without the server's
// settings, its run, the arguments of a verification; nothing is left
// behind, its temporary files neither.
TEST_F(Sandbox, AReplaysFolderHoldsTheGamesDataNotTheServersSettings) {
    // The fake game writes what it sees to an absolute path in the test folder, outside the
    // replay's own folder, so the record survives the replay folder's removal.
    const fs::path seen = folder / "seen.txt";
    const fs::path game = folder / "fake-game";
    std::ofstream(game)
        << "#!/bin/sh\n"
           "{ echo \"$*\"; ls Data; cat run.run; pwd; mktemp -d; } > '"
        << seen.string()
        << "'\n"
           "printf '{\"ticks\":5,\"level\":1,\"score\":30,\"player\":\"Ann\",\"verdict\":\"complete\"}' > "
           "report.json\n";
    // owner_all sets the execute bit so the sandbox can start the script.
    fs::permissions(game, fs::perms::owner_all);
    fs::create_directories(folder / "game" / "Data");
    // Each file holds its own name; only the two data1 files are expected in the replay's Data
    // folder, and server.ini is left out.
    for (const char* name : {"data1.zil", "data1.vdata", "server.ini"})
        std::ofstream(folder / "game" / "Data" / name) << name;
    TVerifierOptions options;
    options.Game = game.string();
    options.GameData = (folder / "game").string();
    options.WorkFolder = (folder / "work").string();
    options.Limits = limits;
    fs::create_directories(options.WorkFolder);
    const std::string run = "run game \"0.1\"\nrun end 5 score 30 level 1\n";
    std::string failure;
    const std::optional<TVerifyResult> result =
        VerifyJob(TVerifyJob{1, 1, "Ann", 30, run}, options, isolation, {}, failure);
    ASSERT_TRUE(result) << failure;
    EXPECT_EQ(result->Status, kVerified) << result->Reason;
    EXPECT_EQ(result->RunTicks, 5);
    const std::string text = Read("seen.txt");
    // The first line echoes the game's arguments: the run and report files are named relative to
    // the replay folder.
    EXPECT_EQ(text.substr(0, text.find('\n')), "--verify run.run --report report.json");
    // ls sorts its output, so the two data files appear in this order.
    EXPECT_NE(text.find("data1.vdata\ndata1.zil\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("server.ini"), std::string::npos) << text;
    EXPECT_NE(text.find(run), std::string::npos);
    const std::string box = (fs::path(options.WorkFolder) / "tidewick-replay-").string();
    const size_t boxAt = text.find(box);
    ASSERT_NE(boxAt, std::string::npos) << text;
    // seen.txt holds the arguments, the Data listing, the run, pwd and then the mktemp folder.
    // boxAt finds the pwd line, and everything after that line begins with the mktemp output.
    const std::string temporary = text.substr(text.find('\n', boxAt) + 1);
    // rfind(x, 0) == 0 is a starts-with check: the temporary folder lies inside the replay folder,
    // for example pwd plus "/tmp.abc123".
    EXPECT_EQ(temporary.rfind(text.substr(boxAt, text.find('\n', boxAt) - boxAt) + "/tmp.", 0), 0u) << text;
    EXPECT_TRUE(fs::is_empty(options.WorkFolder));  // the replay's folder is gone, and its temporary files with it
}

}  // namespace
