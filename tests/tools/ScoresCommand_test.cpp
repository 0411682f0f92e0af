// tidewick-data scores: the game's upload code against the real score server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/online/ScoreRecord.h"
#include "game/shell/GameVersion.h"
#include "game/store/TextCodec.h"
#include "support/ToolPrograms.h"
#include "support/RunProgram.h"
#include "support/ScoreServerProcess.h"

namespace fs = std::filesystem;

namespace {

// Fixture that only supplies an empty folder per test. Tests that talk to a server start their
// own, because one test needs no server at all.
class ScoresCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tidewick-data-scores-" + std::to_string(getpid()) + "-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Written in binary mode so the bytes land unchanged. Returns the path to pass as
    // --server-ini.
    std::string WriteIni(const std::string& text) {
        const fs::path ini = folder / "server.ini";
        std::ofstream(ini, std::ios::binary) << text;
        return ini.string();
    }
    fs::path folder;
};

TEST_F(ScoresCommand, UploadPrintsWhatTheGameSentAndTheServerKeepsIt) {
    ScoreServerProcess server(folder / "scores.db");
    ASSERT_TRUE(server.Running());
    // ServerIni gives the text that points the tool at this server.
    const std::string ini = WriteIni(server.ServerIni());
    // "Иван" in UTF-8 goes out as four Windows-1251 bytes.
    const std::string id = "0123456789abcdef0123456789abcdef";
    const ProgramResult r =
        RunProgram(kDataProgram, {"scores", "upload", "--name", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "--score", "4200",
                                  "--extra", "say \"hi\"", "--id", id, "--server-ini", ini});
    ASSERT_EQ(r.status, 0) << r.err;
    // 16 is the length of the text "server_value":" (key, quotes, colon and opening quote). The
    // next 32 characters are the token.
    const size_t tokenAt = r.out.find("\"server_value\":\"") + 16;
    const std::string token = r.out.substr(tokenAt, 32);
    // Rebuilding the record with the game's own function yields the expected check field and
    // encoded form, so neither is copied by hand.
    const std::string record = BuildScoreRecord({"\xC8\xE2\xE0\xED", 4200, 'T', token, "say \"hi\""});
    // The JSON shows every step: version reply, server value, the record with the name back in
    // UTF-8 and quotes escaped, the encoded form, then the outcome. Everything after the record's
    // last '=' is its z field.
    EXPECT_EQ(r.out, "{\"version_reply\":\"OK|Tidewick|1|scores|" + token + "|ranked=" + GameVersion() +
                         "|\",\"server_value\":\"" + token +
                         "\",\"record\":\"type=0|name=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD|score=4200|key=T|p=" + token +
                         "|add=say \\\"hi\\\"|z=" + record.substr(record.rfind('=') + 1) + "\",\"encoded\":\"" +
                         EncodeText(record) +
                         "\",\"sent\":true,\"result\":\"stored\",\"stored\":true,\"place\":1,\"refusal\":null,"
                         "\"message\":\"Your score is number 1 in the world!\"}\n");
    // The server's log shows that the --id value was sent as the sid parameter.
    EXPECT_NE(server.Output().find("&sid=" + id + "\""), std::string::npos) << server.Output();
    // Without its run the score is kept, not ranked.
    const std::string page = LoopbackGet(server.Port(), "/cgi/version.pl?prg=Tidewick&show&type=0&unranked").body;
    // The table shows the name in UTF-8 with the status "unverified".
    EXPECT_NE(
        page.find("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD</td><td class=\"score\">4200</td><td class=\"status unverified\">"),
        std::string::npos);
}

TEST_F(ScoresCommand, UploadWithARunSendsItAfterTheRecord) {
    ScoreServerProcess server(folder / "scores.db");
    ASSERT_TRUE(server.Running());
    const std::string ini = WriteIni(server.ServerIni());
    const std::string run =
        (fs::path(TIDEWICK_SOURCE_DIR) / "tests" / "fixtures" / "runs" / "level1-game-over.run").string();
    const ProgramResult r = RunProgram(
        kDataProgram, {"scores", "upload", "--name", "Ann", "--score", "60", "--run", run, "--server-ini", ini});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",\"sent\":true,\"result\":\"stored\",\"stored\":true,"), std::string::npos) << r.out;
    // The run goes out in its own request after the score is stored. The server's reply to it, "OK
    // pending", is printed as it came.
    EXPECT_NE(r.out.find(",\"run_sent\":true,\"run_reply\":\"OK pending\\n\"}\n"), std::string::npos) << r.out;
    // The run is posted with the server value as p, which ties it to the stored score.
    EXPECT_NE(server.Output().find("\"POST /cgi/version.pl?run&prg=Tidewick&p="), std::string::npos);
    // A run that cannot be read sends nothing.
    const ProgramResult missing =
        RunProgram(kDataProgram, {"scores", "upload", "--name", "Ann", "--score", "60", "--run",
                                  (folder / "none.run").string(), "--server-ini", ini});
    EXPECT_EQ(missing.status, 1);
    // No JSON at all: the run file is read before anything is printed.
    EXPECT_EQ(missing.out, "");
}

