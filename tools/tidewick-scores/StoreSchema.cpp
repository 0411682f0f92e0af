/*
 * Checks a score database and brings its schema up to kStoreSchemaVersion. PrepareScoreDatabase
 * refuses read-only files and files holding foreign objects. It then switches to write-ahead
 * logging with full sync and runs UpdateSchema inside one immediate write transaction.
 * UpdateSchema applies the column changes that the file's recorded version still lacks, runs
 * kSchema to create anything missing and rewrites the version row. OneText reads the single values
 * these checks need.
 */
#include "tools/tidewick-scores/StoreSchema.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "tools/tidewick-scores/SqliteUtil.h"

namespace {

// Every statement uses IF NOT EXISTS, so the same text builds a fresh file and completes an
// upgraded one with any tables and indexes it lacks.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS scores ("
                                "  id INTEGER PRIMARY KEY,"
                                "  name TEXT NOT NULL,"
                                "  score INTEGER NOT NULL,"
                                "  note TEXT NOT NULL,"
                                "  created INTEGER NOT NULL,"
                                "  address TEXT NOT NULL,"
                                "  hidden INTEGER NOT NULL DEFAULT 0,"
                                "  token TEXT,"
                                "  status TEXT NOT NULL DEFAULT 'unverified',"
                                "  reason TEXT NOT NULL DEFAULT '',"
                                "  run_ticks INTEGER,"
                                "  identity TEXT,"
                                "  token_time INTEGER);"
                                "CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, created, id);"
                                "CREATE INDEX IF NOT EXISTS scores_token ON scores (token);"
                                "CREATE UNIQUE INDEX IF NOT EXISTS scores_identity ON scores (identity);"
                                "CREATE TABLE IF NOT EXISTS banned_names (name TEXT PRIMARY KEY COLLATE NOCASE);"
                                "CREATE TABLE IF NOT EXISTS runs ("
                                "  score_id INTEGER PRIMARY KEY REFERENCES scores (id),"
                                "  run TEXT NOT NULL,"
                                "  game TEXT NOT NULL,"
                                "  received INTEGER NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS verify_queue ("
                                "  score_id INTEGER PRIMARY KEY REFERENCES scores (id),"
                                "  queued INTEGER NOT NULL,"
                                "  worker INTEGER,"
                                "  claimed INTEGER,"
                                "  attempts INTEGER NOT NULL DEFAULT 0);";

// Version 1 had neither hidden scores nor banned names.
constexpr const char* kFromVersion1 = "ALTER TABLE scores ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;";
// Version 2 kept no runs: its scores stay unverified.
constexpr const char* kFromVersion2 = "ALTER TABLE scores ADD COLUMN token TEXT;"
                                      "ALTER TABLE scores ADD COLUMN status TEXT NOT NULL DEFAULT 'unverified';"
                                      "ALTER TABLE scores ADD COLUMN reason TEXT NOT NULL DEFAULT '';"
                                      "ALTER TABLE scores ADD COLUMN run_ticks INTEGER;";
// Version 3 knew no score's identity: its scores have none, and a score sent
// again stored twice. `token_time`: when a score sent again took a new token
// for its run (the run follows that token, not the first upload's).
constexpr const char* kFromVersion3 = "ALTER TABLE scores ADD COLUMN identity TEXT;"
                                      "ALTER TABLE scores ADD COLUMN token_time INTEGER;";

// Every object the schema above makes; anything else means the file belongs
// to another program.
const std::set<std::pair<std::string, std::string>> kOwnObjects = {
    {"table", "schema_version"},  {"table", "scores"},       {"index", "scores_best"}, {"index", "scores_token"},
    {"index", "scores_identity"}, {"table", "banned_names"}, {"table", "runs"},        {"table", "verify_queue"}};

// Returns the first column of the first row. On any failure it returns empty with `error` set, so
// callers detect failure through `error`, which must therefore be empty on entry.
std::string OneText(sqlite3* db, const char* sql, std::string& error) {
    TStatement s;
    if (!s.Prepare(db, sql, error)) return {};
    if (sqlite3_step(s.get()) != SQLITE_ROW) {
        error = SqliteError(db);
        return {};
    }
    return ColumnText(s.get(), 0);
}

bool HoldsOnlyOurTables(sqlite3* db, std::string& error) {
    TStatement s;
    // The underscore is a LIKE wildcard, so it is escaped. SQLite's own objects, such as the
    // sqlite_autoindex_banned_names_1 index made for banned_names' primary key, are skipped, but a
    // table named "sqliteX" would not be.
    if (!s.Prepare(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", error))
        return false;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(s.get(), 0), name = ColumnText(s.get(), 1);
        if (!kOwnObjects.count({type, name})) {
            error =
                "it holds a " + type + " \"" + name + "\" that is not the score server's (another program's database?)";
            return false;
        }
    }
    // The loop stops at the first result that is not a row; only SQLITE_DONE means every object
    // was checked.
    if (rc != SQLITE_DONE) error = SqliteError(db);
    return rc == SQLITE_DONE;
}

// Inside the caller's write transaction: creates, checks or brings up the
// schema, and writes its version (which proves the file takes writes).
bool UpdateSchema(sqlite3* db, std::string& error) {
    // A file with no objects at all counts as fresh and skips the version checks.
    const bool fresh = OneText(db, "SELECT COUNT(*) FROM sqlite_schema", error) == "0";
    if (!error.empty()) return false;
    int version = kStoreSchemaVersion;
    if (!fresh) {
        const std::string text =
            OneText(db, "SELECT COALESCE(CAST(MAX(version) AS INTEGER), 0) FROM schema_version", error);
        if (!error.empty()) return false;
        version = std::atoi(text.c_str());
        if (version > kStoreSchemaVersion) {
            error = "the database has schema version " + text + ", newer than this server's " +
                    std::to_string(kStoreSchemaVersion);
            return false;
        }
        if (version < 1) {
            error = "the database has an unknown schema version " + text;
            return false;
        }
        // The steps cascade: a version 1 file runs all three, a version 3 file only the last, and
        // a version 4 file none. They must run before kSchema, because CREATE TABLE IF NOT EXISTS
        // leaves an existing scores table as it is, and the indexes on token and identity need
        // those columns.
        if (version == 1 && !ExecSql(db, kFromVersion1, error)) return false;
        if (version <= 2 && !ExecSql(db, kFromVersion2, error)) return false;
        if (version <= 3 && !ExecSql(db, kFromVersion3, error)) return false;
    }
    if (!ExecSql(db, kSchema, error)) return false;
    // The table is emptied before the insert, so it ends with exactly one row.
    const std::string record = "DELETE FROM schema_version; INSERT INTO schema_version (version) VALUES (" +
                               std::to_string(kStoreSchemaVersion) + ");";
    return ExecSql(db, record.c_str(), error);
}

}  // namespace

bool PrepareScoreDatabase(sqlite3* db, std::string& error) {
    // sqlite3_db_readonly gives 1 for read-only, 0 for read-write and -1 when there is no such
    // database, so only 1 is refused here.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only for this user";
        return false;
    }
    // The objects are checked before the journal mode is changed, so another program's file is not
    // altered.
    if (!HoldsOnlyOurTables(db, error)) return false;
    // WAL: readers never wait for the writer. FULL: a commit is on disk before
    // the upload is answered "OK".
    const std::string mode = OneText(db, "PRAGMA journal_mode=WAL", error);
    if (!error.empty()) {
        error = "cannot keep a write-ahead log beside it (can its folder be written?): " + error;
        return false;
    }
    if (mode != "wal") {
        error = "the journal mode stays \"" + mode + "\" instead of \"wal\" (can the folder be written?)";
        return false;
    }
    if (!ExecSql(db, "PRAGMA synchronous=FULL", error)) return false;
    // IMMEDIATE takes the write lock at once, so no other writer can come in between reading the
    // schema and changing it; a busy file fails here.
    if (!ExecSql(db, "BEGIN IMMEDIATE", error)) return false;
    if (!UpdateSchema(db, error) || !ExecSql(db, "COMMIT", error)) {
        // The rollback's own error is discarded so that `error` keeps the cause of the first
        // failure. The rollback also ends a transaction left open by a failed COMMIT.
        std::string ignored;
        ExecSql(db, "ROLLBACK", ignored);
        return false;
    }
    return true;
}
