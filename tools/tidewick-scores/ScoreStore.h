#pragma once
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/tidewick-scores/SqliteUtil.h"

// Where a score stands: without a run it stays unverified; with one it is
// pending until a verifier has replayed the run, then verified or rejected.
// A run that replays true but was played below full speed is "slow": shown
// with the unranked scores, never ranked.
inline constexpr const char* kUnverified = "unverified";
inline constexpr const char* kPending = "pending";
inline constexpr const char* kVerified = "verified";
inline constexpr const char* kSlow = "slow";
inline constexpr const char* kRejected = "rejected";

// One stored score; texts are UTF-8.
struct TStoredScore {
    std::string Name;
    long Score = 0;
    std::string Note;
    int64_t Time = 0;  // seconds since 1970, UTC
    std::string Address;
    int64_t Id = 0;  // given by the store
    bool Hidden = false;  // taken off the table by an operator
    std::string Token;  // the upload's token: the run that follows carries it
    std::string Status = kUnverified;
    std::string Reason;  // why it was rejected
    int64_t RunTicks = 0;  // the verified run's length in ticks
    bool HasRun = false;
    std::string Identity;  // the game's identity of the score: stored once however often it comes
};

// What the store knows of a score's identity.
struct TIdentitySeen {
    bool Stored = false;  // a score with this identity is stored already
    long Score = 0;  // its score
};

// What became of a run sent for a score.
enum class TRunTaken { Queued, Rejected, UnknownToken, AlreadySent };

// A run a verifier has taken to replay.
struct TVerifyJob {
    int64_t ScoreId = 0;
    int Attempts = 0;  // this one included
    std::string Name;  // the score's
    long Score = 0;
    std::string Run;
};

// What a verification decided.
struct TVerifyResult {
    std::string Status;  // kVerified, kSlow or kRejected
    std::string Reason;
    int64_t RunTicks = 0;
};

// The scores in an SQLite file (WAL journal, synchronous=FULL, prepared
// statements only). Writes go through one connection: uploads that arrive
// together are committed in one transaction, and each waits until its row is
// on disk. Reads use a connection of their own, so they never wait for a
// writer, ours or an operator's. Safe to use from many threads.
class TScoreStore {
public:
    static constexpr int kSchemaVersion = 4;

    // Opens (or creates) the file; null with `error` set when it cannot or
    // must not be used (see PrepareScoreDatabase).
    static std::unique_ptr<TScoreStore> Open(const std::string& path, std::string& error);
    ~TScoreStore();
    TScoreStore(const TScoreStore&) = delete;
    TScoreStore& operator=(const TScoreStore&) = delete;

    // True when the score is committed to disk (or one of its identity was already).
    bool Add(const TStoredScore& score, std::string& error);
    // Whether a score of `identity` is stored; when it is and has no run yet,
    // its run is from now on awaited with `token` (issued at `now`). Null on an error.
    std::optional<TIdentitySeen> SeenBefore(const std::string& identity, const std::string& token, int64_t now,
                                            std::string& error);
    // The best `count` verified scores that are shown (not hidden, no banned
    // name), highest first; equal scores in the order they came. Null when
    // the table cannot be read.
    std::optional<std::vector<TStoredScore>> Best(int count, std::string& error);
    // The newest `count` shown scores that are not verified (moderators look at them).
    std::optional<std::vector<TStoredScore>> Unranked(int count, std::string& error);
    // Every score, shown or not, in the order of Best. Null when the table cannot be read.
    std::optional<std::vector<TStoredScore>> All(std::string& error);
    // Where a new score of `score` stands among the ranked scores: after every
    // shown verified score as high or higher. Null when it cannot be told.
    std::optional<int64_t> Place(long score, std::string& error);
    // Null when it cannot be told.
    std::optional<bool> IsBanned(const std::string& name, std::string& error);
    int64_t Count();

    // Operator's changes: false with `error` set when they fail ("no score N" included).
    bool SetHidden(int64_t id, bool hidden, std::string& error);
    bool Ban(const std::string& name, std::string& error);
    // A consistent copy of the whole database in a new file, written through
    // SQLite's backup interface while others go on reading and writing.
    bool Backup(const std::string& file, std::string& error);

    // Runs (ScoreStoreRuns.cpp). The run of the score uploaded with `token`
    // no longer than `oldest` ago: queued for a verifier when its game version
    // is `ranked`, else rejected with `reason`. Null when it cannot be stored.
    std::optional<TRunTaken> AttachRun(const std::string& token, int64_t oldest, const std::string& run,
                                       const std::string& game, bool ranked, const std::string& reason, int64_t now,
                                       std::string& error);
    // The oldest queued run that no verifier holds, or one whose verifier took
    // it before `staleBefore` (it died); null when there is none or on an error.
    std::optional<TVerifyJob> ClaimJob(int64_t worker, int64_t now, int64_t staleBefore, std::string& error);
    bool FinishJob(int64_t scoreId, const TVerifyResult& result, std::string& error);
    // Gives a run back to the queue (its verifier stops).
    bool ReleaseJob(int64_t scoreId, int64_t worker, std::string& error);
    // The run of a score; none when it has none.
    std::optional<std::string> Run(int64_t scoreId, std::string& error);
    int64_t QueuedRuns();

private:
    struct Pending;

    TScoreStore() = default;
    bool Prepare(std::string& error);
    void CommitBatch(const std::vector<Pending*>& batch);
    std::optional<std::vector<TStoredScore>> ReadScores(const TStatement& s, int count, std::string& error);
    bool PrepareRuns(std::string& error);
    // Runs `write` inside a write transaction of its own on the writer connection.
    bool InWriteTransaction(const std::function<bool(std::string&)>& write, std::string& error);

    sqlite3* writer_ = nullptr;
    sqlite3* reader_ = nullptr;
    TStatement insert_, best_, unranked_, all_, banned_, count_, hide_, ban_, place_;
    TStatement findIdentity_, retoken_;
    TStatement findToken_, hasRun_, addRun_, setStatus_, enqueue_, claim_, jobDetails_, finish_, dequeue_, release_,
        runText_, queued_, waiting_;

    std::mutex readMutex_;
    std::mutex writeMutex_;  // the writer connection and the queue below
    std::condition_variable committed_;
    std::vector<Pending*> queue_;
    bool committing_ = false;
};
