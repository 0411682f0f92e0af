#include "tools/tidewick-scores/ScoreStore.h"

#include <sqlite3.h>

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  note TEXT NOT NULL,"
    "  created INTEGER NOT NULL,"
    "  address TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, created, id);";

std::string Text(const unsigned char* text, int bytes) {
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return Text(text, sqlite3_column_bytes(s, column));
}

// Runs fixed statements (no outside text ever reaches this).
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Reads or records the schema version inside the caller's transaction.
bool CheckSchemaVersion(sqlite3* db, std::string& error) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT MAX(version) FROM schema_version", -1, &s, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const bool row = sqlite3_step(s) == SQLITE_ROW;
    const bool empty = row && sqlite3_column_type(s, 0) == SQLITE_NULL;
    const int version = row ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    if (!row) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (empty) return Exec(db, "INSERT INTO schema_version (version) VALUES (1)", error);
    if (version > TScoreStore::kSchemaVersion) {
        error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                std::to_string(TScoreStore::kSchemaVersion);
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<TScoreStore> TScoreStore::Open(const std::string& path, std::string& error) {
    std::unique_ptr<TScoreStore> store(new TScoreStore());
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = store->db_ != nullptr ? sqlite3_errmsg(store->db_) : "out of memory";
        return nullptr;
    }
    sqlite3* db = store->db_;
    sqlite3_busy_timeout(db, 5000);
    // WAL: readers never wait for the writer; NORMAL sync keeps every commit
    // through a crash of this process (only a power cut may lose the last ones).
    if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return nullptr;
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return nullptr;
    if (!Exec(db, kSchema, error) || !CheckSchemaVersion(db, error)) {
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
        return nullptr;
    }
    if (!Exec(db, "COMMIT", error) || !store->Prepare(error)) return nullptr;
    return store;
}

bool TScoreStore::Prepare(std::string& error) {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&insert_, "INSERT INTO scores (name, score, note, created, address) VALUES (?1, ?2, ?3, ?4, ?5)"},
        {&best_, "SELECT name, score, note, created, address FROM scores ORDER BY score DESC, created, id LIMIT ?1"},
        {&count_, "SELECT COUNT(*) FROM scores"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

TScoreStore::~TScoreStore() {
    for (sqlite3_stmt* s : {insert_, best_, count_}) sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the file
}

bool TScoreStore::Add(const TStoredScore& score, std::string& error) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = insert_;
    sqlite3_bind_text(s, 1, score.Name.data(), static_cast<int>(score.Name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, score.Score);
    sqlite3_bind_text(s, 3, score.Note.data(), static_cast<int>(score.Note.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 4, score.Time);
    sqlite3_bind_text(s, 5, score.Address.data(), static_cast<int>(score.Address.size()), SQLITE_TRANSIENT);
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    if (!done) error = sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return done;
}

std::vector<TStoredScore> TScoreStore::Best(int count) {
    std::lock_guard lock(mutex_);
    std::vector<TStoredScore> scores;
    sqlite3_stmt* s = best_;
    sqlite3_bind_int(s, 1, count);
    while (sqlite3_step(s) == SQLITE_ROW) {
        scores.push_back({ColumnText(s, 0), static_cast<long>(sqlite3_column_int64(s, 1)), ColumnText(s, 2),
                          sqlite3_column_int64(s, 3), ColumnText(s, 4)});
    }
    sqlite3_reset(s);
    return scores;
}

int64_t TScoreStore::Count() {
    std::lock_guard lock(mutex_);
    int64_t n = 0;
    if (sqlite3_step(count_) == SQLITE_ROW) n = sqlite3_column_int64(count_, 0);
    sqlite3_reset(count_);
    return n;
}
