// A durable save makes its system calls in the one order that survives a
// crash or a power cut at any moment, and a failing call leaves the old file.
#include "platform/DurableFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Passes every call to the system and writes down what it did to which file;
// `failing` names one step ("write", "sync", "close", "rename") that fails instead.
class RecordingCalls : public platform::FileCalls {
public:
    // Each call appends one entry naming the call and the file's base name, in the order the calls
    // were made.
    std::vector<std::string> steps;
    // Empty means no call fails.
    std::string failing;

    int Open(const char* path, int flags, mode_t mode) override {
        // Only a successful open gets a name; a failed one is recorded as "open ?".
        const int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0) names_[fd] = fs::path(path).filename().string();
        steps.push_back("open " + Name(fd));
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        // The step is recorded before the failure is decided, so a failing write still shows up in
        // steps.
        Record("write " + Name(fd));
        return Fails("write") ? -1 : FileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override {
        Record("sync " + Name(fd));
        return Fails("sync") ? -1 : FileCalls::Sync(fd);
    }
    int Close(int fd) override {
        steps.push_back("close " + Name(fd));
        // The real close always runs, so a close reported as failing still releases the descriptor
        // and the temporary file can be removed.
        const int result = FileCalls::Close(fd);
        return Fails("close") ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        steps.push_back("rename " + fs::path(from).filename().string() + " " + fs::path(to).filename().string());
        // A failing rename never touches the files, so the target keeps its old content.
        return Fails("rename") ? -1 : FileCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        steps.push_back("unlink " + fs::path(path).filename().string());
        // Unlink never fails here, so the cleanup after a failure always goes through the real
        // call.
        return FileCalls::Unlink(path);
    }

private:
    std::string Name(int fd) const {
        const auto it = names_.find(fd);
        return it == names_.end() ? "?" : it->second;
    }
    // Consecutive writes of one file are one step.
    void Record(const std::string& step) {
        // Collapsing runs of the same step keeps the expected list the same however many chunks
        // the save writes in.
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    bool Fails(const std::string& step) {
        if (failing != step) return false;
        // EIO gives the save a system error to report.
        errno = EIO;
        return true;
    }
    std::map<int, std::string> names_;
};

class DurableFile : public ::testing::Test {
protected:
    // Each test gets its own folder named after it, cleared first in case an earlier run left it
    // behind; the file sits in a saves subfolder, so the folder's own sync shows up as "open
    // saves".
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tidewick-durable-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "saves");
        file_ = folder_ / "saves" / "Config.cfg";
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Reads the whole file as bytes; a missing file reads as empty.
    std::string Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    fs::path folder_, file_;
};

TEST_F(DurableFile, WritesFlushesRenamesThenFlushesTheFolder) {
    RecordingCalls calls;
    std::string error;
    ASSERT_TRUE(platform::SaveFileDurably(file_, "new settings", error, calls)) << error;
    // The new bytes go to a .tmp sibling that is synced and closed before the rename replaces the
    // target, and the folder is synced afterwards so that the rename itself reaches the disk.
    EXPECT_EQ(calls.steps,
              (std::vector<std::string>{"open Config.cfg.tmp", "write Config.cfg.tmp", "sync Config.cfg.tmp",
                                        "close Config.cfg.tmp", "rename Config.cfg.tmp Config.cfg", "open saves",
                                        "sync saves", "close saves"}));
    EXPECT_EQ(Read(), "new settings");
    EXPECT_FALSE(fs::exists(platform::DurableTempPath(file_)));
}

TEST_F(DurableFile, AFailingStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    for (const char* step : {"write", "sync", "close", "rename"}) {
        SCOPED_TRACE(step);
        // Every step starts from a fresh old file, because the previous round must have left it
        // unchanged.
        std::ofstream(file_, std::ios::binary) << "old settings";
        RecordingCalls calls;
        calls.failing = step;
        std::string error;
        EXPECT_FALSE(platform::SaveFileDurably(file_, "new settings", error, calls));
        // The error must name the file being saved.
        EXPECT_NE(error.find("Config.cfg"), std::string::npos) << error;
        EXPECT_EQ(Read(), "old settings");
        EXPECT_FALSE(fs::exists(platform::DurableTempPath(file_)));
    }
}

TEST_F(DurableFile, AMissingFolderIsReported) {
    std::string error;
    // This uses the overload without a FileCalls argument, so the real system calls run; creating
    // the file fails because its folder does not exist.
    EXPECT_FALSE(platform::SaveFileDurably(folder_ / "missing" / "Config.cfg", "x", error));
    EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;
}

}  // namespace
