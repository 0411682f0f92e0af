// The score server's parts that need no running server: client addresses,
// limits, tokens, the access log's view of a request, the schema's upgrade.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "tools/tidewick-scores/ClientAddress.h"
#include "tools/tidewick-scores/HttpFront.h"
#include "tools/tidewick-scores/LogFile.h"
#include "tools/tidewick-scores/RateLimit.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/TokenBook.h"

namespace fs = std::filesystem;

namespace {

// An IPv4 address is its own key, and an IPv6 one is cut to its first four groups with "/64"
// added. Every address inside one /64 then shares a bucket. An IPv4-mapped IPv6 address counts as
// the plain IPv4 one, and ::1 becomes "::/64" because its first 64 bits are all zero.
TEST(ClientAddress, LimitsCountAnIpv6ClientByIts64) {
    const struct {
        const char* address;
        const char* key;
    } cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"::1", "::/64"},
    };
    for (const auto& c : cases) EXPECT_EQ(LimitKey(c.address), c.key) << c.address;
}

// The header is used only when the peer is the trusted proxy. The client is then the rightmost
// entry that is not the proxy, because entries further left were written by the client itself. One
// unparsable entry or an empty one after a trailing comma makes the whole header count for
// nothing, and the peer is used.
TEST(ClientAddress, TheForwardedClientIsTakenOnlyFromTheTrustedProxy) {
    const std::string proxy = "10.0.0.1";
    const struct {
        const char* peer;
        const char* header;
        const char* client;
    } cases[] = {
        {"10.0.0.1", "192.0.2.7", "192.0.2.7"},
        {"10.0.0.1", "6.6.6.6, 192.0.2.7", "192.0.2.7"},  // the client's own entry is not believed
        {"10.0.0.1", "192.0.2.7, 10.0.0.1", "192.0.2.7"},  // the proxy naming itself is skipped
        {"10.0.0.1", " 2001:DB8::1 ", "2001:db8::1"},
        {"10.0.0.1", "", "10.0.0.1"},
        {"10.0.0.1", "192.0.2.7, not-an-address", "10.0.0.1"},  // a broken list proves nothing
        {"10.0.0.1", "192.0.2.7,", "10.0.0.1"},
        {"192.0.2.99", "192.0.2.7", "192.0.2.99"},  // not from the proxy: ignored
    };
    for (const auto& c : cases) EXPECT_EQ(ForwardedClient(c.peer, c.header, proxy), c.client) << c.header;
    // An empty proxy means none is trusted, so the header is ignored even when the peer would
    // match.
    EXPECT_EQ(ForwardedClient("10.0.0.1", "192.0.2.7", ""), "10.0.0.1");  // no proxy trusted
    // The canonical form lowers hex case and unwraps IPv4-mapped addresses. Anything not a bare
    // address, such as one with a prefix length, gives an empty string.
    EXPECT_EQ(CanonicalAddress("::FFFF:10.0.0.1"), "10.0.0.1");
    EXPECT_EQ(CanonicalAddress("10.0.0.1/8"), "");
}

// TRateLimit(60) gives each key a bucket of 60 that refills at 60 per minute, one a second. A
// fixed time point keeps the test off the real clock.
TEST(RateLimit, ABurstThenAnEvenRefillOverTheMinute) {
    using namespace std::chrono_literals;
    TRateLimit limit(60);
    const auto t0 = TRateLimit::Clock::time_point() + 1h;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(limit.Allow("a", t0));
    EXPECT_FALSE(limit.Allow("a", t0));
    EXPECT_TRUE(limit.Allow("b", t0));  // another client has its own
    // Half a second refills half a token, which is not enough for one request.
    EXPECT_FALSE(limit.Allow("a", t0 + 500ms));
    EXPECT_TRUE(limit.Allow("a", t0 + 1s));  // one a second comes back
    EXPECT_FALSE(limit.Allow("a", t0 + 1s));
    // Two minutes is more than the 60 seconds a full refill needs, so 60 requests pass again.
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(limit.Allow("a", t0 + 2min)) << i;
    // A rate of 0 turns limiting off.
    EXPECT_TRUE(TRateLimit(0).Allow("a", t0));
}

