// tidewick --verify: the verdict, its exit status and report, the same
// reports in every build, and a player's settings left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(TIDEWICK_SOURCE_DIR) / "tests" / "fixtures" / "runs";

bool HaveGameData() { return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"); }

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The kept level-1 run up to `tick`, with its end there (the game still being played).
std::string Level1RunCutAt(int64_t tick) {
    const std::string whole = ReadAll(kFixtures / "level1-game-over.run");
    std::istringstream lines(std::regex_replace(whole, std::regex("run end [^\n]*"),
                                                "run end " + std::to_string(tick) + " score 60 level 1"));
    std::string cut;
    for (std::string line; std::getline(lines, line);)
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || std::stol(line) <= tick)
            cut += line + "\n";
    return cut;
}

class RunVerify : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
    }
    // Verifies `run` (a file's text) in the game folder; the report's text.
    std::string Verify(const std::string& run, int expectedStatus) {
        folder.WriteFile("check.run", run);
        const ProgramResult r =
            RunProgram(GameProgram(), {"--verify", "check.run", "--report", "report.json"}, "", folder.Path().string());
        EXPECT_EQ(r.status, expectedStatus) << r.err;
        return folder.ReadFile("report.json");
    }
    GameFolder folder;
};

// Replays made by the normal build: every build (the sanitizers' too) must
// give the same bytes. After a change to the game's logic or levels made on
// purpose, make them again with
//   tidewick --verify tests/fixtures/runs/NAME.run --report tests/fixtures/runs/NAME.report.json
TEST_F(RunVerify, KeptRunsReplayToTheirKeptReports) {
    for (const char* name : {"level1-game-over", "group9-to-the-end"}) {
        SCOPED_TRACE(name);
        const std::string report = Verify(ReadAll(kFixtures / (std::string(name) + ".run")), 0);
        EXPECT_EQ(report, ReadAll(kFixtures / (std::string(name) + ".report.json")));
    }
}

// A run is an input script too: played with --input (as a player watches it)
// the game is where its verification leaves it, and the player's settings and
// runs are left alone. (The run's first moves only: a drawn replay is slow.)
TEST_F(RunVerify, ARunPlayedAsAScriptEndsWhereItsVerificationEnds) {
    const std::string verified = Verify(Level1RunCutAt(700), 3);
    const ProgramResult r =
        RunProgram(GameProgram(), {"--input", "check.run", "--report", "played.json"}, "", folder.Path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto withoutSettingsAndVerdict = [](const std::string& report) {
        const std::string noSettings = std::regex_replace(report, std::regex(",\"config\":(null|\"[^\"]*\")"), "");
        return std::regex_replace(noSettings, std::regex(",\"verdict\":.*}"), "}");
    };
    EXPECT_NE(verified.find("{\"ticks\":700,\"state\":9,"), std::string::npos) << verified;
    EXPECT_EQ(withoutSettingsAndVerdict(folder.ReadFile("played.json")), withoutSettingsAndVerdict(verified));
    EXPECT_FALSE(fs::exists(folder.Path() / "Config.cfg"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Runs"));
}

TEST_F(RunVerify, VerdictsSayWhatIsWrong) {
    const std::string good = ReadAll(kFixtures / "level1-game-over.run");
    const auto withEnd = [&](const std::string& end) {
        return std::regex_replace(good, std::regex("run end [^\n]*"), end);
    };
    // The run up to tick 3000 and an end there: the third life is still being played.
    const std::string cut = Level1RunCutAt(3000);
    const struct {
        const char* what;
        std::string run;
        const char* verdict;
        const char* reason;
    } cases[] = {
        {"cut short", cut, "incomplete", "the game is still in gsPlaying at the run's end (tick 3000)"},
        {"a plain script", "seed 1\n5 key press A\n", "malformed", "not a run: it has no 'run' lines"},
        {"no end", withEnd(""), "malformed", "the run has no end ('run end TICK score N level N')"},
        {"a fault", withEnd("run end 4296 score 60 level 1\n4280 key press Rihgt"), "malformed",
         "line 20: unknown key 'Rihgt'"},
        {"not input", withEnd("run end 4296 score 60 level 1\n4280 screenshot \"a.png\""), "malformed",
         "line 20: a run holds only the player's input: keys, text, the mouse and the focus"},
        {"after its end", withEnd("run end 4296 score 60 level 1\n4300 key press Left"), "malformed",
         "line 20: tick 4300 is after the run's end (tick 4296)"},
        {"a new game of 9 lives", std::regex_replace(good, std::regex("lives 3"), "lives 9"), "malformed",
         "line 4: a new game starts with 3 lives and the heart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = Verify(c.run, 3);
        EXPECT_NE(report.find(std::string("\"verdict\":\"") + c.verdict + "\",\"reason\":\"" + c.reason + "\"}"),
                  std::string::npos)
            << report;
    }
}

TEST_F(RunVerify, WithoutAReportFileTheReportGoesToStandardOutput) {
    const ProgramResult r = RunProgram(GameProgram(), {"--verify", (kFixtures / "level1-game-over.run").string()}, "",
                                       folder.Path().string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadAll(kFixtures / "level1-game-over.report.json"));
    const ProgramResult missing = RunProgram(GameProgram(), {"--verify", "missing.run"}, "", folder.Path().string());
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.out, "{\"verdict\":\"malformed\",\"reason\":\"cannot read the script " +
                               (fs::weakly_canonical(folder.Path()) / "missing.run").string() + "\"}\n");
}

TEST_F(RunVerify, ThePlayersSettingsAreNeitherReadNorChanged) {
    // Another player, full screen, a slower game, left on J: none of it may
    // reach the replay, and nothing is written.
    const std::string settings = "not even a settings file\n";
    const std::string comfort = "speed = 60\n";
    const std::string controls = "left = J; pad dpad_left\nright = L; pad dpad_right\n";
    folder.WriteFile("Config.cfg", settings);
    folder.WriteFile("Comfort.cfg", comfort);
    folder.WriteFile("Controls.cfg", controls);
    const std::string report = Verify(ReadAll(kFixtures / "level1-game-over.run"), 0);
    EXPECT_EQ(report, ReadAll(kFixtures / "level1-game-over.report.json"));
    EXPECT_EQ(folder.ReadFile("Config.cfg"), settings);
    EXPECT_EQ(folder.ReadFile("Comfort.cfg"), comfort);
    EXPECT_EQ(folder.ReadFile("Controls.cfg"), controls);
    EXPECT_FALSE(fs::exists(folder.Path() / "Runs"));
}

}  // namespace
