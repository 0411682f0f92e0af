#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One stored score; texts are UTF-8.
struct TStoredScore {
    std::string Name;
    long Score = 0;
    std::string Note;
    int64_t Time = 0;  // seconds since 1970, UTC
    std::string Address;
};

// The scores in an SQLite file: WAL journal, prepared statements only, and a
// schema version table so a later server can tell what it opens. One
// connection, shared by all threads under a lock.
class TScoreStore {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens (or creates) the file; null with `error` set when it cannot.
    static std::unique_ptr<TScoreStore> Open(const std::string& path, std::string& error);
    ~TScoreStore();
    TScoreStore(const TScoreStore&) = delete;
    TScoreStore& operator=(const TScoreStore&) = delete;

    bool Add(const TStoredScore& score, std::string& error);
    // The best `count` scores, highest first; equal scores in the order they came.
    std::vector<TStoredScore> Best(int count);
    int64_t Count();

private:
    TScoreStore() = default;
    bool Prepare(std::string& error);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* best_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
};
