// The real tidewick-scores on a loopback port, driven with the game's own
// record and codec.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/online/ScoreRecord.h"
#include "game/shell/GameVersion.h"
#include "game/store/TextCodec.h"
#include "support/ToolPrograms.h"
#include "support/RunProgram.h"
#include "support/ScoreServerProcess.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/UploadRecord.h"

// The spawn in the start test passes the test's own environment through this.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The unranked flag asks for the scores not ranked, the list the moderators see.
const std::string kUnranked = kTableQuery + "&unranked";

// Runs fixed SQL on a database file from outside the server, as an operator
// would: waiting its turn while the server or a verifier starting up writes.
void OutsideSql(const fs::path& db, const char* sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    // Waits up to 5000 ms for a lock held by the server or a starting verifier, instead of failing
    // at once with "database is locked".
    sqlite3_busy_timeout(c, 5000);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // sqlite3_free accepts a null pointer, so this is fine when no message was set.
    sqlite3_free(message);
    sqlite3_close(c);
}

// An outside connection that holds the write lock until it is destroyed. It
// waits its turn too: a verifier starting up checks the schema in a write.
class OutsideWriter {
public:
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write. The lock is
    // held until the destructor rolls back; Locked reports whether it was taken.
    explicit OutsideWriter(const fs::path& db) {
        sqlite3_open(db.c_str(), &c_);
        sqlite3_busy_timeout(c_, 5000);
        locked_ = sqlite3_exec(c_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OutsideWriter() {
        sqlite3_exec(c_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(c_);
    }
    bool Locked() const { return locked_; }

private:
    sqlite3* c_ = nullptr;
    bool locked_ = false;
};

// Each test gets its own folder named by process id and test name, so server databases never mix.
class ScoreServer : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tidewick-scores-" + std::to_string(getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The server process is stopped before its folder, database included, is removed.
        server.reset();
        fs::remove_all(folder);
    }
    void StartServer(std::vector<std::string> args = {}) {
        // Any server started earlier is destroyed when the pointer is replaced, so a restart
        // reopens the same database in a new process.
        server = std::make_unique<ScoreServerProcess>(folder / "scores.db", std::move(args));
        ASSERT_TRUE(server->Running());
    }
    std::string Token() {
        // Each version check makes a new token, so every call returns a different one.
        const LoopbackReply r = LoopbackGet(server->Port(), kVersionQuery);
        return ServerValueFromReply(r.body);
    }
    LoopbackReply SendRecord(const std::string& record, const std::string& headers = "") {
        // The record travels in the inf parameter, encoded with the game's own codec.
        return LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(record), headers);
    }
    // A whole upload as the game makes it: version check, then the record.
    LoopbackReply Upload(const std::string& name, int score, const std::string& note = "", char key = 'T') {
        // Each Upload makes its own version check first, so uploads also count against the
        // version-check limit.
        return SendRecord(BuildScoreRecord({name, score, key, Token(), note}));
    }
    // The same from a client behind a proxy that names it in X-Forwarded-For.
    LoopbackReply UploadVia(const std::string& forwardedFor, const std::string& name, int score) {
        // The same header goes on the version check and on the upload, so both count against the
        // forwarded client.
        const std::string header = "X-Forwarded-For: " + forwardedFor + "\r\n";
        const std::string token = ServerValueFromReply(LoopbackGet(server->Port(), kVersionQuery, header).body);
        return SendRecord(BuildScoreRecord({name, score, 'T', token, ""}), header);
    }
    fs::path Db() const { return folder / "scores.db"; }
    std::string TablePage() { return LoopbackGet(server->Port(), kTableQuery).body; }
    // The scores not ranked (none of these has a run).
    std::string UnrankedPage() { return LoopbackGet(server->Port(), kUnranked).body; }
    // What an operator could do by hand: every score counts as verified.
    void VerifyAllByHand() { OutsideSql(Db(), "UPDATE scores SET status = 'verified', run_ticks = 4200"); }
    std::vector<TStoredScore> Stored() {
        // The server is stopped so the store opens the file alone. An open or read failure fails
        // the expectation and yields an empty list.
        server->Stop();
        std::string error;
        auto store = TScoreStore::Open((folder / "scores.db").string(), error);
        EXPECT_TRUE(store) << error;
        auto all = store ? store->All(error) : std::nullopt;
        return all ? *all : std::vector<TStoredScore>{};
    }

