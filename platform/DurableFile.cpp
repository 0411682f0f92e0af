#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the result: a delayed write error shows up here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

bool WriteFileToDisk(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) return Fail(error, "Cannot create", path);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(error, "Cannot write", path);
        written += static_cast<size_t>(n);
    }
    if (::fsync(file.Get()) != 0) return Fail(error, "Cannot write", path);
    if (!file.Close()) return Fail(error, "Cannot write", path);
    return true;
}

bool FlushFolder(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    FileDescriptor dir(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return Fail(error, "Cannot open", name);
    // Some file systems cannot flush a folder; the rename itself has happened.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != EROFS) return Fail(error, "Cannot flush", name);
    return true;
}

} // namespace platform
