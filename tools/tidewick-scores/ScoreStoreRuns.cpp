// The store's runs and the queue its verifiers take them from.
#include "tools/tidewick-scores/ScoreStore.h"

namespace {

// One step of a statement that writes; false with `error` set.
bool Done(sqlite3* db, sqlite3_stmt* s, std::string& error) {
    // Used for statements that finish in one step: inserts, updates and deletes without RETURNING.
    if (sqlite3_step(s) == SQLITE_DONE) return true;
    error = SqliteError(db);
    return false;
}

}  // namespace

bool TScoreStore::PrepareRuns(std::string& error) {
    // A token is accepted while it is at least as new as `oldest`, timed from token_time when a
    // retoken set it, else from created. A score created at 1000 and retokened at 5000 still
    // matches with oldest 4000.
    return findToken_.Prepare(writer_, "SELECT id FROM scores WHERE token = ?1 AND COALESCE(token_time, created) >= ?2",
                              error) &&
           hasRun_.Prepare(writer_, "SELECT 1 FROM runs WHERE score_id = ?1", error) &&
           addRun_.Prepare(writer_, "INSERT INTO runs (score_id, run, game, received) VALUES (?1, ?2, ?3, ?4)",
                           error) &&
           setStatus_.Prepare(writer_, "UPDATE scores SET status = ?2, reason = ?3 WHERE id = ?1", error) &&
           enqueue_.Prepare(writer_, "INSERT INTO verify_queue (score_id, queued) VALUES (?1, ?2)", error) &&
           claim_.Prepare(writer_,
                          "UPDATE verify_queue SET worker = ?1, claimed = ?2, attempts = attempts + 1 WHERE score_id = "
                          "(SELECT score_id FROM verify_queue WHERE worker IS NULL OR claimed < ?3"
                          " ORDER BY queued, score_id LIMIT 1) RETURNING score_id, attempts",
                          error) &&
           jobDetails_.Prepare(
               writer_, "SELECT s.name, s.score, r.run FROM scores s JOIN runs r ON r.score_id = s.id WHERE s.id = ?1",
               error) &&
           finish_.Prepare(writer_, "UPDATE scores SET status = ?2, reason = ?3, run_ticks = ?4 WHERE id = ?1",
                           error) &&
           dequeue_.Prepare(writer_, "DELETE FROM verify_queue WHERE score_id = ?1", error) &&
           release_.Prepare(writer_,
                            "UPDATE verify_queue SET worker = NULL, claimed = NULL WHERE score_id = ?1 AND worker = ?2",
                            error) &&
           runText_.Prepare(reader_, "SELECT run FROM runs WHERE score_id = ?1", error) &&
           queued_.Prepare(reader_, "SELECT COUNT(*) FROM verify_queue", error) &&
           waiting_.Prepare(reader_, "SELECT 1 FROM verify_queue WHERE worker IS NULL OR claimed < ?1 LIMIT 1", error);
}

// Holds writeMutex_ for the whole transaction and first waits out any batch commit, so these
// writes never interleave with Add's batches or with one another. When `write` or COMMIT fails,
// whatever is still open is rolled back and `error` keeps the first message.
bool TScoreStore::InWriteTransaction(const std::function<bool(std::string&)>& write, std::string& error) {
    std::unique_lock lock(writeMutex_);
    committed_.wait(lock, [this] { return !committing_; });
    if (!ExecSql(writer_, "BEGIN IMMEDIATE", error)) return false;
    if (write(error) && ExecSql(writer_, "COMMIT", error)) return true;
    if (!sqlite3_get_autocommit(writer_)) {
        std::string ignored;
        ExecSql(writer_, "ROLLBACK", ignored);
    }
    return false;
}

// Steps in one transaction: find the score by token, refuse a second run, store the run, set the
// status, and queue the score only when ranked. UnknownToken and AlreadySent change nothing but
// still commit and return a value; only database failures give null.
std::optional<TRunTaken> TScoreStore::AttachRun(const std::string& token, int64_t oldest, const std::string& run,
                                                const std::string& game, bool ranked, const std::string& reason,
                                                int64_t now, std::string& error) {
    TRunTaken taken = TRunTaken::Queued;
    const bool ok = InWriteTransaction(
        [&](std::string& e) {
            int64_t id = 0;
            {
                TStatementUse s(findToken_);
                BindText(*s, 1, token);
                sqlite3_bind_int64(*s, 2, oldest);
                const int rc = sqlite3_step(*s);
                // Either no score has this token or the token is older than `oldest`.
                if (rc == SQLITE_DONE) return taken = TRunTaken::UnknownToken, true;
                if (rc != SQLITE_ROW) return e = SqliteError(writer_), false;
                id = sqlite3_column_int64(*s, 0);
            }
            {
                TStatementUse s(hasRun_);
                sqlite3_bind_int64(*s, 1, id);
                const int rc = sqlite3_step(*s);
                if (rc == SQLITE_ROW) return taken = TRunTaken::AlreadySent, true;
                if (rc != SQLITE_DONE) return e = SqliteError(writer_), false;
            }
            // Even a rejected run is stored, so a later run sent with the same token comes back
            // AlreadySent.
            TStatementUse add(addRun_);
            sqlite3_bind_int64(*add, 1, id);
            BindText(*add, 2, run);
            BindText(*add, 3, game);
            sqlite3_bind_int64(*add, 4, now);
            if (!Done(writer_, *add, e)) return false;
            TStatementUse status(setStatus_);
            sqlite3_bind_int64(*status, 1, id);
            BindText(*status, 2, ranked ? kPending : kRejected);
            // A pending score gets an empty reason; only a rejection keeps the caller's reason.
            BindText(*status, 3, ranked ? std::string() : reason);
            if (!Done(writer_, *status, e)) return false;
            taken = ranked ? TRunTaken::Queued : TRunTaken::Rejected;
            if (!ranked) return true;
            TStatementUse queue(enqueue_);
            sqlite3_bind_int64(*queue, 1, id);
            sqlite3_bind_int64(*queue, 2, now);
            return Done(writer_, *queue, e);
        },
        error);
    if (!ok) return std::nullopt;
    return taken;
}