// Two ways to have no server: an address where nothing listens, and an ini file that does not
// exist. Both print the full JSON with empty protocol fields and sent false, and exit with 1.
TEST_F(ScoresCommand, NoServerGivesTheGamesMessageAndStatusOne) {
    const std::string missing = (folder / "missing.ini").string();
    const struct {
        std::string ini;
        std::string tail;
    } cases[] = {
        {WriteIni("address=http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "\nkey=T\n"),
         "\"result\":\"no_connection\",\"stored\":false,\"place\":null,\"refusal\":null,"
         "\"message\":\"Can't connect to server!\"}\n"},
        {missing,
         "\"result\":\"not_set_up\",\"stored\":false,\"place\":null,\"refusal\":null,"
         "\"message\":\"Online scores are not set up: no score server is named.\\nA server.ini naming one goes in " +
             missing + "\"}\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult r =
            RunProgram(kDataProgram, {"scores", "upload", "--name", "A", "--score", "1", "--server-ini", c.ini});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "{\"version_reply\":\"\",\"server_value\":\"\",\"record\":\"\",\"encoded\":\"\","
                         "\"sent\":false," +
                             c.tail);
    }
}

// A score the server will not take is not stored: status 1 and its reason; a
// negative one never leaves.
TEST_F(ScoresCommand, ARefusedOrNegativeScoreIsNotStored) {
    ScoreServerProcess server(folder / "scores.db");
    ASSERT_TRUE(server.Running());
    const std::string ini = WriteIni(server.ServerIni());
    const ProgramResult refused =
        RunProgram(kDataProgram, {"scores", "upload", "--name", "A", "--score", "999999999", "--server-ini", ini});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("\"sent\":true,\"result\":\"refused\",\"stored\":false,\"place\":null,"
                               "\"refusal\":\"score\",\"message\":\"The score server does not take this score: no "
                               "game can reach it.\"}"),
              std::string::npos)
        << refused.out;
    const std::string before = server.Output();
    const ProgramResult negative =
        RunProgram(kDataProgram, {"scores", "upload", "--name", "A", "--score", "-5", "--server-ini", ini});
    // A negative score is a usage error, status 2, caught before any request is made.
    EXPECT_EQ(negative.status, 2);
    EXPECT_EQ(negative.out, "");
    EXPECT_NE(negative.err.find("negative"), std::string::npos);
    EXPECT_EQ(server.Output(), before);  // not even the version check
}

TEST_F(ScoresCommand, BadArgumentsGiveStatusTwo) {
    // In order: no subcommand, no name, no score, a score that is not a number, an option with no
    // value, a name with no Windows-1251 form, an unknown option, --run without a path, --run
    // given twice, an uppercase id, and an unknown subcommand.
    const std::vector<std::vector<std::string>> bad = {
        {"scores"},
        {"scores", "upload", "--score", "1"},
        {"scores", "upload", "--name", "A"},
        {"scores", "upload", "--name", "A", "--score", "x"},
        {"scores", "upload", "--name", "A", "--score", "1", "--extra"},
        {"scores", "upload", "--name", "\xE2\x98\x83", "--score", "1"},  // a snowman has no Windows-1251 byte
        {"scores", "upload", "--name", "A", "--score", "1", "--port", "2"},
        {"scores", "upload", "--name", "A", "--score", "1", "--run"},
        {"scores", "upload", "--name", "A", "--score", "1", "--run", "a", "--run", "b"},
        {"scores", "upload", "--name", "A", "--score", "1", "--id", "0123456789ABCDEF0123456789ABCDEF"},
        {"scores", "send"},
    };
    // The last argument identifies which case failed.
    for (const auto& args : bad) EXPECT_EQ(RunProgram(kDataProgram, args).status, 2) << args.back();
}

TEST_F(ScoresCommand, TablePrintsTheTableAddress) {
    // The table address is the show query appended to the ini's address, with its trailing slash
    // not doubled.
    const ProgramResult r = RunProgram(
        kDataProgram, {"scores", "table", "--server-ini", WriteIni("address=http://example.org:81/\nkey=T\n")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "http://example.org:81/cgi/version.pl?prg=Tidewick&show&type=0\n");
    // With no ini file there is no address to print, so the status is 1.
    EXPECT_EQ(RunProgram(kDataProgram, {"scores", "table", "--server-ini", (folder / "none.ini").string()}).status, 1);
}

}  // namespace
