/*
 * Tests for the text format of Config.cfg. FormatConfig writes each value as a line encoded with
 * EncodeText and ended by CR LF, and ParseConfig reads those lines back into a TConfigValues. The
 * lines come in a fixed order: full screen, music, sound level, upload text, player name, twenty
 * score lines, player count, player index, then a name line and a level line for each player.
 * Numbers are padded with '%' to ten characters. Reading strips trailing '%' signs, clamps numbers
 * and keeps the defaults for missing or empty lines. WriteConfigFile and ReadConfigFile move the
 * same text to and from disk through ConfigTempPath.
 */
#include "game/store/ConfigFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/store/TextCodec.h"

namespace fs = std::filesystem;

namespace {

// Every field is set away from its default, so a field that fails to round-trip cannot pass by
// chance.
TConfigValues FullSet() {
    TConfigValues v;
    v.FullScreenOption = true;
    v.MusicOn = false;
    v.SoundLevel = 3;
    v.UploadExtra = "from the reef";
    v.PlayerName = "\xC8\xE2\xE0\xED";  // Cyrillic, Windows-1251
    v.HiScores[0] = {"1", "Marta", "4520"};
    v.HiScores[9] = {"10", "Lee", "100"};
    v.PlayerCount = 3;
    v.PlayerIndex = 2;
    v.Players[0] = {"Marta", 4};
    v.Players[1] = {"Lee", 10};
    v.Players[2] = {"\xC8\xE2\xE0\xED", 1};
    return v;
}

// Builds raw file bytes the way FormatConfig lays them out, one encoded line per value, so tests
// can feed ParseConfig lines it would never write itself.
std::string Lines(std::initializer_list<std::string> values) {
    std::string out;
    for (const std::string& v : values) out += EncodeText(v) + "\r\n";
    return out;
}

TEST(ConfigFile, RoundTripsAFullSet) {
    const TConfigValues written = FullSet();
    TConfigValues read;
    ParseConfig(FormatConfig(written), read);
    EXPECT_TRUE(read.FullScreenOption);  // "true" comes back as NUL + "true", still not "false"
    EXPECT_FALSE(read.MusicOn);
    EXPECT_EQ(read.SoundLevel, 3);
    EXPECT_EQ(read.UploadExtra, written.UploadExtra);
    EXPECT_EQ(read.PlayerName, written.PlayerName);
    EXPECT_EQ(read.HiScores, written.HiScores);
    EXPECT_EQ(read.PlayerCount, 3);
    EXPECT_EQ(read.PlayerIndex, 2);
    EXPECT_EQ(read.Players, written.Players);
}

TEST(ConfigFile, LinesEndInCrLfAndTheFirstTwoAreUnpadded) {
    // Default values are enough here: only the layout of the first four lines is checked.
    const std::string bytes = FormatConfig(TConfigValues{});
    std::istringstream in(bytes);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, EncodeText("false") + "\r");
    std::getline(in, line);
    EXPECT_EQ(DecodeText(line), std::string("\0true", 5));
    std::getline(in, line);
    // The default sound level 6 is padded with nine '%' to ten characters.
    EXPECT_EQ(DecodeText(line), "6%%%%%%%%%");
    std::getline(in, line);
    EXPECT_EQ(line, "\r");  // an empty upload text gives an empty line
}

// Padding is removed by stripping every trailing '%', so a name ending in '%' loses it: "100%"
// reads back as "100", and "%%%" reads back as empty.
TEST(ConfigFile, TrailingPercentSignsAreLost) {
    TConfigValues v;
    v.PlayerName = "100%";
    v.UploadExtra = "%%%";
    TConfigValues read;
    ParseConfig(FormatConfig(v), read);
    EXPECT_EQ(read.PlayerName, "100");
    EXPECT_EQ(read.UploadExtra, "");
}

TEST(ConfigFile, EmptyScoreLinesKeepTheDefaults) {
    // The last two empty values are the upload text and the player name. The score lines run name,
    // score, name, score, so "Ada" with an empty score keeps the first default score, and an empty
    // name before "777" keeps the default name.
    std::string bytes = Lines({"false", "false", "6%%%%%%%%%", "", ""});
    bytes += Lines({"Ada%%", "", "", "777%%"});
    TConfigValues read;
    ParseConfig(bytes, read);
    EXPECT_EQ(read.HiScores[0].Name, "Ada");
    EXPECT_EQ(read.HiScores[0].ScoreText, "1000");
    EXPECT_EQ(read.HiScores[1].Name, "Anonymous");
    EXPECT_EQ(read.HiScores[1].ScoreText, "777");
    EXPECT_EQ(read.HiScores[1].Rank, "2");
}

struct ClampCase {
    const char* name;
    std::string soundLevel, playerCount, playerIndex, levelReached;
    int wantSound, wantCount, wantIndex, wantLevel;
};

class ConfigClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ConfigClamp, ValuesAreClampedOrKept) {
    const ClampCase& c = GetParam();
    // The twenty empty lines skip the score table, so the next two lines are the player count and
    // index. Twelve players are written, two more than the count can reach.
    std::string bytes = Lines({"false", "true", PadTo(c.soundLevel, 10), "", "Pim%%"});
    for (int i = 0; i < 20; ++i) bytes += "\r\n";
    bytes += Lines({PadTo(c.playerCount, 10), PadTo(c.playerIndex, 10)});
    for (int p = 0; p < 12; ++p) bytes += Lines({"P" + std::to_string(p) + "%%%%%%%%", PadTo(c.levelReached, 10)});
    TConfigValues read;
    ParseConfig(bytes, read);
    EXPECT_EQ(read.SoundLevel, c.wantSound);
    EXPECT_EQ(read.PlayerCount, c.wantCount);
    EXPECT_EQ(read.PlayerIndex, c.wantIndex);
    EXPECT_EQ(read.Players[0].LevelReached, c.wantLevel);
}

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// The cases show the ranges: sound 0 to 6 (6 if unreadable), count 0 to 10 (0 if unreadable),
// level 1 to 10 (1 if unreadable). The index is kept between 0 and count minus 1: with index 7 and
// count 3 it becomes 2.
INSTANTIATE_TEST_SUITE_P(ConfigFile, ConfigClamp,
                         ::testing::Values(ClampCase{"in_range", "4", "3", "2", "5", 4, 3, 2, 5},
                                           ClampCase{"too_big", "9", "99", "50", "42", 6, 10, 9, 10},
                                           ClampCase{"negative", "-3", "-1", "-1", "-7", 0, 0, 0, 1},
                                           ClampCase{"negative_index", "1", "3", "-4", "2", 1, 3, 0, 2},
                                           ClampCase{"not_numbers", "six", "x3", "1.5", "ten", 6, 0, 0, 1},
                                           ClampCase{"index_beyond_count", "2", "2", "2", "3", 2, 2, 1, 3},
                                           ClampCase{"index_11_of_10", "2", "10", "11", "3", 2, 10, 9, 3},
                                           ClampCase{"index_7_of_3", "2", "3", "7", "3", 2, 3, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFile, MissingLinesKeepDefaults) {
    TConfigValues read;
    ParseConfig(Lines({"false", "false"}), read);
    EXPECT_FALSE(read.MusicOn);
    EXPECT_EQ(read.SoundLevel, 6);
    EXPECT_EQ(read.PlayerCount, 0);
    // A player list that ends early keeps only the players it holds.
    std::string bytes = Lines({"false", "true", "6", "", ""});
    for (int i = 0; i < 20; ++i) bytes += "\r\n";
    // The count says 3, but the bytes hold only one player. The count drops to 1, and index 2 is
    // then clamped to 0.
    bytes += Lines({PadTo("3", 10), PadTo("2", 10), "Only%", PadTo("2", 10)});
    TConfigValues partial;
    ParseConfig(bytes, partial);
    EXPECT_EQ(partial.PlayerCount, 1);
    EXPECT_EQ(partial.PlayerIndex, 0);
    EXPECT_EQ(partial.Players[0].Name, "Only");
}

class ConfigFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name make each test's folder its own, so no test reads
        // another's files.
        folder = fs::temp_directory_path() /
                 ("tidewick-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(ConfigFileOnDisk, InterruptedWriteLeavesTheOldFileIntact) {
    const fs::path file = folder / "Config.cfg";
    std::string error;
    ASSERT_TRUE(WriteConfigFile(file, FullSet(), error)) << error;
    TConfigValues changed = FullSet();
    changed.PlayerName = "Nobody";
    // The program died after writing the temporary file, before the rename.
    std::ofstream(ConfigTempPath(file), std::ios::binary) << FormatConfig(changed);
    TConfigValues read;
    ASSERT_TRUE(ReadConfigFile(file, read));
    EXPECT_EQ(read.PlayerName, FullSet().PlayerName);
    // The next save replaces both the stale temporary file and the old one.
    ASSERT_TRUE(WriteConfigFile(file, changed, error));
    ASSERT_TRUE(ReadConfigFile(file, read));
    EXPECT_EQ(read.PlayerName, "Nobody");
    EXPECT_FALSE(fs::exists(ConfigTempPath(file)));
}

TEST_F(ConfigFileOnDisk, UnwritableFolderReportsAnError) {
    std::string error;
    // The folder "missing" is never created, so the write must fail and fill in error. Reading a
    // file that does not exist returns false and leaves the default sound level 6.
    EXPECT_FALSE(WriteConfigFile(folder / "missing" / "Config.cfg", FullSet(), error));
    EXPECT_FALSE(error.empty());
    TConfigValues untouched;
    EXPECT_FALSE(ReadConfigFile(folder / "none.cfg", untouched));
    EXPECT_EQ(untouched.SoundLevel, 6);
}

}  // namespace
