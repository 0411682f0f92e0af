// The real tidewick-scores on a loopback port, driven with the game's own
// record and codec.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"
#include "support/ScoreServerProcess.h"
#include "tools/tidewick-scores/ScoreStore.h"

namespace fs = std::filesystem;

namespace {

const std::string kVersion = "/cgi/version.pl?version&prg=Tidewick";
const std::string kTable = "/cgi/version.pl?prg=Tidewick&show&type=0";

class ScoreServer : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tidewick-scores-" + std::to_string(getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(folder);
    }
    void StartServer(std::vector<std::string> args = {}) {
        server = std::make_unique<ScoreServerProcess>(folder / "scores.db", std::move(args));
        ASSERT_TRUE(server->Running());
    }
    std::string Token() {
        const LoopbackReply r = LoopbackGet(server->Port(), kVersion);
        return ServerValueFromReply(r.body);
    }
    LoopbackReply SendRecord(const std::string& record) {
        return LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(record));
    }
    // A whole upload as the game makes it: version check, then the record.
    LoopbackReply Upload(const std::string& name, int score, const std::string& note = "", char key = 'T') {
        return SendRecord(BuildScoreRecord({name, score, key, Token(), note}));
    }
    std::string TablePage() { return LoopbackGet(server->Port(), kTable).body; }
    std::vector<TStoredScore> Stored() {
        server->Stop();
        std::string error;
        auto store = TScoreStore::Open((folder / "scores.db").string(), error);
        EXPECT_TRUE(store) << error;
        return store ? store->Best(1000) : std::vector<TStoredScore>{};
    }

    fs::path folder;
    std::unique_ptr<ScoreServerProcess> server;
};

TEST_F(ScoreServer, VersionReplyCarriesAFreshTokenInTheFifthField) {
    StartServer();
    const LoopbackReply first = LoopbackGet(server->Port(), kVersion);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.substr(0, 2), "OK");
    const std::string token = ServerValueFromReply(first.body);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(Token(), token);
}

TEST_F(ScoreServer, AcceptedUploadIsOnTheTableAndItsTokenWorksOnce) {
    StartServer();
    const std::string token = Token();
    const std::string record = BuildScoreRecord({"Nemo", 950, 'T', token, "deep"});
    const LoopbackReply accepted = SendRecord(record);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.body, "OK\n");
    const LoopbackReply reused = SendRecord(record);
    EXPECT_EQ(reused.body, "ERR token\n");
    const std::string page = TablePage();
    EXPECT_NE(page.find("<td class=\"name\">Nemo</td><td class=\"score\">950</td><td class=\"note\">deep</td>"),
              std::string::npos);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ScoreServer, RefusesRecordsThatBreakTheRules) {
    StartServer();
    struct Case {
        const char* what;
        std::string record;
        const char* reply;
    } cases[] = {
        {"unknown token", BuildScoreRecord({"A", 1, 'T', "0123456789abcdef0123456789abcdef", ""}), "ERR token\n"},
        {"no token", BuildScoreRecord({"A", 1, 'T', "", ""}), "ERR token\n"},
        {"wrong key", BuildScoreRecord({"A", 1, 'X', Token(), ""}), "ERR key\n"},
        {"score too high", BuildScoreRecord({"A", 10'000'001, 'T', Token(), ""}), "ERR score\n"},
        {"negative score", BuildScoreRecord({"A", -1, 'T', Token(), ""}), "ERR score\n"},
        {"empty name", BuildScoreRecord({"", 1, 'T', Token(), ""}), "ERR name\n"},
        {"name of 13", BuildScoreRecord({"ABCDEFGHIJKLM", 1, 'T', Token(), ""}), "ERR name\n"},
        {"type 1", "type=1" + BuildScoreRecord({"A", 1, 'T', Token(), ""}).substr(6), "ERR type\n"},
        {"unpadded", "type=0|name=A|score=1|key=T|p=" + Token() + "|add=x|z=", "ERR record\n"},
        {"garbage", "hello world, not a record", "ERR record\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(SendRecord(c.record).body, c.reply) << c.what;
    // The edges of what is allowed.
    EXPECT_EQ(Upload("ABCDEFGHIJKL", 10'000'000).body, "OK\n");
    EXPECT_EQ(Upload("Z", 0).body, "OK\n");
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(ScoreServer, TextIsStoredLiterallyAsUtf8AndEscapedOnThePage) {
    StartServer();
    ASSERT_EQ(Upload("<script>", 30, "a<b>&'c'").body, "OK\n");
    ASSERT_EQ(Upload("O\"Neil;--", 20, "x'; DROP TABLE scores;--").body, "OK\n");
    ASSERT_EQ(Upload("\xC8\xE2\xE0\xED", 10, "p|q").body, "OK\n");  // Windows-1251
    const std::string page = TablePage();
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(page.find("a&lt;b&gt;&amp;&#39;c&#39;"), std::string::npos);
    EXPECT_NE(page.find("O&quot;Neil;--"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    const std::vector<TStoredScore> stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].Name, "<script>");
    EXPECT_EQ(stored[1].Name, "O\"Neil;--");
    EXPECT_EQ(stored[1].Note, "x'; DROP TABLE scores;--");
    EXPECT_EQ(stored[2].Name, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");
    EXPECT_EQ(stored[2].Note, "p|q");
    EXPECT_EQ(stored[2].Address, "127.0.0.1");
}

TEST_F(ScoreServer, TableSurvivesARestartAndKeepsTheBestHundredInOrder) {
    StartServer({"--uploads-per-minute", "0"});
    for (int i = 0; i < 105; ++i) ASSERT_EQ(Upload("P" + std::to_string(i), i * 10).body, "OK\n");
    EXPECT_EQ(server->Stop(), 0);
    StartServer();
    const std::string page = TablePage();
    EXPECT_NE(page.find(">1</td><td class=\"name\">P104</td><td class=\"score\">1040<"), std::string::npos);
    EXPECT_NE(page.find(">100</td><td class=\"name\">P5</td><td class=\"score\">50<"), std::string::npos);
    EXPECT_EQ(page.find("P4<"), std::string::npos);
    EXPECT_EQ(Stored().size(), 105u);
}

TEST_F(ScoreServer, UploadsPastTheLimitGet429) {
    StartServer({"--uploads-per-minute", "3"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Upload("A", i).status, 200);
    const LoopbackReply limited = Upload("A", 9);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(LoopbackGet(server->Port(), kVersion).status, 200);  // the version check is not limited
    EXPECT_EQ(Stored().size(), 3u);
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
    for (const Case& c : cases) {
        const LoopbackReply r = LoopbackGet(server->Port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target.substr(0, 60);
        EXPECT_LT(r.body.size(), 100u);
    }
    EXPECT_EQ(LoopbackGet(server->Port(), kVersion).status, 200);  // still serving
}

TEST_F(ScoreServer, StopsCleanlyOnSigterm) {
    StartServer();
    ASSERT_EQ(Upload("Last", 5).body, "OK\n");
    EXPECT_EQ(server->Stop(), 0);
    EXPECT_FALSE(fs::exists(folder / "scores.db-wal") && fs::file_size(folder / "scores.db-wal") > 0);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST(ScoreServerOptions, BadArgumentsExitWithTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"}, {"--key", "TT"},
                                          {"--uploads-per-minute", "-1"}, {"--nonsense", "1"}, {"--db"}}) {
        ScoreServerProcess s(fs::temp_directory_path() / "unused.db", args);
        EXPECT_FALSE(s.Running());
        EXPECT_EQ(s.Stop(), 2);
    }
}

} // namespace