    fs::path folder;
    std::unique_ptr<ScoreServerProcess> server;
};

TEST_F(ScoreServer, VersionReplyCarriesAFreshTokenInTheFifthField) {
    StartServer();
    const LoopbackReply first = LoopbackGet(server->Port(), kVersionQuery);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.substr(0, 2), "OK");
    const std::string token = ServerValueFromReply(first.body);
    // No newline: the game's reply, byte for byte; the versions whose runs are replayed follow the token.
    EXPECT_EQ(first.body, "OK|Tidewick|1|scores|" + token + "|ranked=" + GameVersion() + "|");
    EXPECT_EQ(token.size(), 32u);
    // The token must be 32 characters of lowercase hex only.
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(Token(), token);
}

TEST_F(ScoreServer, WithoutVerifiersOrAGameTheVersionReplyAsksForNoRuns) {
    StartServer({"--verifiers", "0"});
    const LoopbackReply reply = LoopbackGet(server->Port(), kVersionQuery);
    // With no verifiers the reply ends after the token with no ranked versions field, so the game
    // sends no runs.
    EXPECT_EQ(reply.body, "OK|Tidewick|1|scores|" + ServerValueFromReply(reply.body) + "|");
}

TEST_F(ScoreServer, AcceptedUploadIsStoredUnrankedAndItsTokenWorksOnce) {
    StartServer();
    const std::string token = Token();
    const std::string record = BuildScoreRecord({"Nemo", 950, 'T', token, "deep"});
    const LoopbackReply accepted = SendRecord(record);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.body, "OK\n");
    const LoopbackReply reused = SendRecord(record);
    // The token was used up by the first upload, so the same record is now refused.
    EXPECT_EQ(reused.status, 403);
    EXPECT_EQ(reused.body, "ERR token\n");
    // Without a run it is not ranked: the moderators' list has it.
    EXPECT_NE(TablePage().find("No verified scores yet."), std::string::npos);
    EXPECT_NE(UnrankedPage().find("<td class=\"name\">Nemo</td><td class=\"score\">950</td><td class=\"status "
                                  "unverified\">unverified</td><td class=\"reason\"></td><td class=\"note\">deep</td>"),
              std::string::npos)
        << UnrankedPage();
    const std::vector<TStoredScore> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Status, kUnverified);
    EXPECT_FALSE(stored[0].HasRun);
}

// Token() runs as each case is built, so each gets its own fresh token and only the rule under
// test breaks. Token and key faults give 403, content faults 400.
TEST_F(ScoreServer, RefusesRecordsThatBreakTheRules) {
    StartServer();
    struct Case {
        const char* what;
        std::string record;
        int status;
        const char* reply;
    } cases[] = {
        {"unknown token", BuildScoreRecord({"A", 1, 'T', "0123456789abcdef0123456789abcdef", ""}), 403, "ERR token\n"},
        {"no token", BuildScoreRecord({"A", 1, 'T', "", ""}), 403, "ERR token\n"},
        {"wrong key", BuildScoreRecord({"A", 1, 'X', Token(), ""}), 403, "ERR key\n"},
        {"score above the levels' treasure", BuildScoreRecord({"A", kLevelScoreLimit + 1, 'T', Token(), ""}), 400,
         "ERR score\n"},
        {"ten million", BuildScoreRecord({"A", 10'000'000, 'T', Token(), ""}), 400, "ERR score\n"},
        {"negative score", BuildScoreRecord({"A", -1, 'T', Token(), ""}), 400, "ERR score\n"},
        {"empty name", BuildScoreRecord({"", 1, 'T', Token(), ""}), 400, "ERR name\n"},
        {"name of 13", BuildScoreRecord({"ABCDEFGHIJKLM", 1, 'T', Token(), ""}), 400, "ERR name\n"},
        {"name of blanks", BuildScoreRecord({"   ", 1, 'T', Token(), ""}), 400, "ERR name\n"},
        {"control character",
         BuildScoreRecord({"A\x01"
                           "B",
                           1, 'T', Token(), ""}),
         400, "ERR name\n"},
        {"delete character", BuildScoreRecord({"A\x7F", 1, 'T', Token(), ""}), 400, "ERR name\n"},
        {"note of 13", BuildScoreRecord({"A", 1, 'T', Token(), "1234567890123"}), 400, "ERR note\n"},
        {"type 1", "type=1" + BuildScoreRecord({"A", 1, 'T', Token(), ""}).substr(6), 400, "ERR type\n"},
        {"unpadded", "type=0|name=A|score=1|key=T|p=" + Token() + "|add=x|z=", 400, "ERR record\n"},
        {"garbage", "hello world, not a record", 400, "ERR record\n"},
    };
    for (const Case& c : cases) {
        const LoopbackReply r = SendRecord(c.record);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.body, c.reply) << c.what;
    }
    // The edges of what is allowed: the score every treasure of every level gives.
    EXPECT_GT(kLevelScoreLimit, 1000);
    // The largest allowed values: a 12-character name, the level score limit and a 12-character
    // note.
    EXPECT_EQ(Upload("ABCDEFGHIJKL", kLevelScoreLimit, "123456789012").body, "OK\n");
    // A name with blanks around a letter is accepted; only an all-blank name is refused, and a
    // score of 0 is allowed.
    EXPECT_EQ(Upload(" Z ", 0).body, "OK\n");
    // None of the refused cases stored anything.
    EXPECT_EQ(Stored().size(), 2u);
}

