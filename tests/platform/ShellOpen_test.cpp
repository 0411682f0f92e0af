// Opening with the desktop: xdg-open is started detached, never waited for.
#include "platform/ShellOpen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/DetachedProcess.h"
#include "platform/Headless.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file byte for byte, with nothing added or trimmed, so the argument can be
// compared exactly with what was passed.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls every 5 ms for up to 20 s. The last exists() check is returned, so a file that appears
// right at the deadline still counts.
bool WaitFor(const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return fs::exists(file);
}

// A stand-in xdg-open first on PATH: it notes its argument and its parent, then
// stays until the test lets it go (or 15 seconds pass), as a browser started
// in the foreground would.
class FakeDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the folder name keeps runs that happen at the same time from sharing
        // the script or its notes.
        folder_ = fs::temp_directory_path() / ("tidewick-open-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        const fs::path script = folder_ / "xdg-open";
        // Each note is written to a .tmp name and then moved into place. Once the final name
        // exists, its content is complete, so a WaitFor on it never reads a half-written file.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s' \"$1\" > \""
                              << (folder_ / "argument.tmp").string()
                              << "\"\n"
                                 "mv \""
                              << (folder_ / "argument.tmp").string() << "\" \"" << (folder_ / "argument").string()
                              << "\"\n"
                                 "echo $PPID > \""
                              << (folder_ / "parent.tmp").string()
                              << "\"\n"
                                 "mv \""
                              << (folder_ / "parent.tmp").string() << "\" \"" << (folder_ / "parent").string()
                              << "\"\n"
                                 "i=0\n"
                                 "while [ ! -e \""
                              << (folder_ / "release").string()
                              << "\" ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done\n"
                                 "touch \""
                              << (folder_ / "done").string() << "\"\n";
        // owner_all makes the script executable. Without it, the lookup on PATH could not start
        // it.
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
        // Headless mode records opens instead of starting anything, as the last test shows. It is
        // turned off here so ShellOpen really runs the script, and it is restored in TearDown.
        wasHeadless_ = platform::IsHeadless();
        platform::SetHeadless(false);
    }
    void TearDown() override {
        // The release file comes first so the script leaves its loop. The wait for done only
        // happens once the script has started, which the parent note shows. This keeps the folder
        // from being removed while the script still writes into it.
        std::ofstream(folder_ / "release").flush();
        if (fs::exists(folder_ / "parent")) WaitFor(folder_ / "done");
        platform::SetHeadless(wasHeadless_);
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
    std::string oldPath_;
    bool wasHeadless_ = true;
};

TEST_F(FakeDesktop, OpeningReturnsAtOnceAndLeavesNoChildBehind) {
    // The space, ? and & check that the address arrives as a single argument, with no shell
    // splitting or quoting applied.
    const std::string address = "https://example.org/a page?x=1&y=2";
    ASSERT_TRUE(platform::ShellOpen(address));
    // Still running: the game did not wait for it.
    EXPECT_FALSE(fs::exists(folder_ / "done"));
    ASSERT_TRUE(WaitFor(folder_ / "argument"));
    EXPECT_EQ(Slurp(folder_ / "argument"), address);  // one argument, untouched
    ASSERT_TRUE(WaitFor(folder_ / "parent"));
    // The script's parent is not this process, so the program was not started as a direct child of
    // the test.
    EXPECT_NE(std::stoi(Slurp(folder_ / "parent")), static_cast<int>(getpid()));  // not our child
    std::ofstream(folder_ / "release").flush();
    ASSERT_TRUE(WaitFor(folder_ / "done"));
    // No child of ours is left, running or as a zombie.
    int status = 0;
    errno = 0;
    // With WNOHANG, waitpid(-1) gives 0 for a child that is still running and a pid for a zombie.
    // Only -1 with ECHILD means there are no children at all.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(FakeDesktop, AMissingProgramIsReportedNotStarted) {
    setenv("PATH", "/nonexistent-folder", 1);
    EXPECT_FALSE(platform::ShellOpen("https://example.org/"));
    EXPECT_EQ(platform::FindProgram("xdg-open"), "");
    // An empty argument list has no program to run, so the start is refused.
    EXPECT_FALSE(platform::SpawnDetached({}));
    // An empty or relative PATH entry (the working folder) is never searched.
    const fs::path previous = fs::current_path();
    // The working folder holds an executable xdg-open. If an empty, "." or relative PATH entry
    // were searched, it would be found.
    fs::current_path(folder_);
    setenv("PATH", ":.:nonexistent-folder", 1);
    EXPECT_EQ(platform::FindProgram("xdg-open"), "");
    fs::current_path(previous);
}

// The outcome of a watched start, waited for (Running after 10 s).
platform::SpawnOutcome Settled(platform::SpawnWatch& watch) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    platform::SpawnOutcome outcome = watch.Outcome();
    while (outcome == platform::SpawnOutcome::Running && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        outcome = watch.Outcome();
    }
    return outcome;
}

TEST(SpawnWatch, TellsWhetherAProgramGaveUpWithoutWaitingForIt) {
    using platform::SpawnOutcome;
    struct Case {
        std::vector<std::string> argv;
        SpawnOutcome outcome;
    };
    const Case cases[] = {
        {{"true"}, SpawnOutcome::Succeeded},
        {{"false"}, SpawnOutcome::Failed},
        {{"sh", "-c", "exit 3"}, SpawnOutcome::Failed},  // xdg-open: no program for it
        {{"sh", "-c", "kill -9 $$"}, SpawnOutcome::Failed},  // killed
        {{"sh", "-c", "sleep 3"}, SpawnOutcome::Succeeded},  // still running when the watch ends: a browser
        {{"tidewick-no-such-program"}, SpawnOutcome::Failed},
        {{}, SpawnOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.empty() ? std::string("(nothing)") : c.argv.back());
        const auto start = std::chrono::steady_clock::now();
        platform::SpawnWatch watch = platform::SpawnWatched(c.argv, 300);
        // sleep 3 is included here too, so the start returns long before its program ends.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the start waited";
        EXPECT_EQ(Settled(watch), c.outcome);
        EXPECT_EQ(watch.Outcome(), c.outcome) << "the outcome stays";
    }
    // Nothing of ours is left to collect.
    int status = 0;
    errno = 0;
    // This also covers the sleep 3 case, which may still be running, so none of the watched
    // programs are left as children of this process.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(SpawnWatch, HeadlessRequestsAreRecordedAndFailOnlyWhenTestsSaySo) {
    const bool wasHeadless = platform::IsHeadless();
    platform::SetHeadless(true);
    platform::ClearRecordedShellOpens();
    // While headless, the address is only recorded and reported as Succeeded at once.
    platform::SpawnWatch opened = platform::ShellOpenWatched("https://example.org/");
    EXPECT_EQ(opened.Outcome(), platform::SpawnOutcome::Succeeded);
    platform::SetRecordedOpensFail(true);
    platform::SpawnWatch refused = platform::ShellOpenWatched("https://example.org/b");
    // The fail switch is cleared before any expectation is checked, so a failed check cannot leave
    // it set for later tests.
    platform::SetRecordedOpensFail(false);
    EXPECT_EQ(refused.Outcome(), platform::SpawnOutcome::Failed);
    // Both addresses are recorded in order, including the refused one.
    EXPECT_EQ(platform::RecordedShellOpens(),
              (std::vector<std::string>{"https://example.org/", "https://example.org/b"}));
    platform::ClearRecordedShellOpens();
    platform::SetHeadless(wasHeadless);
}

}  // namespace
