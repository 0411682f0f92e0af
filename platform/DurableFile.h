#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The system calls a durable save makes, behind one seam so that a test can
// record their order (or make one fail) without a real power cut.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

// The calls the program makes: straight to the system.
FileCalls& SystemFileCalls();

// Replaces `path` with `bytes` so that after a crash or a power cut the file is
// either the old one or the new one, never a mix: the bytes go to "<path>.tmp",
// which is flushed to the disk, renamed over `path`, and the folder is flushed
// so that the rename stays. False with a reason in `error` (a full disk, say);
// then `path` is untouched and no temporary file is left.
bool SaveFileDurably(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     FileCalls& calls = SystemFileCalls());

// The temporary file SaveFileDurably writes before the rename.
std::filesystem::path DurableTempPath(const std::filesystem::path& path);

// Writes `bytes` to `path` (created, or emptied first) and has the system put
// them on the disk before it returns, so that a rename that follows can never
// reach the disk ahead of the data. False with a reason in `error`; what was
// written of the file stays for the caller to remove.
bool WriteFileToDisk(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     FileCalls& calls = SystemFileCalls());

// Has the system put a folder's entries on the disk: a file renamed inside it
// stays renamed after a power cut.
bool FlushFolder(const std::filesystem::path& folder, std::string& error, FileCalls& calls = SystemFileCalls());

}  // namespace platform
