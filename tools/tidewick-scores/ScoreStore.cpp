/*
 * Keeps the scores in an SQLite file through two connections: a writer that creates and checks the
 * file and makes every change, and a read-only reader for tables, ranks and backups. Both
 * connections are opened without SQLite's own mutex, so readMutex_ guards the reader while
 * writeMutex_ and committing_ guard the writer. Uploads go through Add, which queues them and lets
 * one caller commit up to kMostPerCommit queued rows in one transaction while the others wait on
 * committed_. Operator writes and the run transactions wait until no such batch commit is running.
 * Every query is prepared once, in Prepare and PrepareRuns, after the schema has been checked.
 */
#include "tools/tidewick-scores/ScoreStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "tools/tidewick-scores/StoreSchema.h"

namespace {

// Uploads wait this long for an outside writer (an operator's sqlite3) before
// they fail; reads never wait for writers at all.
constexpr int kWriteBusyMs = 250;
constexpr int kReadBusyMs = 1000;
// Upper bound on rows in one batch commit; with 600 uploads queued, 512 go now and the other 88 go
// in the next commit, run by a caller still waiting.
constexpr size_t kMostPerCommit = 512;

// Display filter shared by the best, unranked and place queries: hidden rows and rows whose name
// is in banned_names are left out.
constexpr const char* kShown = "hidden = 0 AND NOT EXISTS (SELECT 1 FROM banned_names b WHERE b.name = scores.name)";
// The column order here is what ScoreRow reads by index; column 9 turns a NULL run_ticks into 0,
// and column 10 is 1 when the score has a run.
constexpr const char* kColumns =
    "SELECT name, score, note, created, address, id, hidden, status, reason, COALESCE(run_ticks, 0),"
    " EXISTS (SELECT 1 FROM runs r WHERE r.score_id = scores.id) FROM scores";
// Ties on score fall back to created, then id, so equal scores list oldest first and the order is
// total.
constexpr const char* kOrder = " ORDER BY score DESC, created, id";

sqlite3* OpenConnection(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's per-connection locking; the store's own mutexes keep each connection
    // to one thread at a time.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // Extended codes let a failing step report e.g. SQLITE_CONSTRAINT_UNIQUE rather than plain
        // SQLITE_CONSTRAINT.
        sqlite3_extended_result_codes(db, 1);
        return db;
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so its message is read and the
    // handle closed; closing null is a no-op.
    error = SqliteError(db);
    sqlite3_close(db);
    return nullptr;
}

TStoredScore ScoreRow(sqlite3_stmt* s) {
    TStoredScore row;
    row.Name = ColumnText(s, 0);
    row.Score = static_cast<long>(sqlite3_column_int64(s, 1));
    row.Note = ColumnText(s, 2);
    row.Time = sqlite3_column_int64(s, 3);
    row.Address = ColumnText(s, 4);
    row.Id = sqlite3_column_int64(s, 5);
    row.Hidden = sqlite3_column_int(s, 6) != 0;
    row.Status = ColumnText(s, 7);
    row.Reason = ColumnText(s, 8);
    row.RunTicks = sqlite3_column_int64(s, 9);
    row.HasRun = sqlite3_column_int(s, 10) != 0;
    return row;
}

}  // namespace

// One waiting Add. Score points at the caller's argument, which outlives the entry because Add
// returns only after Done is set. The committer fills Stored and Error, and sets Done under
// writeMutex_.
struct TScoreStore::Pending {
    const TStoredScore* Score;
    bool Done = false;
    bool Stored = false;
    std::string Error;
};

std::unique_ptr<TScoreStore> TScoreStore::Open(const std::string& path, std::string& error) {
    std::unique_ptr<TScoreStore> store(new TScoreStore());
    // The writer is opened first and may create the file, so the read-only reader opened
    // afterwards finds both the file and its schema.
    store->writer_ = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (store->writer_ == nullptr) return nullptr;
    // 250 × 8 = 2000 ms of waiting for an outside lock while the schema is checked, then back to
    // 250 ms.
    sqlite3_busy_timeout(store->writer_, kWriteBusyMs * 8);  // only while the schema is checked
    if (!PrepareScoreDatabase(store->writer_, error)) return nullptr;
    sqlite3_busy_timeout(store->writer_, kWriteBusyMs);
    store->reader_ = OpenConnection(path, SQLITE_OPEN_READONLY, error);
    if (store->reader_ == nullptr) return nullptr;
    sqlite3_busy_timeout(store->reader_, kReadBusyMs);
    if (!store->Prepare(error)) return nullptr;
    return store;
}

