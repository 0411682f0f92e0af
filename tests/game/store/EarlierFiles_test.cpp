// Files that players and modders already have on disk must keep reading the
// same. The fixtures in tests/fixtures were written by an earlier build and
// are kept byte for byte; never regenerate them to make a test pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ZorvaImageList.h"
#include "game/store/ConfigFile.h"
#include "game/store/TextCodec.h"
#include "game/world/LevelFile.h"

namespace fs = std::filesystem;

namespace {

// TIDEWICK_SOURCE_DIR is a build-time path, so the fixtures are found whatever folder the tests
// run from.
const fs::path kFixtures = fs::path(TIDEWICK_SOURCE_DIR) / "tests" / "fixtures";

// Binary mode keeps the CR LF line ends, which the byte-for-byte comparison below depends on.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every Config.cfg and every score record on a server was written with these
// 32 characters in this order: one letter moved makes them all unreadable.
TEST(EarlierFiles, TheCodecAlphabetIsTheOneFilesWereWrittenWith) {
    // The string is compared as a whole, so any swap of two letters fails here before any file
    // test does.
    EXPECT_EQ(CodecAlphabet, "Q7W2E9R4T6Y8U3P5ASDFGHJKLZXCVBNM");
    // Thirty-two symbols carry five bits each, so five input bytes (40 bits) become eight
    // characters.
    EXPECT_EQ(EncodeText("ABCDE"), "T97ERSW9");  // groups 8 5 1 4 6 17 2 5
    EXPECT_EQ(EncodeText("false"), "UZAJLVC9");
}

TEST(EarlierFiles, ConfigFileReadsAsItWasWritten) {
    const std::string bytes = ReadBytes(kFixtures / "Config.cfg");
    // The size check stops a fixture that is missing, truncated or re-saved with other line ends
    // before any field is compared.
    ASSERT_EQ(bytes.size(), 445u);
    TConfigValues v;
    ParseConfig(bytes, v);
    EXPECT_TRUE(v.FullScreenOption);
    EXPECT_FALSE(v.MusicOn);
    EXPECT_EQ(v.SoundLevel, 3);
    EXPECT_EQ(v.UploadExtra, "from the reef");
    EXPECT_EQ(v.PlayerName, "Ann");
    EXPECT_EQ(v.HiScores[0], (THiScoreEntry{"1", "Ann", "2310"}));
    EXPECT_EQ(v.HiScores[1], (THiScoreEntry{"2", "\xC8\xE2\xE0\xED", "1500"}));
    EXPECT_EQ(v.HiScores[9], (THiScoreEntry{"10", "Anonymous", "100"}));
    EXPECT_EQ(v.PlayerCount, 2);
    EXPECT_EQ(v.PlayerIndex, 1);
    EXPECT_EQ(v.Players[0], (TGamePlayer{"Ann", 4}));
    EXPECT_EQ(v.Players[1], (TGamePlayer{"\xC8\xE2\xE0\xED", 10}));
    // Written again, the same values give the same bytes.
    EXPECT_EQ(FormatConfig(v), bytes);
}

TEST(EarlierFiles, LevelFileReadsAsItWasWritten) {
    TLevelData level;
    // LoadLevel reports success with an empty message, so a failure shows its text in the
    // assertion.
    ASSERT_EQ(LoadLevel((kFixtures / "data2.vdata").string(), level), "");
    const TLevelImage& image = level.LevelImage;
    // MaxCol and MaxRow are the last indices: the corner cell (19, 14) is read in the table below.
    EXPECT_EQ(image.MaxCol(), 19);
    EXPECT_EQ(image.MaxRow(), 14);
    EXPECT_EQ(image.StartX(), 700);
    EXPECT_EQ(image.StartY(), 90);
    EXPECT_EQ(image.CellWidth(), 40);
    EXPECT_EQ(image.CellHeight(), 35);
    // The sampled cells cover the three layers, both grid edges, and one solid cell whose code is
    // 0.
    const struct {
        int layer, col, row, code;
    } cells[] = {
        {kLayerSolid, 0, 12, 1},    {kLayerSolid, 0, 13, 2},    {kLayerSolid, 19, 14, 2},
        {kLayerSolid, 5, 5, 0},     {kLayerDecor, 2, 11, 20},   {kLayerDecor, 17, 11, 21},
        {kLayerTreasure, 1, 9, 44}, {kLayerTreasure, 3, 4, 40}, {kLayerTreasure, 18, 9, 44},
    };
    for (const auto& c : cells)
        EXPECT_EQ(image.Cell(c.layer, c.col, c.row), c.code) << c.layer << "," << c.col << "," << c.row;
    // The first fish is compared as a whole record, so its speed 0.6 must come back as the exact
    // double. The second fish is checked field by field, with a tolerance on its speed.
    ASSERT_EQ(level.FishTable.FishCount(), 2);
    TFishRecord first;
    first.Kind = 2;
    first.StartX = 150;
    first.StartY = 200;
    first.PointCount = 2;
    first.Path[0] = {150, 200};
    first.Path[1] = {450, 200};
    first.Speed = 0.6;
    EXPECT_EQ(level.FishTable.Fish(0), first);
    EXPECT_EQ(level.FishTable.Fish(1).Kind, 1);
    EXPECT_DOUBLE_EQ(level.FishTable.Fish(1).Speed, 0.5);
}

TEST(EarlierFiles, ImageListReadsAsItWasWritten) {
    TImageListCollection items;
    // The load result is only expected, not asserted; the count assertion then stops the loop from
    // indexing past what was read.
    EXPECT_TRUE(items.LoadFromFile((kFixtures / "small.zil").string()));
    ASSERT_EQ(items.Count(), 3);
    const struct {
        const char* name;
        int tileWidth, tileHeight, width, height;
        bool transparent;
        uint32_t transparentColor;
        const char* filepath;
    } expected[] = {
        {"ballon", 12, 12, 12, 12, false, 0, ""},
        {"heart", 28, 24, 28, 24, false, 0, ""},
        {"treeballon", 10, 10, 10, 10, true, 0x00FF00FF, "pics/treeballon.png"},
    };
    // Only the third item sets Transparent and names a file. The first two have an empty Filepath
    // and a zero colour, which these checks also fix in place.
    for (int i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        const TImageListItem& item = *items[i];
        EXPECT_EQ(item.Name, e.name);
        EXPECT_EQ(item.TileWidth, e.tileWidth);
        EXPECT_EQ(item.TileHeight, e.tileHeight);
        EXPECT_EQ(item.Transparent, e.transparent);
        EXPECT_EQ(item.TransparentColor, e.transparentColor);
        EXPECT_EQ(item.Filepath, e.filepath);
        platform::DecodedPicture pixels;
        // Pixels decodes the stored picture. Each picture here is exactly one tile, so its size
        // equals the tile size.
        ASSERT_TRUE(item.GetPicture().Pixels(pixels));
        EXPECT_EQ(pixels.Width, e.width);
        EXPECT_EQ(pixels.Height, e.height);
    }
}

}  // namespace
