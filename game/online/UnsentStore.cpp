/*
 * Keeps the queue of unsent scores in memory and mirrors it to one file. Load replaces the queue
 * with whatever the file parses to. Keep and Forget change the vector in memory first and then
 * rewrite the whole file through Save. An empty queue is saved by deleting the file, so Load reads
 * a missing file as an empty queue.
 */
#include "game/online/UnsentStore.h"

#include <system_error>

#include "platform/DurableFile.h"
#include "platform/GameFiles.h"

namespace {

// Every score with the largest run, and room for their lines.
constexpr std::uintmax_t kMostFileBytes = kMostUnsentScores * (kMostUnsentRunBytes + 512) + 64;

}  // namespace

TUnsentStore::TUnsentStore(std::filesystem::path file) : file_(std::move(file)) {}

// The queue is cleared first, so a missing, oversized or unreadable file leaves an empty queue,
// never the one held before.
void TUnsentStore::Load(std::string& error) {
    scores_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    // With an error_code, file_size returns the largest uintmax_t on failure, so a file whose size
    // cannot be read is also reported as too large.
    if (std::filesystem::file_size(file_, ec) > kMostFileBytes) {
        error = "it is larger than any queue of scores";
        return;
    }
    std::string text;
    if (!platform::ReadWholeFile(file_.string(), text)) {
        error = "it cannot be read";
        return;
    }
    TUnsentRead read = ParseUnsentScores(text);
    scores_ = std::move(read.Scores);
    error = std::move(read.Error);
}

bool TUnsentStore::Holds(const std::string& identity) const {
    for (const TUnsentScore& s : scores_)
        if (s.Identity == identity) return true;
    return false;
}

bool TUnsentStore::Keep(const TUnsentScore& score, std::string& error) {
    scores_ = WithUnsent(std::move(scores_), score);
    return Save(error);
}

bool TUnsentStore::Forget(const std::string& identity, std::string& error) {
    // An identity that is not held needs no write, so the file is left alone and the call
    // succeeds.
    if (!Holds(identity)) return true;
    scores_ = WithoutUnsent(std::move(scores_), identity);
    return Save(error);
}

bool TUnsentStore::Save(std::string& error) {
    std::error_code ec;
    // remove on a file that is already gone returns false without an error, so emptying the queue
    // twice still succeeds.
    if (scores_.empty()) {
        std::filesystem::remove(file_, ec);
        if (ec) error = ec.message();
        return !ec;
    }
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    return platform::SaveFileDurably(file_, FormatUnsentScores(scores_), error);
}