bool TScoreStore::Prepare(std::string& error) {
    // Verified, shown scores in table order, at most ?1 of them.
    const std::string best = std::string(kColumns) + " WHERE status = 'verified' AND " + kShown + kOrder + " LIMIT ?1";
    // Unverified, pending, slow and rejected scores that are shown, newest first.
    const std::string unranked = std::string(kColumns) + " WHERE status != 'verified' AND " + kShown +
                                 " ORDER BY created DESC, id DESC LIMIT ?1";
    const std::string all = std::string(kColumns) + kOrder + " LIMIT ?1";
    // Rank of a score: one more than the shown verified scores at or above it. With 900, 800, 800
    // and 500 stored, Place(800) counts three and gives 4.
    const std::string place =
        std::string("SELECT COUNT(*) + 1 FROM scores WHERE status = 'verified' AND ") + kShown + " AND score >= ?1";
    // Statements used inside write transactions are prepared on the writer, the rest on the
    // reader; the chain stops at the first failure, with `error` set.
    return insert_.Prepare(writer_,
                           // A score sent again while its first upload is being stored is stored once.
                           "INSERT OR IGNORE INTO scores (name, score, note, created, address, token, identity)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           error) &&
           findIdentity_.Prepare(writer_, "SELECT id, score FROM scores WHERE identity = ?1", error) &&
           retoken_.Prepare(writer_,
                            "UPDATE scores SET token = ?2, token_time = ?3 WHERE id = ?1"
                            " AND NOT EXISTS (SELECT 1 FROM runs r WHERE r.score_id = scores.id)",
                            error) &&
           unranked_.Prepare(reader_, unranked.c_str(), error) && PrepareRuns(error) &&
           hide_.Prepare(writer_, "UPDATE scores SET hidden = ?2 WHERE id = ?1", error) &&
           ban_.Prepare(writer_, "INSERT OR IGNORE INTO banned_names (name) VALUES (?1)", error) &&
           best_.Prepare(reader_, best.c_str(), error) && all_.Prepare(reader_, all.c_str(), error) &&
           banned_.Prepare(reader_, "SELECT 1 FROM banned_names WHERE name = ?1", error) &&
           count_.Prepare(reader_, "SELECT COUNT(*) FROM scores", error) &&
           place_.Prepare(reader_, place.c_str(), error);
}

TScoreStore::~TScoreStore() {
    // Statements first; the writer closes last and folds the WAL into the file.
    for (TStatement* s :
         {&insert_, &hide_,      &ban_,     &best_,    &unranked_,  &all_,     &banned_,       &count_,
          &place_,  &findToken_, &hasRun_,  &addRun_,  &setStatus_, &enqueue_, &claim_,        &jobDetails_,
          &finish_, &dequeue_,   &release_, &runText_, &queued_,    &waiting_, &findIdentity_, &retoken_})
        s->Finalize();
    sqlite3_close(reader_);
    sqlite3_close(writer_);
}

// Group commit: each caller adds its entry to queue_, and whichever finds no commit running takes
// up to 512 entries, its own among them. It commits them with the lock released, then marks them
// Done and wakes all waiters. A waiter whose entry was left for a later batch finds committing_
// cleared and commits that batch itself.
bool TScoreStore::Add(const TStoredScore& score, std::string& error) {
    Pending mine{&score, false, false, {}};
    std::unique_lock lock(writeMutex_);
    queue_.push_back(&mine);
    // Whoever finds no commit running commits everything queued so far, its
    // own row among it; the others wait for the commit that carries theirs.
    while (!mine.Done) {
        if (committing_) {
            committed_.wait(lock);
            continue;
        }
        committing_ = true;
        std::vector<Pending*> batch;
        const size_t n = std::min(queue_.size(), kMostPerCommit);
        batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        // The lock is dropped while the transaction reaches disk so new uploads can keep queuing;
        // committing_ keeps every other writer off the connection meanwhile.
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        // Done is set only after CommitBatch has written Stored and Error, and under the lock, so
        // a waiter reads a finished result.
        for (Pending* p : batch) p->Done = true;
        committing_ = false;
        committed_.notify_all();
    }
    // Every entry of a failed batch carries that batch's single error, even when another row
    // caused it.
    if (!mine.Stored) error = mine.Error;
    return mine.Stored;
}

// Runs with the writer connection to itself (committing_ is set).
void TScoreStore::CommitBatch(const std::vector<Pending*>& batch) {
    std::string error;
    // IMMEDIATE takes the write lock at the start, so an outside writer makes the whole batch fail
    // within the 250 ms busy timeout rather than partway through.
    bool ok = ExecSql(writer_, "BEGIN IMMEDIATE", error);
    for (Pending* p : batch) {
        // After the first failed insert the rest are not tried; the whole batch is rolled back,
        // all or nothing.
        if (!ok) break;
        TStatementUse s(insert_);
        const TStoredScore& score = *p->Score;
        BindText(*s, 1, score.Name);
        sqlite3_bind_int64(*s, 2, score.Score);
        BindText(*s, 3, score.Note);
        sqlite3_bind_int64(*s, 4, score.Time);
        BindText(*s, 5, score.Address);
        // An empty token or identity is left unbound and stored as NULL.
        if (!score.Token.empty()) BindText(*s, 6, score.Token);
        if (!score.Identity.empty()) BindText(*s, 7, score.Identity);
        // A row skipped by OR IGNORE still steps to SQLITE_DONE, so a duplicate counts as stored.
        ok = sqlite3_step(*s) == SQLITE_DONE;
        if (!ok) error = SqliteError(writer_);
    }
    if (ok) ok = ExecSql(writer_, "COMMIT", error);
    // A transaction may already be gone, when BEGIN failed or SQLite rolled back on its own, so
    // ROLLBACK runs only while one is open.
    if (!ok && !sqlite3_get_autocommit(writer_)) {
        std::string ignored;
        ExecSql(writer_, "ROLLBACK", ignored);
    }
    for (Pending* p : batch) {
        p->Stored = ok;
        if (!ok) p->Error = error;
    }
}

// Lookup and retoken share one write transaction, so no run can attach between them. With no row
// the default result (Stored false) is returned; with one, the token is replaced, though retoken_
// changes nothing once the score has a run.
std::optional<TIdentitySeen> TScoreStore::SeenBefore(const std::string& identity, const std::string& token, int64_t now,
                                                     std::string& error) {
    TIdentitySeen seen;
    const bool ok = InWriteTransaction(
        [&](std::string& e) {
            int64_t id = 0;
            {
                TStatementUse s(findIdentity_);
                BindText(*s, 1, identity);
                const int rc = sqlite3_step(*s);
                if (rc == SQLITE_DONE) return true;
                // The comma expression records the error, then returns false.
                if (rc != SQLITE_ROW) return e = SqliteError(writer_), false;
                id = sqlite3_column_int64(*s, 0);
                seen = {true, static_cast<long>(sqlite3_column_int64(*s, 1))};
            }
            TStatementUse s(retoken_);
            sqlite3_bind_int64(*s, 1, id);
            BindText(*s, 2, token);
            sqlite3_bind_int64(*s, 3, now);
            if (sqlite3_step(*s) == SQLITE_DONE) return true;
            e = SqliteError(writer_);
            return false;
        },
        error);
    if (!ok) return std::nullopt;
    return seen;
}

std::optional<std::vector<TStoredScore>> TScoreStore::ReadScores(const TStatement& statement, int count,
                                                                 std::string& error) {
    std::lock_guard lock(readMutex_);
    TStatementUse s(statement);
    // count fills LIMIT ?1.
    sqlite3_bind_int(*s, 1, count);
    std::vector<TStoredScore> scores;
    int rc;
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW) scores.push_back(ScoreRow(*s));
    if (rc != SQLITE_DONE) {
        error = SqliteError(reader_);
        return std::nullopt;
    }
    return scores;
}

