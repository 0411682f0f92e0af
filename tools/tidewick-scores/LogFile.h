#pragma once
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

// A log that takes whole lines from many threads: a file appended to, or
// one of the standard streams. Reopen (on SIGHUP) starts a fresh file after
// the old one was moved away by log rotation.
class TLogFile {
public:
    // An empty `path` writes to `standard` (stdout or stderr).
    TLogFile(std::string path, std::FILE* standard);
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // False with `error` set when the file cannot be opened.
    bool Open(std::string& error);
    bool Reopen(std::string& error);
    // One line; a newline is added.
    void Line(const std::string& text);

private:
    const std::string path_;
    std::FILE* const standard_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

// Outside text made safe for one log line: control characters, quotes and
// backslashes as \xHH (UTF-8 stays readable).
std::string LogText(std::string_view text);

// The current UTC time as "2024-05-01T12:00:00Z".
std::string LogTime();
