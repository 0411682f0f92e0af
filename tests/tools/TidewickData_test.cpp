#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/ConfigFile.h"
#include "game/TextCodec.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(TIDEWICK_RUN_DIR) + "/tidewick-data";

ProgramResult Tool(const std::vector<std::string>& args, const std::string& input = "") {
    return RunProgram(kTool, args, input);
}

class TidewickDataConfig : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tidewick-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }
    fs::path folder;
};

TEST(TidewickDataCodec, EncodesAndDecodesStandardInput) {
    const std::string bytes("Hi\0\xFF\x80", 5);
    const ProgramResult enc = Tool({"codec", "encode"}, bytes);
    ASSERT_EQ(enc.status, 0);
    EXPECT_EQ(enc.out, EncodeText(bytes) + "\n");
    const ProgramResult dec = Tool({"codec", "decode"}, enc.out);  // the newline is skipped
    ASSERT_EQ(dec.status, 0);
    EXPECT_EQ(dec.out, bytes);
}

TEST(TidewickDataCodec, BadArgumentsGiveUsageAndStatusTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"codec"}, {"codec", "squash"}, {"frobnicate"}, {}}) {
        const ProgramResult r = Tool(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
    const ProgramResult help = Tool({"codec", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("encode"), std::string::npos);
}

TEST_F(TidewickDataConfig, ConfigPrintsTheValuesAsTheGameReadsThem) {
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
    const std::string expected =
        "{\"FullScreenOption\":false,\"MusicOn\":false,\"SoundLevel\":4,"
        "\"UploadExtra\":\"a \\\"quoted\\\" \\\\ line\",\"PlayerName\":\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\","
        "\"HiScores\":[{\"Rank\":\"1\",\"Name\":\"Anonymous\",\"ScoreText\":\"1000\"},";
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    EXPECT_NE(r.out.find("{\"Rank\":\"10\",\"Name\":\"Anonymous\",\"ScoreText\":\"100\"}]"), std::string::npos);
    EXPECT_NE(r.out.find(",\"PlayerCount\":1,\"PlayerIndex\":0,\"Players\":[{\"Name\":\"Kai\",\"LevelReached\":3}]}\n"),
              std::string::npos);
}

TEST_F(TidewickDataConfig, ConfigOfAMissingFileFails) {
    const ProgramResult r = Tool({"config", (folder / "nope.cfg").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
}

} // namespace
