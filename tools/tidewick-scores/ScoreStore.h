#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/SqliteUtil.h"

// One stored score; texts are UTF-8.
struct TStoredScore {
    std::string Name;
    long Score = 0;
    std::string Note;
    int64_t Time = 0;  // seconds since 1970, UTC
    std::string Address;
    int64_t Id = 0;  // given by the store
    bool Hidden = false;  // taken off the table by an operator
};

// The scores in an SQLite file (WAL journal, synchronous=FULL, prepared
// statements only). Writes go through one connection: uploads that arrive
// together are committed in one transaction, and each waits until its row is
// on disk. Reads use a connection of their own, so they never wait for a
// writer, ours or an operator's. Safe to use from many threads.
class TScoreStore {
public:
    static constexpr int kSchemaVersion = 2;

    // Opens (or creates) the file; null with `error` set when it cannot or
    // must not be used (see PrepareScoreDatabase).
    static std::unique_ptr<TScoreStore> Open(const std::string& path, std::string& error);
    ~TScoreStore();
    TScoreStore(const TScoreStore&) = delete;
    TScoreStore& operator=(const TScoreStore&) = delete;

    // True when the score is committed to disk.
    bool Add(const TStoredScore& score, std::string& error);
    // The best `count` scores that are shown (not hidden, no banned name),
    // highest first; equal scores in the order they came. Null when the table cannot be read.
    std::optional<std::vector<TStoredScore>> Best(int count, std::string& error);
    // Every score, shown or not, in the order of Best. Null when the table cannot be read.
    std::optional<std::vector<TStoredScore>> All(std::string& error);
    // Null when it cannot be told.
    std::optional<bool> IsBanned(const std::string& name, std::string& error);
    int64_t Count();

    // Operator's changes: false with `error` set when they fail ("no score N" included).
    bool SetHidden(int64_t id, bool hidden, std::string& error);
    bool Ban(const std::string& name, std::string& error);
    // A consistent copy of the whole database in a new file, written through
    // SQLite's backup interface while others go on reading and writing.
    bool Backup(const std::string& file, std::string& error);

private:
    struct Pending;

    TScoreStore() = default;
    bool Prepare(std::string& error);
    void CommitBatch(const std::vector<Pending*>& batch);
    std::optional<std::vector<TStoredScore>> ReadScores(const TStatement& s, int count, std::string& error);

    sqlite3* writer_ = nullptr;
    sqlite3* reader_ = nullptr;
    TStatement insert_, best_, all_, banned_, count_, hide_, ban_;

    std::mutex readMutex_;
    std::mutex writeMutex_;  // the writer connection and the queue below
    std::condition_variable committed_;
    std::vector<Pending*> queue_;
    bool committing_ = false;
};
