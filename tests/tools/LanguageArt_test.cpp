// The content pipeline's run for a language: the pictures with words drawn
// from a .po file, and the fit check that fails the build when a translation
// does not fit its place even at the smallest size allowed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = fs::path(TIDEWICK_RUN_DIR).parent_path();
const fs::path kAssetBuild = kBuild / "tools" / "assetbuild" / "assetbuild";
const fs::path kWorded = kBuild / "lang" / "worded-pictures.txt";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A game folder with the English pictures the language's run starts from.
class LanguageArt : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kWorded) || !fs::exists(kAssetBuild)) GTEST_SKIP() << "the game data is not built";
        const fs::path run = TIDEWICK_RUN_DIR;
        fs::create_directories(out() / "Data");
        fs::create_directories(out() / "wdata");
        for (const char* list : {"data1.zil", "data2.zil"}) fs::copy_file(run / "Data" / list, out() / "Data" / list);
        for (const auto& file : fs::directory_iterator(run / "wdata"))
            if (file.path().extension() == ".png") fs::copy_file(file.path(), out() / "wdata" / file.path().filename());
    }

    fs::path out() const { return folder_.Path() / "game"; }

    ProgramResult Draw(const fs::path& po) const {
        return RunProgram(kAssetBuild.string(), {"--out", out().string(), "--language", po.string(), "--worded",
                                                 kWorded.string(), "--stamp", (folder_.Path() / "drawn").string()});
    }

    fs::path WritePo(const std::string& code, const std::string& entries) const {
        const fs::path po = folder_.Path() / (code + ".po");
        std::ofstream(po) << "msgid \"\"\nmsgstr \"\"\n\"Language: " << code
                          << "\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                          << entries;
        return po;
    }

    GameFolder folder_;
};

TEST_F(LanguageArt, ATranslationTooLongForItsButtonFailsTheBuild) {
    const fs::path po = WritePo("xx", "msgid \"Start game\"\nmsgstr \"Begin a brand new underwater adventure now\"\n"
                                      "msgid \"Options\"\nmsgstr \"Choices\"\n");
    const ProgramResult result = Draw(po);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("\"Begin a brand new underwater adventure now\" in b_stgame"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("xx: 1 text too long for its place"), std::string::npos) << result.err;
    // Nothing of the language is written, and the build will try again.
    EXPECT_FALSE(fs::exists(out() / "Data" / "xx"));
    EXPECT_FALSE(fs::exists(folder_.Path() / "drawn"));
}

TEST_F(LanguageArt, AShippedTranslationFitsAndOnlyPicturesWithWordsAreDrawn) {
    const ProgramResult result = Draw(fs::path(TIDEWICK_SOURCE_DIR) / "content" / "lang" / "ru.po");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::exists(folder_.Path() / "drawn"));
    const std::string menus = Read(out() / "Data" / "ru" / "data1.zil");
    EXPECT_NE(menus.find("b_stgame"), std::string::npos);
    EXPECT_EQ(menus.find("mousecursor"), std::string::npos);  // no words: the English picture serves
    const std::string goodbye = Read(out() / "wdata" / "ru" / "config.ini");
    EXPECT_NE(goodbye.find("wdata\\ru\\goodbye.png"), std::string::npos) << goodbye;
}

TEST_F(LanguageArt, ALanguageNoInstalledFaceCanDrawIsLeftOutWithANote) {
    // Characters of a private use area: no face has them.
    const fs::path po = WritePo("tlh", "msgid \"Start game\"\nmsgstr \"\xEF\xA3\x90\xEF\xA3\x91\"\n");
    const ProgramResult result = Draw(po);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("tlh left out"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out() / "Data" / "tlh"));
    EXPECT_FALSE(fs::exists(folder_.Path() / "drawn"));
}

}  // namespace