std::optional<std::vector<TStoredScore>> TScoreStore::Best(int count, std::string& error) {
    return ReadScores(best_, count, error);
}

std::optional<std::vector<TStoredScore>> TScoreStore::Unranked(int count, std::string& error) {
    return ReadScores(unranked_, count, error);
}

// A LIMIT of -1 means no limit to SQLite, so every row comes back.
std::optional<std::vector<TStoredScore>> TScoreStore::All(std::string& error) { return ReadScores(all_, -1, error); }

std::optional<bool> TScoreStore::IsBanned(const std::string& name, std::string& error) {
    std::lock_guard lock(readMutex_);
    TStatementUse s(banned_);
    BindText(*s, 1, name);
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    error = SqliteError(reader_);
    return std::nullopt;
}

std::optional<int64_t> TScoreStore::Place(long score, std::string& error) {
    std::lock_guard lock(readMutex_);
    TStatementUse s(place_);
    sqlite3_bind_int64(*s, 1, score);
    // COUNT always yields a row, so anything other than a row is an error.
    if (sqlite3_step(*s) == SQLITE_ROW) return sqlite3_column_int64(*s, 0);
    error = SqliteError(reader_);
    return std::nullopt;
}

int64_t TScoreStore::Count() {
    std::lock_guard lock(readMutex_);
    TStatementUse s(count_);
    // -1 marks a failed read; no error text is given.
    return sqlite3_step(*s) == SQLITE_ROW ? sqlite3_column_int64(*s, 0) : -1;
}

