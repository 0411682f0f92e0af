#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

bool Fail(std::string& error, const std::string& what, const std::filesystem::path& path) {
    error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
}

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    FileDescriptor(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) calls_.Close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the result: a delayed write error shows up here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.Close(fd) == 0;
    }

private:
    FileCalls& calls_;
    int fd_;
};

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileCalls::Unlink(const char* path) { return ::unlink(path); }

FileCalls& SystemFileCalls() {
    static FileCalls calls;
    return calls;
}

std::filesystem::path DurableTempPath(const std::filesystem::path& path) { return path.string() + ".tmp"; }

bool WriteFileToDisk(const std::filesystem::path& path, std::string_view bytes, std::string& error, FileCalls& calls) {
    FileDescriptor file(calls, calls.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) return Fail(error, "Cannot create", path);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = calls.Write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(error, "Cannot write", path);
        written += static_cast<size_t>(n);
    }
    if (calls.Sync(file.Get()) != 0) return Fail(error, "Cannot write", path);
    if (!file.Close()) return Fail(error, "Cannot write", path);
    return true;
}

bool FlushFolder(const std::filesystem::path& folder, std::string& error, FileCalls& calls) {
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    FileDescriptor dir(calls, calls.Open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.Get() < 0) return Fail(error, "Cannot open", name);
    // Some file systems cannot flush a folder; the rename itself has happened.
    if (calls.Sync(dir.Get()) != 0 && errno != EINVAL && errno != EROFS) return Fail(error, "Cannot flush", name);
    return true;
}

bool SaveFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string& error, FileCalls& calls) {
    const std::filesystem::path temp = DurableTempPath(path);
    if (!WriteFileToDisk(temp, bytes, error, calls)) {
        // A full disk leaves part of a file: never keep it for the rename.
        calls.Unlink(temp.c_str());
        return false;
    }
    if (calls.Rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "Cannot replace", path);
        calls.Unlink(temp.c_str());
        return false;
    }
    // The file has already been replaced, so a folder that cannot be flushed
    // is not reported as a failed save.
    std::string ignored;
    FlushFolder(path.parent_path(), ignored, calls);
    return true;
}

}  // namespace platform