// An upload that names its score's identity learns where the score stands
// among the ranked ones: after every verified score as high, hidden ones not counted.
TEST_F(ScoreServer, AnIdentifiedUploadIsToldItsPlaceAmongTheRankedScores) {
    // Setup: four scores verified by hand, then one hidden. The ranked scores that count are 300,
    // 200 and 100.
    StartServer();
    for (const auto& [name, score] : {std::pair{"Ann", 300}, {"Bob", 200}, {"Cy", 100}, {"Hid", 250}})
        ASSERT_EQ(Upload(name, score).body, "OK\n");
    VerifyAllByHand();
    OutsideSql(Db(), "UPDATE scores SET hidden = 1 WHERE name = 'Hid'");
    // The sid parameter names the score's identity. Scores uploaded here stay unverified and never
    // count toward another's place.
    const auto identified = [&](int score, const std::string& sid) {
        return LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" +
                                               EncodeText(BuildScoreRecord({"Dee", score, 'T', Token(), ""})) +
                                               "&sid=" + sid);
    };
    const struct {
        int score;
        const char* reply;
    } cases[] = {{400, "OK place=1\n"}, {300, "OK place=2\n"}, {250, "OK place=2\n"}, {50, "OK place=4\n"}};
    for (const auto& c : cases) {
        // A fresh identity for each, one hex digit apart.
        const std::string sid = std::string(31, 'a') + "0123"[&c - cases];
        EXPECT_EQ(identified(c.score, sid).body, c.reply) << c.score;
    }
    // Refused ids: empty, too short, uppercase hex, and a non-hex g. None of them is stored.
    for (const char* bad : {"", "abc", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"}) {
        const LoopbackReply r = identified(10, bad);
        EXPECT_EQ(r.status, 400) << bad;
        EXPECT_EQ(r.body, "ERR id\n") << bad;
    }
    // Eight rows: the four first uploads plus the four identified ones.
    EXPECT_EQ(Stored().size(), 8u);
    // The same identity again after a restart, with a fresh token: the score is not stored twice.
    StartServer();
    // The identity ending in 0 was the 400 upload. The repeat reports its place and adds no row.
    EXPECT_EQ(identified(400, std::string(31, 'a') + "0").body, "OK repeat place=1\n");
    EXPECT_EQ(Stored().size(), 8u);
}

