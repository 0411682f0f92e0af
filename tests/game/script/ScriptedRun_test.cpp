/*
 * Runs the built game program as a separate process on a text script of timed input events, then
 * checks its exit status, its standard error and the JSON report it writes. RunScriptIn clears any
 * settings file and earlier report from a folder, writes the script, and runs the program with
 * --input and --report plus any extra arguments. RunScript does the same in a fresh folder of its
 * own. Each test first checks that the program file exists and skips if it does not. The tests
 * cover byte-identical reports from a seeded script, where a run stops, and refusal of bad scripts
 * or options with status 2 before any report is written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace {

// From the first start through the name page and the level groups into level 1,
// swimming a little: bubbles, fish and the diver all use the random generator.
constexpr const char* kIntoLevelOne = "seed 7\n"
                                      "490 text \"Ann\"\n"
                                      "+2 key press Return\n"
                                      "+10 mouse move 540 161\n"
                                      "+5 click 540 161\n"
                                      "+20 mouse move 100 115\n"
                                      "+5 click 100 115\n"
                                      "+420 key down Left\n"
                                      "+30 key up Left\n"
                                      "+5 key down Down\n"
                                      "+40 key up Down\n";

// Pairs the process outcome with the report text, read after the process has ended; the
// faulty-input test relies on this text being empty when the game never ran.
struct GameRun {
    ProgramResult result;
    std::string report;
};

// Runs the game on `script` in `folder` as it was left without a settings file, and reads its report.
GameRun RunScriptIn(const GameFolder& folder, const std::string& script,
                    const std::vector<std::string>& extraArguments = {}) {
    // Removing Config.cfg makes every run a first start that goes through the name page. Removing
    // report.json stops a report from an earlier run in the same folder from being read as this
    // run's.
    std::filesystem::remove(folder.Path() / "Config.cfg");
    std::filesystem::remove(folder.Path() / "report.json");
    folder.WriteFile("script.txt", script);
    // Only bare file names are passed, so the program finds the script and writes the report
    // through the folder path handed to RunProgram below.
    std::vector<std::string> args = {"--input", "script.txt", "--report", "report.json"};
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    GameRun run;
    run.result = RunProgram(GameProgram(), args, "", folder.Path().string());
    run.report = folder.ReadFile("report.json");
    return run;
}

// The folder lives only for this call, and the report has already been copied into the returned
// GameRun before it goes.
GameRun RunScript(const std::string& script, const std::vector<std::string>& extraArguments = {}) {
    const GameFolder folder;
    return RunScriptIn(folder, script, extraArguments);
}

// Lets every test skip, instead of fail, when the program has not been built.
bool HaveGame() { return std::filesystem::exists(GameProgram()); }

// Both runs use one folder, and RunScriptIn clears it before each, so they start alike. With seed
// 7 the whole report must match byte for byte. The run must also have reached gsPlaying with
// player Ann and a diver present.
TEST(ScriptedRun, TheSameScriptGivesTheSameReportByteForByte) {
    if (!HaveGame()) GTEST_SKIP() << "the game is not built";
    const GameFolder folder;
    // --extra-ticks 60 keeps the game running 60 ticks past the last scripted event, so the
    // swimming goes on in the report.
    const GameRun first = RunScriptIn(folder, kIntoLevelOne, {"--extra-ticks", "60"});
    const GameRun second = RunScriptIn(folder, kIntoLevelOne, {"--extra-ticks", "60"});
    ASSERT_EQ(first.result.status, 0) << first.result.err;
    ASSERT_EQ(second.result.status, 0) << second.result.err;
    EXPECT_NE(first.report.find("\"state_name\":\"gsPlaying\""), std::string::npos) << first.report;
    EXPECT_NE(first.report.find("\"player\":\"Ann\""), std::string::npos) << first.report;
    EXPECT_EQ(first.report.find("\"diver\":null"), std::string::npos) << first.report;
    EXPECT_EQ(first.report, second.report);
}

// A quit event at tick 100 ends the run, so the key event at tick 200 is never reached and the
// report starts at tick 100 in gsLogo, state 1. Without a quit, the last event at tick 10 plus 25
// extra ticks gives a report starting at 36, one more than their sum.
TEST(ScriptedRun, EndsAtAQuitOrTheExtraTicksAfterTheLastEvent) {
    if (!HaveGame()) GTEST_SKIP() << "the game is not built";
    const GameRun quit = RunScript("100 quit\n200 key press A\n");
    ASSERT_EQ(quit.result.status, 0) << quit.result.err;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix check
    // on the report.
    EXPECT_EQ(quit.report.rfind("{\"ticks\":100,\"state\":1,\"state_name\":\"gsLogo\",", 0), 0u) << quit.report;

    const GameRun ticks = RunScript("10 key press A\n", {"--extra-ticks", "25"});
    ASSERT_EQ(ticks.result.status, 0) << ticks.result.err;
    EXPECT_EQ(ticks.report.rfind("{\"ticks\":36,", 0), 0u) << ticks.report;
}

// Each case must exit with status 2 and print its error on standard error. It must also leave no
// report, which shows the game never started. The cases are a misspelled key on the script's
// second line, a pad event with no pad plugged in, a non-numeric --extra-ticks, and --record given
// together with an input script.
TEST(ScriptedRun, AFaultyScriptOrCommandLineExitsWithTwoBeforeTheGameStarts) {
    if (!HaveGame()) GTEST_SKIP() << "the game is not built";
    struct Case {
        std::string script;
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {"1 key press Return\n7 key press Rihgt\n", {}, "line 2: unknown key 'Rihgt'"},
        {"5 pad axis leftx 100\n", {}, "line 1: pad 0 is not plugged in"},
        {"", {"--extra-ticks", "x"}, "--extra-ticks needs a number"},
        {"", {"--record", "r.txt"}, "--record records a live session"},
    };
    // Each case runs in its own fresh folder through RunScript.
    for (const Case& c : cases) {
        const GameRun run = RunScript(c.script, c.args);
        EXPECT_EQ(run.result.status, 2) << c.error;
        EXPECT_NE(run.result.err.find(c.error), std::string::npos) << run.result.err;
        EXPECT_TRUE(run.report.empty()) << "the game ran: " << run.report;
    }
}

}  // namespace