std::optional<TVerifyJob> TScoreStore::ClaimJob(int64_t worker, int64_t now, int64_t staleBefore, std::string& error) {
    // Looked at first without the write lock: idle verifiers never hold up a writer.
    {
        std::lock_guard lock(readMutex_);
        TStatementUse s(waiting_);
        sqlite3_bind_int64(*s, 1, staleBefore);
        const int rc = sqlite3_step(*s);
        // Nothing is waiting, so no write transaction is begun.
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            error = SqliteError(reader_);
            return std::nullopt;
        }
    }
    // Another verifier may claim the last job between the look above and this claim; the claim
    // then finds no row, and null is returned without an error.
    std::optional<TVerifyJob> job;
    const bool ok = InWriteTransaction(
        [&](std::string& e) {
            TVerifyJob found;
            {
                TStatementUse s(claim_);
                sqlite3_bind_int64(*s, 1, worker);
                sqlite3_bind_int64(*s, 2, now);
                sqlite3_bind_int64(*s, 3, staleBefore);
                const int rc = sqlite3_step(*s);
                if (rc == SQLITE_DONE) return true;
                if (rc != SQLITE_ROW) return e = SqliteError(writer_), false;
                found.ScoreId = sqlite3_column_int64(*s, 0);
                found.Attempts = sqlite3_column_int(*s, 1);
                // RETURNING's statement finishes its write only when stepped to the end.
                if (sqlite3_step(*s) != SQLITE_DONE) return e = SqliteError(writer_), false;
            }
            TStatementUse s(jobDetails_);
            sqlite3_bind_int64(*s, 1, found.ScoreId);
            const int rc = sqlite3_step(*s);
            if (rc == SQLITE_ROW) {
                found.Name = ColumnText(*s, 0);
                found.Score = static_cast<long>(sqlite3_column_int64(*s, 1));
                found.Run = ColumnText(*s, 2);
                job = std::move(found);
                return true;
            }
            if (rc != SQLITE_DONE) return e = SqliteError(writer_), false;
            // A queued score without its run (an operator's hand): nothing to replay.
            TStatementUse drop(dequeue_);
            sqlite3_bind_int64(*drop, 1, found.ScoreId);
            return Done(writer_, *drop, e);
        },
        error);
    if (!ok) return std::nullopt;
    return job;
}

bool TScoreStore::FinishJob(int64_t scoreId, const TVerifyResult& result, std::string& error) {
    // The verdict and the removal from the queue commit together, so a score never leaves the
    // queue without its status. Neither the worker nor whether the row exists is checked.
    return InWriteTransaction(
        [&](std::string& e) {
            TStatementUse s(finish_);
            sqlite3_bind_int64(*s, 1, scoreId);
            BindText(*s, 2, result.Status);
            BindText(*s, 3, result.Reason);
            // RunTicks of 0 or less leaves ?4 unbound, so run_ticks becomes NULL, which reads back
            // as 0.
            if (result.RunTicks > 0) sqlite3_bind_int64(*s, 4, result.RunTicks);
            if (!Done(writer_, *s, e)) return false;
            TStatementUse drop(dequeue_);
            sqlite3_bind_int64(*drop, 1, scoreId);
            return Done(writer_, *drop, e);
        },
        error);
}

bool TScoreStore::ReleaseJob(int64_t scoreId, int64_t worker, std::string& error) {
    // Only the worker still holding the row releases it; when another verifier has reclaimed the
    // row after it went stale, no row changes and the call still succeeds.
    return InWriteTransaction(
        [&](std::string& e) {
            TStatementUse s(release_);
            sqlite3_bind_int64(*s, 1, scoreId);
            sqlite3_bind_int64(*s, 2, worker);
            return Done(writer_, *s, e);
        },
        error);
}

std::optional<std::string> TScoreStore::Run(int64_t scoreId, std::string& error) {
    std::lock_guard lock(readMutex_);
    TStatementUse s(runText_);
    sqlite3_bind_int64(*s, 1, scoreId);
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_ROW) return ColumnText(*s, 0);
    if (rc != SQLITE_DONE) error = SqliteError(reader_);
    // Null both for a score without a run and on an error; `error` is set only in the second case.
    return std::nullopt;
}

int64_t TScoreStore::QueuedRuns() {
    std::lock_guard lock(readMutex_);
    TStatementUse s(queued_);
    // Counts claimed and unclaimed rows alike; -1 when the count cannot be read.
    return sqlite3_step(*s) == SQLITE_ROW ? sqlite3_column_int64(*s, 0) : -1;
}