TEST_F(ScoreServer, TextIsStoredLiterallyAsUtf8AndEscapedOnThePage) {
    StartServer();
    // The note holds every character the page must escape: < > & and the single quote.
    ASSERT_EQ(Upload("<script>", 30, "a<b>&'c'").body, "OK\n");
    // Quote, semicolon and comment characters must reach storage unchanged.
    ASSERT_EQ(Upload("O\"Neil;--", 20, "x';DROP--").body, "OK\n");
    ASSERT_EQ(Upload("\xC8\xE2\xE0\xED", 10, "p|q").body, "OK\n");  // Windows-1251
    VerifyAllByHand();
    const std::string page = TablePage();
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(page.find("a&lt;b&gt;&amp;&#39;c&#39;"), std::string::npos);
    EXPECT_NE(page.find("O&quot;Neil;--"), std::string::npos);
    // The page declares UTF-8, which is why stored text is converted to it.
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    const std::vector<TStoredScore> stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].Name, "<script>");
    EXPECT_EQ(stored[1].Name, "O\"Neil;--");
    EXPECT_EQ(stored[1].Note, "x';DROP--");
    // Rows come back highest score first, so index 2 is the 10-point upload. Its Windows-1251 name
    // comes back as UTF-8 bytes.
    EXPECT_EQ(stored[2].Name, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
    EXPECT_EQ(stored[2].Note, "p|q");
    // The stored address is the connection's loopback peer.
    EXPECT_EQ(stored[2].Address, "127.0.0.1");
}

TEST_F(ScoreServer, TableSurvivesARestartAndKeepsTheBestHundredInOrder) {
    // 0 uploads per minute turns the upload limit off, so 105 quick uploads pass.
    StartServer({"--uploads-per-minute", "0"});
    // P0 to P104 score 0 to 1040 in steps of 10.
    for (int i = 0; i < 105; ++i) ASSERT_EQ(Upload("P" + std::to_string(i), i * 10).body, "OK\n");
    // Exit status 0 shows a clean stop before the database is changed from outside.
    EXPECT_EQ(server->Stop(), 0);
    VerifyAllByHand();
    StartServer();
    const std::string page = TablePage();
    EXPECT_NE(page.find(">1</td><td class=\"name\">P104</td><td class=\"score\">1040</td><td class=\"verified\""),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"played\">0:35</td>"), std::string::npos);
    // Place 100 is P5 with 50. P0 to P4 are left out, and the "<" after P4 keeps "P4" from
    // matching P40 to P49.
    EXPECT_NE(page.find(">100</td><td class=\"name\">P5</td><td class=\"score\">50<"), std::string::npos);
    EXPECT_EQ(page.find("P4<"), std::string::npos);
    // The page is limited to 100 rows, but all 105 scores stay stored.
    EXPECT_EQ(Stored().size(), 105u);
}

TEST_F(ScoreServer, UploadsAndVersionChecksPastTheirLimitsGet429) {
    StartServer({"--uploads-per-minute", "3", "--version-checks-per-minute", "6"});
    // Three uploads use three version checks as well.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Upload("A", i).status, 200);
    // The fourth upload still makes its version check before being refused, so four checks have
    // been used.
    const LoopbackReply limited = Upload("A", 9);
    EXPECT_EQ(limited.status, 429);
    EXPECT_NE(limited.headers.find("Retry-After: 60\r\n"), std::string::npos);
    // Four checks so far; each makes a token, so they have a limit of their own.
    EXPECT_EQ(LoopbackGet(server->Port(), kVersionQuery).status, 200);
    EXPECT_EQ(LoopbackGet(server->Port(), kVersionQuery).status, 200);
    const LoopbackReply checks = LoopbackGet(server->Port(), kVersionQuery);
    // Checks five and six passed, and the seventh is over the limit of 6.
    EXPECT_EQ(checks.status, 429);
    EXPECT_EQ(checks.body, "too many version checks\n");
    EXPECT_EQ(LoopbackGet(server->Port(), kTableQuery).status, 200);  // the table is not limited
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(ScoreServer, BehindATrustedProxyTheLimitCountsTheForwardedClientByIts64) {
    // Two uploads per minute for each forwarded client, counted by /64.
    StartServer({"--uploads-per-minute", "2", "--trusted-proxy", "127.0.0.1"});
    // Addresses inside one /64 are one client; the entries left of the
    // proxy's own are the client's word and count for nothing.
    EXPECT_EQ(UploadVia("2001:db8::1", "A", 1).status, 200);
    // The left entry comes from the client and is skipped, so the rightmost entry counts: the same
    // /64 as the first upload, making a second upload there.
    EXPECT_EQ(UploadVia("198.51.100.9, 2001:db8::ffff:2", "B", 2).status, 200);
    // A third upload from that /64 is over the limit of 2.
    EXPECT_EQ(UploadVia("2001:db8::3", "C", 3).status, 429);
    EXPECT_EQ(UploadVia("2001:db8:0:1::1", "D", 4).status, 200);  // the next /64
    EXPECT_EQ(UploadVia("192.0.2.1", "E", 5).status, 200);
    const std::vector<TStoredScore> stored = Stored();
    ASSERT_EQ(stored.size(), 4u);
    // Rows are listed highest score first. Each stores the full forwarded address, not the /64
    // key.
    EXPECT_EQ(stored[0].Address, "192.0.2.1");
    EXPECT_EQ(stored[1].Address, "2001:db8:0:1::1");
    EXPECT_EQ(stored[2].Address, "2001:db8::ffff:2");
    EXPECT_EQ(stored[3].Address, "2001:db8::1");
}

TEST_F(ScoreServer, WithoutATrustedProxyXForwardedForIsIgnored) {
    StartServer({"--uploads-per-minute", "1"});
    EXPECT_EQ(UploadVia("192.0.2.1", "A", 1).status, 200);
    // Without a trusted proxy both uploads count as the one loopback peer, so the second is over
    // the limit of 1.
    EXPECT_EQ(UploadVia("192.0.2.2", "B", 2).status, 429);
    const std::vector<TStoredScore> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Address, "127.0.0.1");
}

