// tidewick-scores admin: the operator's commands on the database of a running server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/online/ScoreRecord.h"
#include "game/store/TextCodec.h"
#include "support/ToolPrograms.h"
#include "support/RunProgram.h"
#include "support/ScoreServerProcess.h"
#include "tools/tidewick-scores/ScoreStore.h"

namespace fs = std::filesystem;

namespace {

// Scores without runs are listed for the moderators; hidden and banned ones are not.
const std::string kUnrankedQuery = "/cgi/version.pl?prg=Tidewick&show&type=0&unranked";

// Fixture: every test gets a fresh folder and a running server that already holds three uploads.
// Ids follow upload order, so 1, 2 and 3 are Nemo (300), Troll (200) and Dory (100), and tests
// refer to them by number.
class ScoresAdmin : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and separate tests from sharing a
        // database. The remove_all first clears anything an interrupted earlier run left behind.
        folder = fs::temp_directory_path() / ("tidewick-admin-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        server = std::make_unique<ScoreServerProcess>(folder / "scores.db");
        // Uploads need a live server, so the test stops here if it did not start.
        ASSERT_TRUE(server->Running());
        for (const auto& [name, score] : {std::pair{"Nemo", 300}, {"Troll", 200}, {"Dory", 100}})
            ASSERT_EQ(Upload(name, score).body, "OK\n");
    }
    void TearDown() override {
        // The server is destroyed before the folder that holds its database is removed.
        server.reset();
        fs::remove_all(folder);
    }
    // Follows the game's two steps. A version request returns a server value, which goes into the
    // score record as its token. The record, with a note that starts with a tab, is then encoded
    // into the hs query.
    LoopbackReply Upload(const std::string& name, int score) {
        const std::string token =
            ServerValueFromReply(LoopbackGet(server->Port(), "/cgi/version.pl?version&prg=Tidewick").body);
        return LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" +
                                               EncodeText(BuildScoreRecord({name, score, 'T', token, "\tnote"})));
    }
    ProgramResult Admin(std::vector<std::string> args) {
        // The tool works directly on the database file that the running server is using.
        args.insert(args.begin(), {"admin", "--db", (folder / "scores.db").string()});
        return RunProgram(kScoresProgram, args);
    }
    bool OnTable(const std::string& name) {
        // The name is matched as the whole text between '>' and '<'. That way "Nemo" is found only
        // as a cell's full text, not inside a longer name.
        return LoopbackGet(server->Port(), kUnrankedQuery).body.find(">" + name + "<") != std::string::npos;
    }
    fs::path folder;
    std::unique_ptr<ScoreServerProcess> server;
};

TEST_F(ScoresAdmin, ListShowsEveryScoreBestFirstAsTabSeparatedLines) {
    const ProgramResult r = Admin({"list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "id\tscore\tname\tnote\tdate\taddress\tshown\trun");
    EXPECT_NE(r.out.find("\n1\t300\tNemo\t?note\t"), std::string::npos)
        << r.out;  // a tab in a note cannot split a line
    // The line before Dory's is Troll's at 200. It ends with the loopback address, shown "yes" and
    // run "unverified". Dory at 100 comes next, so lines are ordered by score.
    EXPECT_NE(r.out.find("\t127.0.0.1\tyes\tunverified\n3\t100\tDory\t"), std::string::npos) << r.out;
}

TEST_F(ScoresAdmin, HideUnhideAndBanChangeTheTableOfTheRunningServer) {
    ASSERT_EQ(Admin({"hide", "2"}).status, 0);
    EXPECT_FALSE(OnTable("Troll"));
    EXPECT_NE(Admin({"list"}).out.find("\tTroll\t?note\t"), std::string::npos);  // still stored
    ASSERT_EQ(Admin({"unhide", "2"}).status, 0);
    EXPECT_TRUE(OnTable("Troll"));

    ASSERT_EQ(Admin({"ban", "TROLL"}).status, 0);  // any case
    EXPECT_FALSE(OnTable("Troll"));
    EXPECT_TRUE(OnTable("Nemo"));
    // A new upload under the banned name in another case is refused with 403.
    const LoopbackReply refused = Upload("troll", 999);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, "ERR banned\n");
    EXPECT_NE(Admin({"list"}).out.find("\tTroll\t?note\t"), std::string::npos);
    // For a banned name the shown column reads "banned" instead of "yes".
    EXPECT_NE(Admin({"list"}).out.find("\tbanned\tunverified\n"), std::string::npos);

    // An unknown id is a failed command, status 1, not a usage error.
    const ProgramResult missing = Admin({"hide", "99"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no score 99"), std::string::npos);
}

TEST_F(ScoresAdmin, BackupIsAWholeConsistentCopyWhileTheServerRuns) {
    const fs::path copy = folder / "copy.db";
    ASSERT_EQ(Admin({"backup", copy.string()}).status, 0);
    // No -wal file sits beside the copy, so copy.db alone holds the whole database.
    EXPECT_FALSE(fs::exists(folder / "copy.db-wal"));
    std::string error;
    auto store = TScoreStore::Open(copy.string(), error);
    ASSERT_TRUE(store) << error;
    const auto all = store->All(error);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    // All returns scores best first, so the 300 of Nemo is at index 0.
    EXPECT_EQ((*all)[0].Name, "Nemo");
    // An existing file is never overwritten.
    const ProgramResult again = Admin({"backup", copy.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
}

TEST_F(ScoresAdmin, BadCommandsExitWithTwo) {
    // Status 2 covers missing and unknown commands, a missing or extra argument, and an id that is
    // not a non-negative number.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"drop"},
                                                 {"hide"},
                                                 {"hide", "x"},
                                                 {"hide", "-1"},
                                                 {"ban"},
                                                 {"list", "extra"},
                                                 {"backup"}})
        EXPECT_EQ(Admin(args).status, 2) << (args.empty() ? "(none)" : args[0]);
}

}  // namespace