// One request per minute and at most three keys. Trace: a, b and c fill the table; asking for a
// again is refused but makes a the most recent, leaving b the longest quiet, so d pushes b out.
TEST(RateLimit, TheTableStaysBoundedAndDropsTheLongestQuiet) {
    TRateLimit limit(1, 3);
    const auto t = TRateLimit::Clock::now();
    for (const char* c : {"a", "b", "c"}) ASSERT_TRUE(limit.Allow(c, t));
    EXPECT_FALSE(limit.Allow("a", t));  // heard from again: now the newest
    EXPECT_TRUE(limit.Allow("d", t));  // pushes out "b"
    EXPECT_EQ(limit.Tracked(), 3u);
    EXPECT_FALSE(limit.Allow("a", t));
    EXPECT_FALSE(limit.Allow("c", t));
    EXPECT_TRUE(limit.Allow("b", t));  // forgotten, so a fresh bucket
}

// Tokens live 10 minutes and at most 100 are held. Take removes a token and returns its expiry;
// Restore gives it back with that same expiry. So after t0 + 10 min the restore is ignored, and a
// token taken exactly at its expiry counts as expired.
TEST(TokenBook, ATakenTokenIsGoneUnlessItIsRestored) {
    using namespace std::chrono_literals;
    TTokenBook book(10min, 100);
    const auto t0 = TTokenBook::Clock::now();
    const std::string token = book.Issue(t0);
    const auto expires = book.Take(token, t0 + 1s);
    ASSERT_TRUE(expires);
    EXPECT_FALSE(book.Take(token, t0 + 1s));
    book.Restore(token, *expires, t0 + 2s);
    EXPECT_TRUE(book.Take(token, t0 + 3s));
    book.Restore(token, *expires, t0 + 11min);  // too late to give back
    EXPECT_FALSE(book.Take(token, t0 + 11min));
    const std::string old = book.Issue(t0);
    EXPECT_FALSE(book.Take(old, t0 + 10min));  // expired
}

// Twenty issue, take and restore cycles against a capacity of 4: restoring must not let the book
// grow past its limit.
TEST(TokenBook, RestoredTokensStayWithinTheCapacity) {
    TTokenBook book(std::chrono::minutes(10), 4);
    const auto t = TTokenBook::Clock::now();
    for (int i = 0; i < 20; ++i) {
        const std::string token = book.Issue(t);
        if (const auto e = book.Take(token, t)) book.Restore(token, *e, t);
    }
    EXPECT_LE(book.Outstanding(), 4u);
}

// Only a parameter named exactly inf has its value replaced, wherever it stands in the query, so
// noinf stays. Quote, backslash, control bytes and DEL become \x followed by two lowercase hex
// digits.
TEST(AccessLog, TheRecordIsLeftOutAndNothingUnprintableGetsThrough) {
    EXPECT_EQ(LoggedTarget("/cgi/version.pl?hs&prg=Tidewick&inf=ABCDE12345"),
              "/cgi/version.pl?hs&prg=Tidewick&inf=(record)");
    EXPECT_EQ(LoggedTarget("/cgi/version.pl?inf=SECRET&hs"), "/cgi/version.pl?inf=(record)&hs");
    EXPECT_EQ(LoggedTarget("/x?noinf=1"), "/x?noinf=1");
    EXPECT_EQ(LoggedTarget("/a\"b\\c\n\x7f"), "/a\\x22b\\x5cc\\x0a\\x7f");
    // A player's name in an error line: one line, UTF-8 kept.
    EXPECT_EQ(LogText("Nemo\n2026 forged line \xD0\x98"), "Nemo\\x0a2026 forged line \xD0\x98");
}