TEST_F(ScoreServer, OneClientCannotTakeMoreThanItsShareOfConnections) {
    // Each source address may hold at most two open connections at once.
    StartServer({"--connections-per-address", "2"});
    std::vector<int> held;
    for (int i = 0; i < 2; ++i) held.push_back(LoopbackConnect(server->Port(), "127.0.0.2"));
    ASSERT_GE(held[0], 0);
    ASSERT_GE(held[1], 0);
    // Gives the server time to accept and count both held connections before the third one tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(
        LoopbackRequest(server->Port(), "GET " + kTableQuery + " HTTP/1.1\r\nHost: x\r\n\r\n", "127.0.0.2").status, 0);
    EXPECT_EQ(LoopbackGet(server->Port(), kTableQuery).status, 200);  // another client is served
    for (int fd : held) close(fd);
    // Closed connections are counted off again.
    LoopbackReply again;
    // Polls for up to 100 × 20 ms = 2 s until the server has counted the closed connections off.
    for (int i = 0; i < 100 && again.status == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        again = LoopbackRequest(
            server->Port(), "GET " + kTableQuery + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "127.0.0.2");
    }
    EXPECT_EQ(again.status, 200);
}

TEST_F(ScoreServer, AnythingElseIsRefusedWithAShortText) {
    StartServer();
    struct Case {
        std::string target;
        int status;
    } cases[] = {
        {"/", 404},
        {"/cgi/other.pl?version&prg=Tidewick", 404},
        {"/cgi/version.pl", 400},
        {"/cgi/version.pl?version&prg=Other", 400},
        {"/cgi/version.pl?prg=Tidewick", 400},
        {"/cgi/version.pl?prg=Tidewick&show&type=1", 400},
        {"/cgi/version.pl?hs&prg=Tidewick", 400},
        {"/cgi/version.pl?hs&prg=Tidewick&inf=" + std::string(9000, 'Q'), 414},
    };
    // Refusal bodies are short: under 100 bytes whatever the request was.
    for (const Case& c : cases) {
        const LoopbackReply r = LoopbackGet(server->Port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target.substr(0, 60);
        EXPECT_LT(r.body.size(), 100u);
    }
    const struct {
        const char* what;
        std::string request;
        int status;
    } raw[] = {
        {"a body", "GET " + kVersionQuery + " HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 413},
        {"a post that is no run",
         "POST " + kVersionQuery + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 413},
        {"a post without a body", "POST " + kVersionQuery + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
        {"another method", "DELETE " + kVersionQuery + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
        {"headers past the memory of a connection",
         "GET " + kVersionQuery + " HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n", 431},
    };
    // A body on a GET and a chunked POST give 413. A POST without a body and DELETE give 405, and
    // a 20000-byte header gives 431.
    for (const auto& c : raw) EXPECT_EQ(LoopbackRequest(server->Port(), c.request).status, c.status) << c.what;
    // After all those refusals the server still answers normal requests.
    EXPECT_EQ(LoopbackGet(server->Port(), kVersionQuery).status, 200);  // still serving
    const LoopbackReply health = LoopbackGet(server->Port(), "/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "OK\n");
}

TEST_F(ScoreServer, StopsCleanlyOnSigterm) {
    StartServer();
    ASSERT_EQ(Upload("Last", 5).body, "OK\n");
    EXPECT_EQ(server->Stop(), 0);
    // After SIGTERM the write-ahead log is either gone or empty, so everything written is in the
    // main file.
    EXPECT_FALSE(fs::exists(folder / "scores.db-wal") && fs::file_size(folder / "scores.db-wal") > 0);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ScoreServer, ASecondServerOnTheSamePortExitsWithTheReason) {
    StartServer();
    // The second server gets its own database but the first one's port.
    ScoreServerProcess second(folder / "second.db", {"--port", std::to_string(server->Port())});
    EXPECT_FALSE(second.Running());
    EXPECT_EQ(second.Stop(), 1);
    EXPECT_NE(second.Errors().find("port " + std::to_string(server->Port()) + " is already in use"), std::string::npos)
        << second.Errors();
    // The first server still serves after the second one failed to start.
    EXPECT_EQ(Upload("Still", 1).body, "OK\n");  // the first one keeps every connection
}

TEST_F(ScoreServer, BindFailuresSayWhy) {
    const struct {
        const char* bind;
        const char* reason;
    } cases[] = {
        {"192.0.2.1", "192.0.2.1 is not an address of this machine"},
        {"localhost", "not a numeric IPv4 or IPv6 address"},
    };
    for (const auto& c : cases) {
        // Each bind is refused with exit status 1 and its reason: an address not on this machine,
        // or a name instead of a numeric address.
        ScoreServerProcess s(folder / "scores.db", {"--bind", c.bind});
        EXPECT_FALSE(s.Running());
        EXPECT_EQ(s.Stop(), 1);
        EXPECT_NE(s.Errors().find(c.reason), std::string::npos) << s.Errors();
    }
}

TEST_F(ScoreServer, RefusesDatabasesItMustNotWriteTo) {
    // Creates a database holding a table the server does not know.
    OutsideSql(folder / "foreign.db", "CREATE TABLE accounts (id INTEGER PRIMARY KEY, password TEXT)");
    // Creates a database claiming schema version 9.
    OutsideSql(folder / "newer.db",
               "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (9)");
    {
        std::string error;
        // The store creates a valid database first; it is then made read-only.
        ASSERT_TRUE(TScoreStore::Open((folder / "readonly.db").string(), error)) << error;
    }
    chmod((folder / "readonly.db").c_str(), 0444);
    // A file nobody may write in a folder nobody may write in (root's, 0755):
    // no room for the write-ahead log.
    fs::create_directories(folder / "locked");
    // The database is created by the test process inside the new folder, then made writable by
    // anyone.
    OutsideSql(folder / "locked" / "scores.db", "CREATE TABLE schema_version (version INTEGER NOT NULL)");
    chmod((folder / "locked" / "scores.db").c_str(), 0666);
    // root writes whatever the mode says: the server then runs as nobody.
    std::vector<std::string> asNobody;
    // setpriv runs the server as user and group 65534 (nobody) with no extra groups, so file modes
    // apply to it.
    if (geteuid() == 0) asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    struct Case {
        const char* file;
        std::vector<std::string> wrapper;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"foreign.db", {}, "holds a table \"accounts\""},
        {"newer.db", {}, "schema version 9, newer"},
        {"readonly.db", asNobody, "read-only"},
    };
    // Only root can switch to nobody, so this case runs only as root.
    if (geteuid() == 0) cases.push_back({"locked/scores.db", asNobody, "cannot keep a write-ahead log beside it"});
    for (const auto& c : cases) {
        // The wrapper's words go before the server's command line.
        ScoreServerProcess s(folder / c.file, {}, c.wrapper);
        EXPECT_FALSE(s.Running()) << c.file;
        EXPECT_EQ(s.Stop(), 1) << c.file;
        EXPECT_NE(s.Errors().find(c.reason), std::string::npos) << c.file << ": " << s.Errors();
    }
}

// The next two change the database behind the server's back. They run without
// verifiers: one starting up checks the schema in a write of its own, which
// would take the lock or bring back the moved table.
TEST_F(ScoreServer, AFailedWriteIsLoggedAndLeavesTheTokenForARetry) {
    // Upload "First" succeeds before the lock is taken, so the unranked page has a row to show
    // while locked.
    StartServer({"--verifiers", "0"});
    ASSERT_EQ(Upload("First", 10).body, "OK\n");
    const std::string record = BuildScoreRecord({"Retry", 20, 'T', Token(), ""});
    {
        OutsideWriter writer(Db());
        // The writer holds the lock, so the server's insert fails once its own wait for the lock
        // runs out.
        ASSERT_TRUE(writer.Locked());
        const LoopbackReply failed = SendRecord(record);
        EXPECT_EQ(failed.status, 500);
        EXPECT_EQ(failed.body, "ERR storage\n");
        // Reads go on while the outside writer holds its lock.
        const LoopbackReply table = LoopbackGet(server->Port(), kUnranked);
        EXPECT_EQ(table.status, 200);
        EXPECT_NE(table.body.find(">First<"), std::string::npos);
    }
    // The error line names the peer, the score, the player's name and the database's message.
    EXPECT_NE(server->Errors().find("127.0.0.1 storage error in upload of 20 by \"Retry\": database is locked"),
              std::string::npos)
        << server->Errors();
    // The failed write did not use up the token, so the same record now goes through once.
    EXPECT_EQ(SendRecord(record).body, "OK\n");  // the same token, once the lock is gone
    EXPECT_EQ(SendRecord(record).body, "ERR token\n");
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(ScoreServer, ATableThatCannotBeReadGivesAnErrorPageNotAnEmptyTable) {
    StartServer({"--verifiers", "0"});
    ASSERT_EQ(Upload("Gone", 10).body, "OK\n");
    // Renames the table behind the server, so its next read of scores fails.
    OutsideSql(Db(), "ALTER TABLE scores RENAME TO scores_moved");
    const LoopbackReply page = LoopbackGet(server->Port(), kTableQuery);
    EXPECT_EQ(page.status, 503);
    EXPECT_NE(page.body.find("cannot be read"), std::string::npos);
    EXPECT_EQ(page.body.find("No scores yet"), std::string::npos);
    // Health reports 503 as well, since the table cannot be read.
    EXPECT_EQ(LoopbackGet(server->Port(), "/health").status, 503);
    EXPECT_NE(server->Errors().find("storage error in table: no such table: scores"), std::string::npos)
        << server->Errors();
}

TEST_F(ScoreServer, AccessLogHasOneLinePerRequestWithoutTheRecord) {
    StartServer();
    const std::string record = BuildScoreRecord({"Nemo", 5, 'T', Token(), ""});
    ASSERT_EQ(SendRecord(record).body, "OK\n");
    // The path holds a control byte, which the access log escapes as \x01.
    LoopbackGet(server->Port(), "/nothing\x01here");
    ASSERT_EQ(server->Stop(), 0);
    // The access log goes to the server's standard output.
    const std::string log = server->Output();
    EXPECT_NE(log.find(" 127.0.0.1 \"GET /cgi/version.pl?version&prg=Tidewick\" 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" 127.0.0.1 \"GET /cgi/version.pl?hs&prg=Tidewick&inf=(record)\" 200 "), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"GET /nothing\\x01here\" 404 "), std::string::npos) << log;
    // The encoded record appears nowhere in the log, only "(record)".
    EXPECT_EQ(log.find(EncodeText(record)), std::string::npos);
    // No error lines: every request here was answered as expected.
    EXPECT_EQ(server->Errors(), "");
}

TEST_F(ScoreServer, SighupReopensTheLogFiles) {
    const fs::path access = folder / "access.log";
    StartServer({"--access-log", access.string()});
    ASSERT_EQ(LoopbackGet(server->Port(), kTableQuery).status, 200);
    // The open log file is renamed, as log rotation does, and the server keeps writing to it until
    // SIGHUP.
    fs::rename(access, folder / "access.log.1");  // what log rotation does
    server->Signal(SIGHUP);
    std::string fresh;
    // Polls up to 200 × 10 ms = 2 s, sending a request each time, until the new access.log holds a
    // line.
    for (int i = 0; i < 200 && fresh.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        LoopbackGet(server->Port(), "/health");
        std::ifstream in(access);
        std::getline(in, fresh);
    }
    EXPECT_NE(fresh.find("\"GET /health\" 200"), std::string::npos);
    std::ifstream old(folder / "access.log.1");
    std::string first;
    std::getline(old, first);
    // The renamed file keeps the table request made before the rename.
    EXPECT_NE(first.find("show&type=0\" 200"), std::string::npos);
    EXPECT_EQ(server->Stop(), 0);
}

TEST_F(ScoreServer, SigtermStopsItAtOnceWithTricklingClients) {
    StartServer();
    std::vector<int> tricklers;
    // Eight connections from a second loopback address each send a request line that never ends.
    for (int i = 0; i < 8; ++i) {
        const int fd = LoopbackConnect(server->Port(), "127.0.0.2");
        // The string is exactly 35 bytes. MSG_NOSIGNAL keeps a closed connection from raising
        // SIGPIPE in the test.
        if (fd >= 0) send(fd, "GET /cgi/version.pl?prg=Tidewick&sh", 35, MSG_NOSIGNAL);
        tricklers.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->Signal(SIGTERM);
    // The server must exit with status 0 within 5 s, without waiting for the unfinished requests.
    EXPECT_EQ(server->WaitForExit(5.0), 0);
    for (int fd : tricklers) close(fd);
    EXPECT_NE(server->Output().find("tidewick-scores: stopped"), std::string::npos);
}

// Spawns the server directly and sends SIGTERM 0, 1, 3, 10 and 30 ms after start, each time
// checking that it exits within 5 s.
TEST(ScoreServerStart, AStopSignalRightAfterStartIsNotLost) {
    const fs::path folder = fs::temp_directory_path() / ("tidewick-scores-early-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (int delayMs : {0, 1, 3, 10, 30}) {
        const std::string db = (folder / "scores.db").string();
        std::vector<std::string> args = {kScoresProgram, "--port", "0", "--db", db};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server's standard output is sent to /dev/null because nothing reads it here.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, kScoresProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGTERM);
        int status = 0;
        pid_t done = 0;
        // Polls up to 500 × 10 ms = 5 s without blocking.
        for (int i = 0; i < 500 && done == 0; ++i) {
            done = waitpid(pid, &status, WNOHANG);
            if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(done, pid) << "still running 5 s after a SIGTERM sent " << delayMs << " ms after start";
        // A process still running is killed and reaped, so no server outlives the test.
        if (done != pid) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    fs::remove_all(folder);
}

TEST(ScoreServerOptions, HelpPrintsTheUsageAndExitsWithZero) {
    const ProgramResult r = RunProgram(kScoresProgram, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: tidewick-scores"), std::string::npos);
    EXPECT_NE(r.out.find("--trusted-proxy"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST(ScoreServerOptions, BadArgumentsExitWithTwo) {
    // Each list is refused with exit status 2 and the server never runs. The lists are a port
    // above 65535, a key of two letters, a negative rate, an unknown option, --db without a value,
    // a proxy name instead of an address, and a non-number.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          {"--key", "TT"},
                                          {"--uploads-per-minute", "-1"},
                                          {"--nonsense", "1"},
                                          {"--db"},
                                          {"--trusted-proxy", "proxy.example"},
                                          {"--connections-per-address", "x"}}) {
        ScoreServerProcess s(fs::temp_directory_path() / "unused.db", args);
        EXPECT_FALSE(s.Running());
        EXPECT_EQ(s.Stop(), 2);
    }
}

}  // namespace
