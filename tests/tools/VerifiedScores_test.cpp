// Scores proven by their runs: the real tidewick-scores on a loopback port
// with its verifier processes replaying runs with the real game.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"
#include "support/ToolPrograms.h"
#include "support/SanitizerBuild.h"
#include "support/ScoreServerProcess.h"
#include "tools/tidewick-scores/ScoreStore.h"

// Runs the scores server as a real process on a loopback port and checks, end to end, that a score
// sent with its run is replayed by verifier processes and then ranked or rejected. The fixture
// gives each test its own temporary folder holding the database. Send follows the game's order:
// take a token from the version query, upload the score under it, then post the run under the same
// token. Scores reads the database file directly, apart from the server. Settled polls it until no
// score is pending, so assertions see the verifiers' final decisions.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The game executable the server replays runs with, also handed to verifiers started by hand.
const std::string kGame = std::string(TIDEWICK_RUN_DIR) + "/tidewick";
// Ann's game on level 1: game over with 60 points at tick 4296.
const fs::path kRun = fs::path(TIDEWICK_SOURCE_DIR) / "tests" / "fixtures" / "runs" / "level1-game-over.run";
// Replays take many times longer under the sanitizers.
const auto kVerifiedWithin = std::chrono::seconds(kSanitizerBuild ? 60 : 5);

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// /proc polling loop below relies on.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both the game executable and its data archive are needed for a replay; without them every test
// is skipped in SetUp.
bool HaveGame() { return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil") && fs::exists(kGame); }

class VerifiedScores : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGame()) GTEST_SKIP() << "game not built";
        // The pid and the test name make the folder unique, so concurrent test binaries and tests
        // never share a database.
        folder = fs::temp_directory_path() / ("tidewick-verified-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same pid and name, so each test starts
        // from an empty database.
        fs::remove_all(folder);
        fs::create_directories(folder);
        run = ReadAll(kRun);
    }
    void TearDown() override {
        // Stops the server process before its folder, and the database inside it, is deleted.
        server.reset();
        fs::remove_all(folder);
    }
    void StartServer(std::vector<std::string> args = {}) {
        server = std::make_unique<ScoreServerProcess>(folder / "scores.db", std::move(args));
        ASSERT_TRUE(server->Running()) << server->Errors();
    }
    // Each token comes from a fresh version query; the upload and the run must then use the same
    // one to be tied together.
    std::string Token() { return ServerValueFromReply(LoopbackGet(server->Port(), kVersionQuery).body); }
    LoopbackReply Upload(const std::string& name, int score, const std::string& token) {
        return LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" +
                                               EncodeText(BuildScoreRecord({name, score, 'T', token, ""})));
    }
    // Built by hand so the body and its Content-Length can be set exactly; Content-Length is the
    // body's byte count.
    LoopbackReply PostRun(const std::string& token, const std::string& body) {
        return LoopbackRequest(server->Port(),
                               "POST /cgi/version.pl?run&prg=Tidewick&p=" + token +
                                   " HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    // What the game does: the version check, the upload, then the run with the same token.
    LoopbackReply Send(const std::string& name, int score, const std::string& body) {
        const std::string token = Token();
        EXPECT_EQ(Upload(name, score, token).body, "OK\n");
        return PostRun(token, body);
    }
    std::vector<TStoredScore> Scores() {
        std::string error;
        // Opens the database file the server writes, separately from the server, so tests see what
        // is stored and not what is served.
        auto store = TScoreStore::Open((folder / "scores.db").string(), error);
        EXPECT_TRUE(store) << error;
        // On any failure the result is an empty list after the recorded expectation failure, so
        // callers' size assertions fail instead of crashing.
        auto all = store ? store->All(error) : std::nullopt;
        return all ? *all : std::vector<TStoredScore>{};
    }
    // Waits until no score is pending; every score, best first.
    std::vector<TStoredScore> Settled(std::chrono::seconds limit) {
        // The do-while reads at least once even with a zero limit; past the limit it returns the
        // last read, pending scores included, so the callers' status checks report the timeout.
        const auto end = Clock::now() + limit;
        std::vector<TStoredScore> scores;
        do {
            scores = Scores();
            if (std::none_of(scores.begin(), scores.end(), [](const TStoredScore& s) { return s.Status == kPending; }))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < end);
        return scores;
    }
    // Returns the first score whose name and points both match, or null when none does.
    const TStoredScore* Named(const std::vector<TStoredScore>& scores, const std::string& name, long score) {
        for (const TStoredScore& s : scores)
            if (s.Name == name && s.Score == score) return &s;
        return nullptr;
    }

    fs::path folder;
    std::string run;
    std::unique_ptr<ScoreServerProcess> server;
};

TEST_F(VerifiedScores, AScoreWithItsRunIsPendingThenVerifiedAndRanked) {
    StartServer();
    const LoopbackReply sent = Send("Ann", 60, run);
    EXPECT_EQ(sent.status, 200);
    EXPECT_EQ(sent.body, "OK pending\n");
    const auto start = Clock::now();
    const std::vector<TStoredScore> scores = Settled(kVerifiedWithin);
    // Settled returns on time or at the limit, so this check separates a verification that
    // finished from one that only timed out.
    EXPECT_LT(Clock::now() - start, kVerifiedWithin);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].Status, kVerified) << scores[0].Reason;
    // The fixture run ends at tick 4296, so the verified replay records that length.
    EXPECT_EQ(scores[0].RunTicks, 4296);

    // The played time 0:35 comes from 4296 ticks; it fits 120 ticks a second rounded down (4296 /
    // 120 = 35.8).
    const std::string page = LoopbackGet(server->Port(), kTableQuery).body;
    EXPECT_NE(page.find("<td class=\"rank\">1</td><td class=\"name\">Ann</td><td class=\"score\">60</td>"
                        "<td class=\"verified\" title=\"its run replays to this score\">\u2713</td>"
                        "<td class=\"played\">0:35</td>"),
              std::string::npos)
        << page;
    // The ampersand is escaped because the link is inside the HTML page.
    const std::string link = "?prg=Tidewick&amp;run=" + std::to_string(scores[0].Id);
    EXPECT_NE(page.find("<a href=\"" + link + "\">run</a>"), std::string::npos);
    const LoopbackReply download =
        LoopbackGet(server->Port(), "/cgi/version.pl?prg=Tidewick&run=" + std::to_string(scores[0].Id));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, run);
    EXPECT_NE(download.headers.find("Content-Disposition: attachment; filename=\"tidewick-run-"), std::string::npos);
    // The date is cut from the reply itself, so only the rest of the object is compared exactly
    // and the date just has to sit in its place, ten characters long.
    const std::string json = LoopbackGet(server->Port(), kTableQuery + "&format=json").body;
    EXPECT_EQ(json, "[{\"rank\":1,\"id\":" + std::to_string(scores[0].Id) +
                        ",\"name\":\"Ann\",\"score\":60,\"verified\":true,\"status\":\"verified\",\"reason\":\"\","
                        "\"run\":\"/cgi/version.pl?prg=Tidewick&run=" +
                        std::to_string(scores[0].Id) + "\",\"run_seconds\":35,\"note\":\"\",\"date\":\"" +
                        json.substr(json.find("\"date\":\"") + 8, 10) + "\"}]\n");
    // The unranked view holds no entry, since a verified score is ranked.
    EXPECT_EQ(LoopbackGet(server->Port(), kTableQuery + "&unranked&format=json").body, "[]\n");
    // A run id the database does not hold is answered with 404.
    EXPECT_EQ(LoopbackGet(server->Port(), "/cgi/version.pl?prg=Tidewick&run=999").status, 404);
}

