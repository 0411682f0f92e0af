/*
 * Tests ParseCommandLine, which turns an argument list into a TCommandLine and throws
 * CommandLineError with a fixed message for any line it cannot use, and checks what the built game
 * prints for help and version. The first three tests call the parser directly. The last runs the
 * game binary through RunProgram and is skipped when the binary is absent. Help and version are
 * set as flags even on a line that would otherwise be refused, so they are tested apart from the
 * error cases.
 */
#include "game/script/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/shell/GameVersion.h"
#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace {

using Args = std::vector<std::string>;

// Covers each accepted mode: an empty line, scripted input with a window and extra ticks, a live
// recording, and verify or watch. ExtraTicks is taken at 1000000000, the top of its range; the
// refusal cases show that 1000000001 is rejected.
TEST(CommandLine, ReadsEveryOption) {
    // With no arguments, every file name stays empty.
    const TCommandLine none = ParseCommandLine({});
    EXPECT_TRUE(none.InputFile.empty());
    EXPECT_TRUE(none.RecordFile.empty());
    EXPECT_TRUE(none.ReportFile.empty());

    // Options and their values may come in any order, as long as each value directly follows its
    // option.
    const TCommandLine scripted =
        ParseCommandLine({"--window", "--input", "a.txt", "--extra-ticks", "1000000000", "--report", "r.json"});
    EXPECT_EQ(scripted.InputFile, "a.txt");
    EXPECT_EQ(scripted.ReportFile, "r.json");
    EXPECT_EQ(scripted.ExtraTicks, 1'000'000'000);
    EXPECT_TRUE(scripted.Window);

    // A live session records to RecordFile and may also write a report.
    const TCommandLine live = ParseCommandLine({"--record", "rec.txt", "--report", "r.json"});
    EXPECT_EQ(live.RecordFile, "rec.txt");
    EXPECT_EQ(live.ReportFile, "r.json");

    // --report may stand before --verify.
    const TCommandLine verify = ParseCommandLine({"--report", "r.json", "--verify", "a.run"});
    EXPECT_EQ(verify.VerifyFile, "a.run");
    EXPECT_EQ(verify.ReportFile, "r.json");
    // --full-screen is accepted only together with --watch.
    EXPECT_EQ(ParseCommandLine({"--watch", "a.run"}).WatchFile, "a.run");
    EXPECT_TRUE(ParseCommandLine({"--full-screen", "--watch", "a.run"}).FullScreen);
}

// Each case pairs an argument list with the exact text the parser must throw.
TEST(CommandLine, RefusesWhatItCannotUse) {
    struct Case {
        Args args;
        const char* message;
    };
    // Messages are compared character for character, so rewording one in the parser means changing
    // it here too. The cases cover a misspelled option and a bare word, a missing or empty value,
    // each option given twice, the extra-ticks range 0..1000000000 at both edges and with trailing
    // letters, and options used outside the mode they belong to.
    const Case cases[] = {
        {{"--inptu", "a.txt"}, "unknown argument '--inptu'"},
        {{"a.txt"}, "unknown argument 'a.txt'"},
        {{"--input"}, "--input needs a value"},
        {{"--input", ""}, "--input needs a file name"},
        {{"--input", "a", "--input", "b"}, "--input is given twice"},
        {{"--report", "a", "--report", "b"}, "--report is given twice"},
        {{"--input", "a", "--extra-ticks", "-1"}, "--extra-ticks needs a number 0..1000000000, not '-1'"},
        {{"--input", "a", "--extra-ticks", "10x"}, "--extra-ticks needs a number 0..1000000000, not '10x'"},
        {{"--input", "a", "--extra-ticks", "1000000001"},
         "--extra-ticks needs a number 0..1000000000, not '1000000001'"},
        {{"--input", "a", "--extra-ticks", "1", "--extra-ticks", "2"}, "--extra-ticks is given twice"},
        {{"--extra-ticks", "5"}, "--extra-ticks goes with --input"},
        {{"--window"}, "--window goes with --input"},
        {{"--input", "a", "--record", "b"}, "--record records a live session: it does not go with --input"},
        {{"--verify"}, "--verify needs a value"},
        {{"--verify", "a", "--input", "b"}, "--verify goes only with --report"},
        {{"--verify", "a", "--window"}, "--verify goes only with --report"},
        {{"--verify", "a", "--record", "b"}, "--verify goes only with --report"},
        {{"--verify", "a", "--verify", "b"}, "--verify is given twice"},
        {{"--watch"}, "--watch needs a value"},
        {{"--full-screen"}, "--full-screen goes with --watch"},
        {{"--input", "a", "--full-screen"}, "--full-screen goes with --watch"},
        {{"--watch", "a", "--report", "r.json"}, "--watch goes only with --full-screen"},
        {{"--watch", "a", "--window"}, "--watch goes only with --full-screen"},
        {{"--watch", "a", "--verify", "b"}, "--watch goes only with --full-screen"},
    };
    // A call that returns without throwing counts as a failure, and the expected message is
    // printed so the case can be found.
    for (const Case& c : cases) {
        try {
            ParseCommandLine(c.args);
            // Only CommandLineError is caught here, so any other exception ends the test.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CommandLineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Help and version set flags rather than throwing. They apply even when another argument would be
// refused, as the '--inptu' case shows, and both may be set at once.
TEST(CommandLine, HelpAndVersionWinOverEverythingElseOnTheLine) {
    struct Case {
        Args args;
        bool help, version;
    };
    const Case cases[] = {
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"--version"}, false, true},
        {{"-v"}, false, true},
        {{"--input", "a.txt", "--window", "-v"}, false, true},
        {{"--inptu", "-h"}, true, false},  // an error elsewhere does not hide the help
        {{"-v", "--help"}, true, true},
    };
    for (const Case& c : cases) {
        const TCommandLine line = ParseCommandLine(c.args);
        // The first argument is printed with a failure to show which case broke.
        EXPECT_EQ(line.Help, c.help) << c.args.front();
        EXPECT_EQ(line.Version, c.version) << c.args.front();
    }
}

// Runs the real program and checks its exit status and both output streams.
TEST(CommandLine, TheProgramPrintsItsUsageOrVersionAndExitsWithZero) {
    // When the game binary has not been built, the test is skipped instead of failing.
    if (!std::filesystem::exists(GameProgram())) GTEST_SKIP() << "the game is not built";
    // No display is needed and none is opened: the answer comes before the game starts.
    for (const char* option : {"--help", "-h"}) {
        // /usr/bin/env -u DISPLAY starts the game with DISPLAY removed from its environment.
        const ProgramResult r = RunProgram("/usr/bin/env", {"-u", "DISPLAY", GameProgram(), option});
        EXPECT_EQ(r.status, 0) << option << r.err;
        // rfind from position 0 can only match at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(r.out.rfind("usage: tidewick", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--version"), std::string::npos);
        EXPECT_NE(r.out.find("--verify RUN"), std::string::npos);
        // Help goes entirely to standard output and nothing is written to standard error.
        EXPECT_EQ(r.err, "");
    }
    for (const char* option : {"--version", "-v"}) {
        const ProgramResult r = RunProgram("/usr/bin/env", {"-u", "DISPLAY", GameProgram(), option});
        EXPECT_EQ(r.status, 0) << option << r.err;
        // The version output must be exactly the program name, the text of GameVersion() and one
        // newline.
        EXPECT_EQ(r.out, std::string("tidewick ") + GameVersion() + "\n");
    }
    // A misspelled option makes the program exit with status 2 and print the usage on standard
    // error.
    const ProgramResult wrong = RunProgram(GameProgram(), {"--verison"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("usage: tidewick"), std::string::npos);
}

}  // namespace
