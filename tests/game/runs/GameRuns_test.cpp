// A game played through the menus keeps its run, and the run replays to the
// same end: the same score, lives, treasure and diver, drawn or not.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "game/runs/RunFolder.h"
#include "game/runs/RunKeeper.h"
#include "game/script/RunReport.h"
#include "game/script/ScriptParser.h"
#include "game/store/ConfigFile.h"
#include "platform/VirtualKeys.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/SanitizerBuild.h"

namespace fs = std::filesystem;

namespace {

bool HaveGameData() { return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"); }

// The report without its tick count (the game's, not the run's) and verdict.
std::string Comparable(std::string report) {
    report = std::regex_replace(report, std::regex("^\\{\"ticks\":[0-9]+,"), "{");
    report = std::regex_replace(report, std::regex(",\"verdict\":\"complete\""), "");
    return report;
}

class GameRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
        h.WriteFile("Config.cfg", FormatConfig(OnePlayerConfig("Nemo", 1)));
        h.Start(11);
        h.Form().Runs->SetRecording(true);
        // Drawing is most of a sanitizer build's time here; the verify tests
        // show that drawn and undrawn replays end alike.
        if (kSanitizerBuild) h.Form().ZorvaScreen1.SetDrawingOff(true);
        // The logo, then the menus draw random numbers for a while before the game.
        h.RunTicks(600);
        ASSERT_EQ(h.Form().GameState, gsMainMenu);
    }
    void ClickAt(int x, int y) {
        h.MouseMove(x, y);
        h.RunTicks(5);
        h.Click(x, y);
        h.RunTicks(1);
    }
    void StartGroupOne() {
        ClickAt(540, 161);  // start game
        h.RunTicks(20);
        ClickAt(100, 115);  // level group 1
        ASSERT_EQ(h.Form().GameState, gsLevelIntro);
    }
    GameHarness h;
};

// At full speed and at the slowest: a slow game's run says so, and its
// replay steps the world as slowly.
class GameRunsAtSpeed : public GameRuns, public ::testing::WithParamInterface<int> {};

TEST_P(GameRunsAtSpeed, AGameOverLeavesARunThatReplaysToTheSameEnd) {
    const int speed = GetParam();
    TForm1& f = h.Form();
    f.Comfort.SpeedPercent = speed;
    StartGroupOne();
    h.RunTicks(400);
    ASSERT_EQ(f.GameState, gsPlaying);
    // A pause, the exit menu left with its "no" button, then down to the sea bed
    // and into the lower fish's round until no life is left.
    h.PressKey(platform::VK_P);
    h.RunTicks(30);
    h.PressKey(platform::VK_P);
    h.RunTicks(10);
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(10);
    ASSERT_EQ(f.GameState, gsExitGameMenu);
    ClickAt(450, 350);
    h.RunTicks(2);
    ASSERT_EQ(f.GameState, gsPlaying);
    h.KeyDown(platform::VK_DOWN);
    std::string atTheEnd;
    for (int tick = 0; tick < 8000 * 100 / speed && atTheEnd.empty(); ++tick) {
        if (tick % 1600 == 0) h.KeyDown(platform::VK_LEFT);
        if (tick % 1600 == 150) h.KeyUp(platform::VK_LEFT);
        if (tick % 1600 == 151) h.KeyDown(platform::VK_RIGHT);
        if (tick % 1600 == 651) h.KeyUp(platform::VK_RIGHT);
        h.RunTicks(1);
        if (f.GameState == gsGameOver) atTheEnd = RunReportJson(f, false);
    }
    ASSERT_FALSE(atTheEnd.empty()) << "the game did not end";

    const fs::path saved = f.Runs->SavedRun();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.parent_path(), fs::weakly_canonical(h.Folder() / "Runs"));
    EXPECT_EQ(
        saved.filename().string().substr(saved.filename().string().size() - 4 - std::to_string(f.World.Score).size()),
        std::to_string(f.World.Score) + ".run");
    const InputScript run = ReadScriptFile(saved.string());
    ASSERT_TRUE(run.Run && run.Run->End);
    EXPECT_EQ(run.Run->Player, "Nemo");
    EXPECT_EQ(run.Run->Start, (TRunStart{1, 3, true, 1, speed}));
    EXPECT_EQ(run.Run->End->Score, f.World.Score);
    EXPECT_EQ(f.Runs->FinishedRun(), h.ReadFile("Runs/" + saved.filename().string()));

    const ProgramResult verify =
        RunProgram(GameProgram(), {"--verify", saved.string(), "--report", (h.Folder() / "verify.json").string()}, "",
                   h.Folder().string());
    EXPECT_EQ(verify.status, 0) << verify.err;
    const std::string report = h.ReadFile("verify.json");
    EXPECT_NE(report.find("\"ticks\":" + std::to_string(run.Run->End->Tick) + ","), std::string::npos) << report;
    EXPECT_NE(report.find("\"verdict\":\"complete\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"speed\":" + std::to_string(speed) + ","), std::string::npos) << report;
    EXPECT_EQ(Comparable(report), Comparable(atTheEnd));
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameRunsAtSpeed, ::testing::Values(100, 60));

TEST_F(GameRuns, AGameLeftThroughTheExitMenuLeavesNoRun) {
    StartGroupOne();
    TForm1& f = h.Form();
    h.RunTicks(420);
    h.PressKey(platform::VK_ESCAPE);
    h.RunTicks(10);
    ASSERT_EQ(f.GameState, gsExitGameMenu);
    ClickAt(320, 350);  // yes
    h.RunTicks(5);
    ASSERT_EQ(f.GameState, gsMainMenu);
    // A game that then ends (set here, not played) has only itself to record.
    f.World.ChooseLevel(1);
    f.StartNewGame();
    f.EnterState(gsPlaying);
    f.World.GameOver = true;
    h.RunTicks(2);
    ASSERT_EQ(f.GameState, gsGameOver);
    const InputScript run = ParseScript(f.Runs->FinishedRun());
    ASSERT_TRUE(run.Run && run.Run->End);
    EXPECT_TRUE(run.Events.empty());
    EXPECT_EQ(run.Run->End->Tick, 1);
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(h.Folder() / "Runs"))
        files += IsRunFileName(e.path().filename().string());
    EXPECT_EQ(files, 1u);
}

TEST_F(GameRuns, NothingIsKeptWhileRecordingIsOff) {
    h.Form().Runs->SetRecording(false);
    StartGroupOne();
    TForm1& f = h.Form();
    h.RunTicks(401);
    f.World.GameOver = true;
    h.RunTicks(2);
    ASSERT_EQ(f.GameState, gsGameOver);
    EXPECT_TRUE(f.Runs->FinishedRun().empty());
    EXPECT_FALSE(fs::exists(h.Folder() / "Runs"));
}

}  // namespace