TEST_F(VerifiedScores, RunsThatDoNotProveTheirScoreAreRejectedWithTheReason) {
    StartServer();
    const struct {
        const char* what;
        std::string name;
        int score;
        std::string body;
        const char* reply;
        std::string reason;
    } cases[] = {
        // Swimming right 142 ticks longer takes a third treasure before the fish end the game.
        {"one event moved", "Ann", 60, std::regex_replace(run, std::regex("\n1058 key up"), "\n1200 key up"),
         "OK pending\n", "the replay scores 90, not the claimed 60"},
        // Swimming on 142 ticks sooner: the game is not over by the run's end.
        {"one event moved earlier", "Ann", 60,
         std::regex_replace(run, std::regex("\n2158 key down"), "\n2300 key down"), "OK pending\n",
         "incomplete run: the game is still in gsPlaying at the run's end (tick 4296)"},
        {"a claimed score above the run's", "Ann", 999, run, "OK pending\n",
         "the replay scores 60, not the claimed 999"},
        {"another player's run", "Bob", 60, run, "OK pending\n", "the run was played by \"Ann\", not by \"Bob\""},
        {"another end", "Ann", 60, std::regex_replace(run, std::regex("run end 4296"), "run end 4297"), "OK pending\n",
         "the run does not end where its replay ends (tick 4296, score 60, level 1)"},
        {"a malformed run", "Ann", 60, run + "4280 key press Rihgt\n", "OK pending\n",
         "malformed run: line 20: unknown key 'Rihgt'"},
        {"another game version", "Ann", 60,
         std::regex_replace(run, std::regex("run game \"[^\"]*\""), "run game \"9.9\""),
         "OK rejected: this game version is not ranked\n", "this game version is not ranked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LoopbackReply reply = Send(c.name, c.score, c.body);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, c.reply);
    }
    // Seven replays queue up, so the wait is three times that for a single run.
    const std::vector<TStoredScore> scores = Settled(kVerifiedWithin * 3);
    ASSERT_EQ(scores.size(), std::size(cases));
    for (const TStoredScore& s : scores) {
        SCOPED_TRACE(s.Name + " " + std::to_string(s.Score));
        EXPECT_EQ(s.Status, kRejected);
        // Every case keeps its run, including the one refused at once for its game version.
        EXPECT_TRUE(s.HasRun);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool found = false;
        // rfind at position 0 is a prefix test: a stored reason may carry more text after the
        // expected one.
        for (const TStoredScore& s : scores) found = found || s.Reason.rfind(c.reason, 0) == 0;
        EXPECT_TRUE(found) << c.reason;
    }
    // With nothing verified the ranked table shows only its empty message.
    EXPECT_NE(LoopbackGet(server->Port(), kTableQuery).body.find("No verified scores yet."), std::string::npos);
    const std::string unranked = LoopbackGet(server->Port(), kTableQuery + "&unranked").body;
    EXPECT_NE(unranked.find("<td class=\"status rejected\">rejected</td><td class=\"reason\">the replay scores 60, not "
                            "the claimed 999</td>"),
              std::string::npos)
        << unranked;
}

TEST_F(VerifiedScores, ARunThatNeverEndsIsHeldAtTheProcessorLimit) {
    // One second of processor time lets the endless replay be cut off quickly.
    StartServer({"--verify-seconds", "1"});
    // Paused at tick 1000 and never unpaused: the game is never over.
    const std::string endless =
        run.substr(0, run.find("1058 key up")) + "1000 key press P\nrun end 1000000000 score 60 level 1\n";
    EXPECT_EQ(Send("Ann", 60, endless).body, "OK pending\n");
    // A fixed 20 seconds gives the one-second limit and the server's handling room under any
    // build.
    const std::vector<TStoredScore> scores = Settled(std::chrono::seconds(20));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].Status, kRejected);
    EXPECT_EQ(scores[0].Reason, "the replay used more than 1 s of processor time");
}

