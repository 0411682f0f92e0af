// Runs/: names a player can find a score by, safe saving, and pruning that keeps the table's runs.
#include "game/runs/RunFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/runs/RunHeader.h"
#include "support/GameFolder.h"

namespace fs = std::filesystem;

namespace {

// Builds a run's text: the header lines for `player`, a seed line, then `padding` mouse-move
// events at ticks 0, 1, 2 and so on, and last an end line carrying `score`. Padding only lengthens
// the middle, so the header and end lines stay the same whatever its size.
std::string RunText(const std::string& player, long score, size_t padding = 0) {
    std::string text = FormatRunHeaderLines(TRunHeader{"0.1", player, {}, {}}) + "seed 1\n";
    for (size_t i = 0; i < padding; ++i) text += std::to_string(i) + " mouse move 1 2\n";
    // TRunEnd is tick, score and level, so this writes "run end 100 score N level 1".
    return text + FormatRunEndLine(TRunEnd{100, score, 1});
}

// Turns a local calendar time into a time_t. tm_isdst of -1 lets mktime decide whether summer time
// applies, so the name made from the result shows the same wall-clock fields that were passed in.
std::time_t Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Sorted because directory iteration order is unspecified; the expected lists can then be compared
// as they stand.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RunFolder, NamesSayWhenAndHowMuch) {
    // A run's name is the local date, an underscore, the time with dashes, an underscore, the
    // score, and ".run".
    EXPECT_EQ(RunFileName(Local(2024, 5, 1, 12, 30, 5), 12345), "2024-05-01_12-30-05_12345.run");
    for (const char* name :
         {"2024-05-01_12-30-05_12345.run", "2024-05-01_12-30-05_0.run", "2024-05-01_12-30-05_7-2.run"})
        EXPECT_TRUE(IsRunFileName(name)) << name;
    // Rejected: a name with no date, an empty score, another extension, a blank in place of the
    // underscore, a score that is not digits, and a dash with no counter after it. The accepted
    // list above includes a score of 0 and a "-2" counter.
    for (const char* name : {"notes.run", "2024-05-01_12-30-05_.run", "2024-05-01_12-30-05_12.txt",
                             "2024-05-01 12-30-05_12.run", "2024-05-01_12-30-05_1x.run", "2024-05-01_12-30-05_7-.run"})
        EXPECT_FALSE(IsRunFileName(name)) << name;
}

// Two saves with the same time and score must not overwrite each other. The second one gets the
// counter "-2", and no ".run.tmp" file is left behind.
TEST(RunFolder, SavingTwiceInOneSecondKeepsBoth) {
    GameFolder folder;
    const fs::path runs = folder.Path() / "Runs";
    const std::time_t when = Local(2024, 5, 1, 12, 30, 5);
    std::string error;
    const auto first = SaveRun(runs, RunText("Ann", 90), when, 90, error);
    const auto second = SaveRun(runs, RunText("Bob", 90), when, 90, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->filename(), "2024-05-01_12-30-05_90.run");
    EXPECT_EQ(second->filename(), "2024-05-01_12-30-05_90-2.run");
    // Reading the second file back gives Bob, so it holds its own text and not a copy of the
    // first.
    EXPECT_EQ(ReadRunIdentity(*second)->Player, "Bob");
    EXPECT_FALSE(fs::exists(runs / "2024-05-01_12-30-05_90.run.tmp"));
}

TEST(RunFolder, SavingWhereNoFolderCanBeMadeSaysWhy) {
    GameFolder folder;
    // A plain file called Runs stands where the folder would be made, so SaveRun fails. The error
    // it fills in must name that path.
    folder.WriteFile("Runs", "a file, not a folder");
    std::string error;
    EXPECT_FALSE(SaveRun(folder.Path() / "Runs", RunText("Ann", 1), 0, 1, error));
    EXPECT_NE(error.find("Runs"), std::string::npos) << error;
}

TEST(RunFolder, IdentityComesFromTheHeadAndTheTail) {
    GameFolder folder;
    folder.WriteFile("long.run", RunText("Ann", 4321, 20000));  // far longer than head and tail
    folder.WriteFile("short.run", RunText("Bo", 7));
    folder.WriteFile("unended.run", FormatRunHeaderLines(TRunHeader{"0.1", "Cy", {}, {}}));
    folder.WriteFile("garbage.run", std::string(5000, '\xFF'));
    const auto longRun = ReadRunIdentity(folder.Path() / "long.run");
    ASSERT_TRUE(longRun);
    EXPECT_EQ(longRun->Player, "Ann");
    EXPECT_EQ(longRun->Score, 4321);
    EXPECT_EQ(ReadRunIdentity(folder.Path() / "short.run")->Score, 7);
    // A header with no end line, bytes that are not text, and a missing file all give no identity.
    EXPECT_FALSE(ReadRunIdentity(folder.Path() / "unended.run"));
    EXPECT_FALSE(ReadRunIdentity(folder.Path() / "garbage.run"));
    EXPECT_FALSE(ReadRunIdentity(folder.Path() / "missing.run"));
}

// Worked trace: PruneRuns keeps the 3 newest runs (60, 70, 80) and Ann's 20, which matches table
// row 0. Run 30 is Bob's, so Ann's row for 30 keeps nothing. Run 10 matches no row because that
// row's name differs from "Ann". Runs 10, 30, 40 and 50 go, which makes 4 removed. The .txt file
// stays because its name is not a run's.
TEST(RunFolder, PruningKeepsTheNewestAndTheTablesRuns) {
    GameFolder folder;
    const fs::path runs = folder.Path() / "Runs";
    std::string error;
    // Eight games, a minute apart: scores 10, 20, ... 80, by Ann except the 30 (Bob).
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(SaveRun(runs, RunText(i == 3 ? "Bob" : "Ann", i * 10), Local(2024, 5, 1, 12, i, 0), i * 10, error));
    folder.WriteFile("Runs/my notes.txt", "not a run");
    // Table rows are {place, name, score} strings. The default rows below the first three match
    // none of these runs.
    THiScoreTable table = DefaultHiScores();
    table[0] = {"1", "Ann", "20"};
    table[1] = {"2", "Ann", "30"};  // Bob made the 30: not Ann's run
    table[2] = {"3", "\xC0nn", "10"};  // a name the code page writes differently
    const auto removed = PruneRuns(runs, table, 3);
    EXPECT_EQ(removed.size(), 4u);
    EXPECT_EQ(Names(runs),
              (std::vector<std::string>{"2024-05-01_12-02-00_20.run", "2024-05-01_12-06-00_60.run",
                                        "2024-05-01_12-07-00_70.run", "2024-05-01_12-08-00_80.run", "my notes.txt"}));
}

}  // namespace