bool TScoreStore::SetHidden(int64_t id, bool hidden, std::string& error) {
    std::unique_lock lock(writeMutex_);
    // CommitBatch uses the writer without holding writeMutex_, so this waits until no batch commit
    // is running; the single UPDATE then commits on its own.
    committed_.wait(lock, [this] { return !committing_; });
    TStatementUse s(hide_);
    sqlite3_bind_int64(*s, 1, id);
    sqlite3_bind_int(*s, 2, hidden ? 1 : 0);
    if (sqlite3_step(*s) != SQLITE_DONE) {
        error = SqliteError(writer_);
        return false;
    }
    // SQLite counts matched rows even when hidden already had that value, so zero means no row has
    // this id.
    if (sqlite3_changes(writer_) == 0) {
        error = "no score " + std::to_string(id);
        return false;
    }
    return true;
}

bool TScoreStore::Ban(const std::string& name, std::string& error) {
    std::unique_lock lock(writeMutex_);
    committed_.wait(lock, [this] { return !committing_; });
    TStatementUse s(ban_);
    BindText(*s, 1, name);
    // OR IGNORE makes banning an already banned name succeed.
    if (sqlite3_step(*s) == SQLITE_DONE) return true;
    error = SqliteError(writer_);
    return false;
}

bool TScoreStore::Backup(const std::string& file, std::string& error) {
    struct stat st;
    // lstat also counts a dangling symbolic link as existing, so nothing at `file` is ever
    // replaced.
    if (lstat(file.c_str(), &st) == 0) {
        error = file + " already exists";
        return false;
    }
    // The copy is built under a side name and renamed into place only once complete, so `file`
    // never holds a partial copy; a leftover side file is removed first.
    const std::string partial = file + ".partial";
    std::remove(partial.c_str());
    sqlite3* copy = OpenConnection(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (copy == nullptr) return false;
    bool ok = false;
    {
        // The copy is read through the reader connection; in WAL mode its read transaction does
        // not hold up writers.
        std::lock_guard lock(readMutex_);
        if (sqlite3_backup* b = sqlite3_backup_init(copy, "main", reader_, "main")) {
            // All pages in one step: one read transaction, one consistent picture.
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            ok = rc == SQLITE_DONE;
        }
        if (!ok) error = SqliteError(copy);
    }
    // The copy stands alone: its log folded in, no -wal or -shm beside it.
    if (ok) ok = ExecSql(copy, "PRAGMA journal_mode=DELETE", error);
    if (sqlite3_close(copy) != SQLITE_OK && ok) {
        error = "cannot close the copy";
        ok = false;
    }
    // The side file sits beside `file`, so the rename only moves a directory entry and copies no
    // data.
    if (ok && std::rename(partial.c_str(), file.c_str()) != 0) {
        error = "cannot rename " + partial + " to " + file;
        ok = false;
    }
    if (!ok) std::remove(partial.c_str());
    return ok;
}
