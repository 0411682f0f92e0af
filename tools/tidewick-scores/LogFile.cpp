/*
 * Writes whole log lines to a file or a standard stream, one mutex per log, and formats the time
 * stamp and escaped text that the lines are built from. Open and Reopen share one path: the new
 * file is opened first, then swapped in under the lock. Line falls back to the standard stream
 * until a file is open.
 */
#include "tools/tidewick-scores/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>

TLogFile::TLogFile(std::string path, std::FILE* standard) : path_(std::move(path)), standard_(standard) {}

TLogFile::~TLogFile() {
    // Standard streams are never closed here; only a file this log opened is.
    if (file_ != nullptr && file_ != standard_) std::fclose(file_);
}

bool TLogFile::Open(std::string& error) { return Reopen(error); }

bool TLogFile::Reopen(std::string& error) {
    std::FILE* fresh = standard_;
    if (!path_.empty()) {
        // "a" appends; "e" sets close-on-exec, so spawned programs do not inherit the log.
        fresh = std::fopen(path_.c_str(), "ae");
        if (fresh == nullptr) {
            error = "cannot open " + path_ + ": " + std::strerror(errno);
            return false;
        }
    }
    // The lock is taken only for the swap, so a slow open does not hold up writers. A failed
    // reopen leaves the old file in use.
    std::lock_guard lock(mutex_);
    if (file_ != nullptr && file_ != standard_) std::fclose(file_);
    file_ = fresh;
    return true;
}

void TLogFile::Line(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::FILE* f = file_ != nullptr ? file_ : standard_;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    // Flushing each line keeps lines whole and visible on disk even if the process dies.
    std::fflush(f);
}

std::string LogTime() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string LogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}