// Builds a version-1 schema by hand, with a scores table lacking the later columns, so that Open
// must upgrade it in place.
TEST(ScoreStore, AVersionOneDatabaseIsBroughtUpAndKeepsItsScores) {
    const fs::path db = fs::temp_directory_path() / ("tidewick-v1-" + std::to_string(getpid()) + ".db");
    fs::remove(db);
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(c,
                     "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (1);"
                     "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
                     " note TEXT NOT NULL, created INTEGER NOT NULL, address TEXT NOT NULL);"
                     "CREATE INDEX scores_best ON scores (score DESC, created, id);"
                     "INSERT INTO scores (name, score, note, created, address) VALUES ('Old', 7, '', 0, '::1');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The hand-made connection is closed before Open, so the store is the only connection on the
    // file.
    sqlite3_close(c);
    std::string error;
    {
        auto store = TScoreStore::Open(db.string(), error);
        ASSERT_TRUE(store) << error;
        // Kept, unverified: it came before runs did.
        const auto kept = store->Unranked(10, error);
        ASSERT_TRUE(kept) << error;
        ASSERT_EQ(kept->size(), 1u);
        EXPECT_EQ((*kept)[0].Name, "Old");
        EXPECT_EQ((*kept)[0].Status, kUnverified);
        // Hiding the score takes it off the unranked list, as the next check shows.
        EXPECT_TRUE(store->SetHidden((*kept)[0].Id, true, error)) << error;
        EXPECT_TRUE(store->Unranked(10, error)->empty());
    }
    // The -wal and -shm files exist only while write-ahead logging left them behind; removing a
    // missing file just returns false.
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
}

// Version 3 kept runs but no identities: its scores stay, and from now on a
// score of one identity is stored once, its run awaited with the newest token.
TEST(ScoreStore, AVersionThreeDatabaseLearnsIdentitiesAndStoresAScoreOnce) {
    // Builds a version-3 schema by hand: runs, a verify queue and tokens, but no identity column.
    const fs::path db = fs::temp_directory_path() / ("tidewick-v3-" + std::to_string(getpid()) + ".db");
    fs::remove(db);
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(c,
                           "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version "
                           "VALUES (3);"
                           "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
                           " note TEXT NOT NULL, created INTEGER NOT NULL, address TEXT NOT NULL,"
                           " hidden INTEGER NOT NULL DEFAULT 0, token TEXT, status TEXT NOT NULL DEFAULT "
                           "'unverified', reason TEXT NOT NULL DEFAULT '', run_ticks INTEGER);"
                           "CREATE INDEX scores_best ON scores (score DESC, created, id);"
                           "CREATE INDEX scores_token ON scores (token);"
                           "CREATE TABLE banned_names (name TEXT PRIMARY KEY COLLATE NOCASE);"
                           "CREATE TABLE runs (score_id INTEGER PRIMARY KEY REFERENCES scores (id), run TEXT NOT "
                           "NULL, game TEXT NOT NULL, received INTEGER NOT NULL);"
                           "CREATE TABLE verify_queue (score_id INTEGER PRIMARY KEY REFERENCES scores (id), queued "
                           "INTEGER NOT NULL, worker INTEGER, claimed INTEGER, attempts INTEGER NOT NULL DEFAULT 0);"
                           "INSERT INTO scores (name, score, note, created, address, token) VALUES ('Old', 7, '', "
                           "0, '::1', 'old');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(c);
    std::string error;
    {
        auto store = TScoreStore::Open(db.string(), error);
        ASSERT_TRUE(store) << error;
        const std::string id(32, 'c');
        // A new identity has not been stored, so Stored is false.
        EXPECT_FALSE(store->SeenBefore(id, "t1", 100, error)->Stored) << error;
        TStoredScore score;
        score.Name = "New";
        score.Score = 60;
        score.Time = 100;
        score.Token = "t1";
        score.Identity = id;
        ASSERT_TRUE(store->Add(score, error)) << error;
        score.Token = "t2";
        // Add with the same identity and another token stores nothing, so only two rows remain.
        ASSERT_TRUE(store->Add(score, error)) << error;  // the same identity again: ignored, not an error
        const auto all = store->All(error);
        ASSERT_TRUE(all) << error;
        ASSERT_EQ(all->size(), 2u);
        // The new 60 comes before the old 7: the list is ordered by score, highest first.
        EXPECT_EQ((*all)[0].Name, "New");
        EXPECT_EQ((*all)[1].Name, "Old");
        // Seen a day later, it awaits its run with the new token.
        const auto seen = store->SeenBefore(id, "t3", 86'500, error);
        ASSERT_TRUE(seen) << error;
        EXPECT_TRUE(seen->Stored);
        EXPECT_EQ(seen->Score, 60);
        EXPECT_EQ(store->AttachRun("t1", 86'000, "run", "0.1", true, "", 86'501, error), TRunTaken::UnknownToken);
        EXPECT_EQ(store->AttachRun("t3", 86'000, "run", "0.1", true, "", 86'501, error), TRunTaken::Queued);
        // With its run there, a later repeat leaves the token alone.
        EXPECT_TRUE(store->SeenBefore(id, "t4", 86'600, error)->Stored);
        // Once a run is attached, a repeat sighting with t4 does not replace the token, so t4
        // attaches nothing.
        EXPECT_EQ(store->AttachRun("t4", 86'000, "run", "0.1", true, "", 86'601, error), TRunTaken::UnknownToken);
    }
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
}

}  // namespace
