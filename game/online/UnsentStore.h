#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/online/UnsentScores.h"

// The unsent scores' file as the game keeps it: read once, written at every
// change (durably: the old file or the new one after a crash, never a mix).
// Failures come back as results with the reason; the game decides what the
// player sees. Used on the window's thread only.
class TUnsentStore {
public:
    explicit TUnsentStore(std::filesystem::path file);

    // Reads the file; a missing one is an empty queue. The scores read before
    // a fault are kept, and `error` says what was wrong (empty when nothing).
    void Load(std::string& error);

    const std::vector<TUnsentScore>& Scores() const { return scores_; }
    size_t Count() const { return scores_.size(); }
    bool Holds(const std::string& identity) const;

    // False with `error` set when the file could not be written; the queue in
    // memory changes all the same, so the score is still sent this session.
    bool Keep(const TUnsentScore& score, std::string& error);
    bool Forget(const std::string& identity, std::string& error);

    const std::filesystem::path& File() const { return file_; }

private:
    bool Save(std::string& error);

    std::filesystem::path file_;
    std::vector<TUnsentScore> scores_;
};