TEST_F(VerifiedScores, ARunIsTakenOnlyOnceWithItsUploadsToken) {
    // No verifiers means nothing leaves pending, and a 1 KB limit makes the 5000-byte declaration
    // below too long.
    StartServer({"--max-run-kb", "1", "--verifiers", "0", "--game", kGame});
    const std::string token = Token();
    EXPECT_EQ(PostRun(token, run).status, 403);  // no score sent with it yet
    ASSERT_EQ(Upload("Ann", 60, token).body, "OK\n");
    // An empty body is refused as a malformed run, with the reason given.
    const LoopbackReply empty = PostRun(token, "");
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(empty.body, "ERR run: not a run: no 'run game' line\n");
    // Too long: refused from its declared length, before the body is read.
    const LoopbackReply tooLong =
        LoopbackRequest(server->Port(), "POST /cgi/version.pl?run&prg=Tidewick&p=" + token +
                                            " HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n");
    EXPECT_EQ(tooLong.status, 413);
    // A token the server never issued is refused with its own error.
    EXPECT_EQ(PostRun("0123456789abcdef0123456789abcdef", run).body, "ERR token\n");
    EXPECT_EQ(PostRun(token, run).body, "OK pending\n");
    // A second run for the same token is refused with 409, so a run cannot be replaced after it is
    // queued.
    const LoopbackReply again = PostRun(token, run);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body, "ERR run already sent\n");
    // A score sent without its run stays unverified, outside the ranking.
    ASSERT_EQ(Upload("Bob", 60, Token()).body, "OK\n");
    // The score that has its run comes first and stays pending with no verifier; the score without
    // a run is unverified.
    const std::vector<TStoredScore> scores = Scores();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Status, kPending);
    EXPECT_EQ(scores[1].Status, kUnverified);
}

