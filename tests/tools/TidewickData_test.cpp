/*
 * Runs the tidewick-data tool as a separate program and checks its codec, config, zil, zil-unpack,
 * zil-pack, level and level-build commands. Each test feeds it standard input or files written
 * into a temporary folder, then checks the exit status and the exact JSON or bytes on standard
 * output. Most expected values come from the game's own library calls (EncodeText, FormatConfig,
 * WriteImageListFile), so the tool's results are compared with what those calls produce. In these
 * tests the status is 0 on success, 1 when a file cannot be read or is invalid, and 2 for a
 * malformed command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/store/ConfigFile.h"
#include "game/store/TextCodec.h"
#include "support/ToolPrograms.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Runs the data program with the given arguments, with input fed to its standard input.
ProgramResult Tool(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(kDataProgram, args, input);
}

class TidewickDataConfig : public ::testing::Test {
protected:
    // Each test's folder is named after the test, and TearDown deletes it.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tidewick-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Binary mode keeps every byte as given. The name may include a subfolder, which must already
    // exist. Returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }
    fs::path folder;
};

TEST(TidewickDataCodec, EncodesAndDecodesStandardInput) {
    // The explicit length 5 keeps the embedded NUL. The high bytes 0xFF and 0x80 check that
    // encoding is byte-exact.
    const std::string bytes("Hi\0\xFF\x80", 5);
    const ProgramResult enc = Tool({"codec", "encode"}, bytes);
    ASSERT_EQ(enc.status, 0);
    EXPECT_EQ(enc.out, EncodeText(bytes) + "\n");
    const ProgramResult dec = Tool({"codec", "decode"}, enc.out);  // the newline is skipped
    ASSERT_EQ(dec.status, 0);
    EXPECT_EQ(dec.out, bytes);
}

TEST(TidewickDataCodec, BadArgumentsGiveUsageAndStatusTwo) {
    // An empty argument list is also a usage error. Usage goes to stderr and stdout stays empty.
    for (const auto& args : std::vector<std::vector<std::string>>{{"codec"}, {"codec", "squash"}, {"frobnicate"}, {}}) {
        const ProgramResult r = Tool(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
    // --help is not an error: status 0, with the usage on stdout.
    const ProgramResult help = Tool({"codec", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("encode"), std::string::npos);
}

TEST_F(TidewickDataConfig, ConfigPrintsTheValuesAsTheGameReadsThem) {
    // The values differ from the defaults. The quoted and backslashed line checks JSON escaping,
    // and the name given in Windows-1251 bytes must come back as UTF-8.
    TConfigValues v;
    v.MusicOn = false;
    v.SoundLevel = 4;
    v.UploadExtra = "a \"quoted\" \\ line";
    v.PlayerName = "\xC8\xE2\xE0\xED";
    v.PlayerCount = 1;
    v.Players[0] = {"Kai", 3};
    const std::string file = Write("Config.cfg", FormatConfig(v));
    const ProgramResult r = Tool({"config", file});
    ASSERT_EQ(r.status, 0) << r.err;
    // HiScores is not set here, so the file holds the default table. It starts with rank 1,
    // Anonymous, 1000 and ends with rank 10 at 100.
    const std::string expected =
        "{\"FullScreenOption\":false,\"MusicOn\":false,\"SoundLevel\":4,"
        "\"UploadExtra\":\"a \\\"quoted\\\" \\\\ line\",\"PlayerName\":\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\","
        "\"HiScores\":[{\"Rank\":\"1\",\"Name\":\"Anonymous\",\"ScoreText\":\"1000\"},";
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    EXPECT_NE(r.out.find("{\"Rank\":\"10\",\"Name\":\"Anonymous\",\"ScoreText\":\"100\"}]"), std::string::npos);
    // Players holds only PlayerCount entries, here the single Kai entry.
    EXPECT_NE(r.out.find(",\"PlayerCount\":1,\"PlayerIndex\":0,\"Players\":[{\"Name\":\"Kai\",\"LevelReached\":3}]}\n"),
              std::string::npos);
}

// A missing file gives status 1, an error message and no output.
TEST_F(TidewickDataConfig, ConfigOfAMissingFileFails) {
    const ProgramResult r = Tool({"config", (folder / "nope.cfg").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
}

}  // namespace

#include "engine/ImageListFile.h"

namespace {

// The smallest valid PNG: 1 x 1, one grey pixel.
const std::string kTinyPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x00\0\0\0\x3a\x7e\x9b\x55"
                           "\0\0\0\x0aIDAT\x08\xd7\x63\x60\0\0\0\x02\0\x01\xe2\x21\xbc\x33\0\0\0\0IEND\xae\x42\x60\x82",
                           67);

TEST_F(TidewickDataConfig, ZilUnpackThenPackGivesTheSameFile) {
    // Three entries that differ in name, tile fields, transparency flag, colour name and numeric
    // colour. The byte comparison therefore covers each kind of field.
    TZilPictureEntry a{"logo", kTinyPng, 0, 0, false, "", 0};
    TZilPictureEntry b{"b_ok", kTinyPng, 1, 1, true, "clFuchsia", 0};
    TZilPictureEntry c{"\xCA\xE8\xF2", kTinyPng, 0, 0, true, "", 0x00FF00FF};  // a Cyrillic name
    const std::string original = WriteImageListFile(std::vector<TZilPictureEntry>{a, b, c});
    const std::string file = Write("in.zil", original);
    const ProgramResult unpack = Tool({"zil-unpack", file, (folder / "pics").string()});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_TRUE(fs::exists(folder / "pics" / "manifest.tsv"));
    const ProgramResult pack = Tool({"zil-pack", (folder / "pics").string(), (folder / "out.zil").string()});
    ASSERT_EQ(pack.status, 0) << pack.err;
    std::ifstream in(folder / "out.zil", std::ios::binary);
    const std::string repacked((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Byte for byte: names, tile sizes, keying and the pictures all survive.
    ASSERT_EQ(repacked.size(), original.size());
    // On failure the message gives the offset of the first differing byte.
    EXPECT_TRUE(repacked == original) << "first difference at byte "
                                      << std::mismatch(repacked.begin(), repacked.end(), original.begin()).first -
                                             repacked.begin();
}

TEST_F(TidewickDataConfig, ZilPackRejectsABadManifest) {
    fs::create_directories(folder / "pics");
    Write("pics/manifest.tsv", "name\tfile\ttileWidth\ttileHeight\ttransparent\ttransparentColor\tfilepath\n"
                               "x\tnot-there.png\t\t\t\t\t\n");
    ProgramResult r = Tool({"zil-pack", (folder / "pics").string(), (folder / "o.zil").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos);
    // "big" stands where a tile width is expected, so the manifest is invalid.
    Write("pics/manifest.tsv", "header\nx\t\tbig\t\t\t\t\n");
    r = Tool({"zil-pack", (folder / "pics").string(), (folder / "o.zil").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Tool({"zil-pack", "only-one-arg"}).status, 2);
    // A file that is not an image list fails to unpack with status 1.
    EXPECT_EQ(Tool({"zil-unpack", Write("junk.zil", "junk"), (folder / "x").string()}).status, 1);
}

}  // namespace

namespace {

// Builds a 128-byte zero-filled block and writes each value as four little-endian bytes at its
// offset. For example {0, 19} puts 13 00 00 00 at bytes 0 to 3. Negative values pass through
// uint32_t and come out as their two's-complement bytes.
std::string Record(std::initializer_list<std::pair<size_t, int32_t>> words) {
    std::string record(128, '\0');
    for (auto [offset, value] : words)
        for (int b = 0; b < 4; ++b)
            record[offset + b] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * b)) & 0xFF);
    return record;
}

TEST_F(TidewickDataConfig, LevelPrintsTheHeaderOfAShortFile) {
    // Three blocks: the grid size at offsets 0 and 4, an empty block, then the start point and
    // cell size at offsets 0, 4, 16 and 20. Nothing else follows, yet the tool still prints
    // layers, an empty fish list and zero treasure.
    const std::string file = Write("data1.vdata", Record({{0, 19}, {4, 14}}) + Record({}) +
                                                      Record({{0, 400}, {4, 300}, {16, 40}, {20, 35}}));
    const ProgramResult r = Tool({"level", file});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind from position 0 returns 0 only if the output starts with this text.
    EXPECT_EQ(
        r.out.rfind("{\"MaxCol\":19,\"MaxRow\":14,\"StartX\":400,\"StartY\":300,\"CellWidth\":40,\"CellHeight\":35,"
                    "\"FishCount\":0,\"layers\":[[[",
                    0),
        0u)
        << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("],\"fish\":[],\"treasureTotal\":0}\n"), std::string::npos);
}

TEST_F(TidewickDataConfig, LevelRejectsAnOversizedGrid) {
    // A MaxCol of 41 is above what the tool accepts. It prints nothing on stdout and exactly one
    // line of error.
    const std::string file = Write("bad.vdata", Record({{0, 41}, {4, 14}}) + Record({}) + Record({}));
    const ProgramResult r = Tool({"level", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_EQ(Tool({"level"}).status, 2);
}

}  // namespace

namespace {

TEST_F(TidewickDataConfig, ZilListsTheItemsAndReportsACorruptFile) {
    TZilPictureEntry a{"logo", kTinyPng, 0, 0, false, "", 0};
    TZilPictureEntry b{"b_ok", kTinyPng, 1, 1, true, "clFuchsia", 0};
    const std::string good = WriteImageListFile(std::vector<TZilPictureEntry>{a, b});
    ProgramResult r = Tool({"zil", Write("good.zil", good)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"items\":[{\"Name\":\"logo\",\"TileWidth\":1,\"TileHeight\":1,\"Transparent\":false,"
              "\"TransparentColor\":0,\"Filepath\":\"\",\"Picture\":{\"format\":\"png\",\"width\":1,\"height\":1}},"
              "{\"Name\":\"b_ok\",\"TileWidth\":1,\"TileHeight\":1,\"Transparent\":true,\"TransparentColor\":16711935,"
              "\"Filepath\":\"\",\"Picture\":{\"format\":\"png\",\"width\":1,\"height\":1}}],\"error\":null}\n");
    // Cut inside the second item: the first is still listed.
    r = Tool({"zil", Write("cut.zil", good.substr(0, good.size() - 40))});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"Name\":\"logo\""), std::string::npos);
    EXPECT_NE(r.out.find("\"error\":\"The stream could not be loaded, either it is corrupt or encrypted!\""),
              std::string::npos);
}

// The stream is sound but a picture's data is not: the game would fail only when
// it first draws that picture, the tool says so at once.
TEST_F(TidewickDataConfig, ZilDecodesEveryPicture) {
    std::string flipped = kTinyPng;
    // XOR with 0x55 flips bits in a byte while keeping the PNG length the same.
    flipped[45] = static_cast<char>(flipped[45] ^ 0x55);  // inside the compressed pixels
    const struct {
        const char* what;
        std::string png;
    } cases[] = {
        {"cut after the header", kTinyPng.substr(0, 33)},
        {"cut inside the pixels", kTinyPng.substr(0, 47)},
        {"damaged pixels", flipped},
    };
    const TZilPictureEntry good{"logo", kTinyPng, 0, 0, false, "", 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TZilPictureEntry bad{"b_ok", c.png, 0, 0, false, "", 0};
        // Each case puts a good picture before the bad one. The good one must still be listed, and
        // the bad one turns the status to 1.
        const ProgramResult r = Tool({"zil", Write("bad.zil", WriteImageListFile(std::vector{good, bad}))});
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("\"Name\":\"logo\""), std::string::npos);
        EXPECT_NE(r.out.find("\"error\":\"The stream could not be loaded, either it is corrupt or encrypted!\""),
                  std::string::npos);
    }
}

}  // namespace

namespace {

// A player's copy of the game: every shipped level text builds to the level
// file the game ships, a broken text names its line, a design fault warns.
TEST_F(TidewickDataConfig, LevelBuildCompilesTheShippedTextsToTheShippedLevels) {
    const fs::path run = TIDEWICK_RUN_DIR;
    // These tests run only where the built game data is present.
    if (!fs::exists(run / "levels" / "level01.txt")) GTEST_SKIP() << "game data not built";
    for (int level : {1, 14, 27}) {
        char name[16];
        // %02d gives names like level01.txt and level14.txt.
        std::snprintf(name, sizeof name, "level%02d.txt", level);
        const fs::path out = folder / ("data" + std::to_string(level) + ".vdata");
        const ProgramResult r = Tool({"level-build", (run / "levels" / name).string(), out.string()});
        ASSERT_EQ(r.status, 0) << name << r.err;
        // The shipped texts build without any warning.
        EXPECT_EQ(r.err, "") << name;
        std::ifstream built(out, std::ios::binary),
            shipped(run / "Data" / ("data" + std::to_string(level) + ".vdata"), std::ios::binary);
        // Each built file is read whole and compared byte for byte with the shipped one.
        const std::string a{std::istreambuf_iterator<char>(built), {}}, b{std::istreambuf_iterator<char>(shipped), {}};
        EXPECT_EQ(a, b) << name;
    }
}

TEST_F(TidewickDataConfig, LevelBuildReportsABrokenTextAndWarnsOfDesignFaults) {
    // Each layer is 20 columns wide. The empty grid is 14 rows of dots, and each layer adds one
    // more row: the floor of '1' under solid, a row of dots under the others. Every layer is thus
    // 15 rows.
    const std::string rows = std::string(20, '.') + "\n";
    std::string grid;
    for (int r = 0; r < 14; ++r) grid += rows;
    const std::string floor = std::string(20, '1') + "\n";
    const std::string level = "cell: 40 35\nstart: 100 90\n\nsolid:\n" + grid + floor + "\ndecor:\n" + grid + rows +
                              "\ntreasure:\n" + grid + rows;
    // A treasure under the sea bed cannot be reached: a warning, and the file is written.
    const std::string buried = "cell: 40 35\nstart: 100 90\n\nsolid:\n" + grid + floor + "\ndecor:\n" + grid + rows +
                               "\ntreasure:\n" + grid + "*" + std::string(19, '.') + "\n";
    const fs::path out = folder / "out.vdata";
    ProgramResult r = Tool({"level-build", Write("ok.txt", level), out.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    r = Tool({"level-build", Write("buried.txt", buried), out.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(out));

    r = Tool({"level-build", Write("bad.txt", "cell: forty 35\n"), (folder / "bad.vdata").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "bad.vdata"));
    EXPECT_EQ(Tool({"level-build", "only-one.txt"}).status, 2);
    const ProgramResult help = Tool({"level-build", "--help"});
    EXPECT_EQ(help.status, 0);
    // The help text gives a shipped level text path as an example.
    EXPECT_NE(help.out.find("levels/level01.txt"), std::string::npos);
}

}  // namespace