// Verifiers are processes of their own fed by the database: one started by
// hand takes what waits, and one that dies is replaced.
TEST_F(VerifiedScores, VerifiersCanBeAddedAndAreReplacedWhenTheyDie) {
    // With no verifiers of its own the server leaves the run pending until one is started by hand.
    StartServer({"--verifiers", "0", "--game", kGame});
    EXPECT_EQ(Send("Ann", 60, run).body, "OK pending\n");
    // The pause shows the run is not taken while no verifier runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(Scores()[0].Status, kPending);
    std::vector<std::string> args = {kScoresProgram, "verifier",     "--db",        (folder / "scores.db").string(),
                                     "--game",       kGame,          "--game-data", TIDEWICK_RUN_DIR,
                                     "--work-dir",   folder.string()};
    // Under the sanitizers the verifier's memory limit is set to 0.
    if (kSanitizerBuild) args.insert(args.end(), {"--verify-memory-mb", "0"});
    std::vector<char*> argv;
    // The pointers come from the strings in args, which must outlive the spawn call.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t verifier = -1;
    // The verifier inherits this process's environment through environ.
    ASSERT_EQ(posix_spawn(&verifier, kScoresProgram.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    const std::vector<TStoredScore> scores = Settled(kVerifiedWithin);
    EXPECT_EQ(scores[0].Status, kVerified) << scores[0].Reason;
    // A verifier stopped with SIGTERM is expected to exit normally with status 0.
    kill(verifier, SIGTERM);
    int status = -1;
    waitpid(verifier, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // The server's own verifier, killed: another one starts and takes the next run.
    server.reset();
    StartServer();
    std::string children;
    // Polls the server's children list for up to 100 × 20 ms, about 2 s, until its own verifier
    // appears.
    for (int i = 0; i < 100 && children.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        children =
            ReadAll("/proc/" + std::to_string(server->Pid()) + "/task/" + std::to_string(server->Pid()) + "/children");
    }
    ASSERT_FALSE(children.empty());
    // std::stoi reads the first child pid in the list; SIGKILL makes the server log signal 9.
    kill(std::stoi(children), SIGKILL);
    EXPECT_EQ(Send("Ann", 60, run).status, 200);
    // Two seconds more cover the server's wait before it starts another verifier.
    const std::vector<TStoredScore> after = Settled(kVerifiedWithin + std::chrono::seconds(2));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].Status, kVerified) << after[1].Reason;
    EXPECT_NE(server->Errors().find("ended (signal 9); another starts in a second"), std::string::npos)
        << server->Errors();
}

}  // namespace
