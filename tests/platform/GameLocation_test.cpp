/*
 * Checks how the game's data folder is found and where settings are kept. FindGameFolder runs
 * against trees built under a fresh temporary root, and SettingsFolderFor is given the portable
 * flag and the XDG and home values directly, so the real environment is never read.
 */
#include "platform/GameLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A temporary tree of folders, some of them holding the game's data.
class GameLocation : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tidewick-location-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the pattern is passed as writable
        // data.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // canonical resolves links in the temporary path, so it compares equal with the paths
        // FindGameFolder returns.
        root_ = fs::canonical(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    fs::path Folder(const std::string& relative) {
        fs::create_directories(root_ / relative);
        return root_ / relative;
    }
    void PutData(const std::string& relative) {
        fs::create_directories(Folder(relative) / "Data");
        // A Data folder holding data1.zil is what counts as game data here.
        std::ofstream(root_ / relative / "Data" / "data1.zil") << "zil";
    }
    fs::path root_;
};

TEST_F(GameLocation, TheDataIsInTheWorkingFolderThenBesideTheProgramThenInItsShareFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> withData;
        std::string expected;  // empty: none
        bool installed;
    };
    const std::vector<Case> cases = {
        {"a game folder started from inside", {"work", "prefix/bin", "prefix/share/tidewick"}, "work", false},
        {"an unpacked or build folder", {"prefix/bin", "prefix/share/tidewick"}, "prefix/bin", false},
        {"installed", {"prefix/share/tidewick"}, "prefix/share/tidewick", true},
        {"a Data folder without the pictures", {}, "", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own caseN subtree, so data from earlier cases cannot be found.
        const std::string tree = "case" + std::to_string(n++) + "/";
        for (const std::string& folder : c.withData) PutData(tree + folder);
        // The working folder always has a Data folder, but without data1.zil; the last case shows
        // that this alone is not enough.
        fs::create_directories(Folder(tree + "work") / "Data");
        const platform::FoundGameFolder found =
            platform::FindGameFolder(Folder(tree + "work"), Folder(tree + "prefix/bin"));
        EXPECT_EQ(found.Path, c.expected.empty() ? fs::path() : root_ / (tree + c.expected)) << c.what;
        EXPECT_EQ(found.Installed, c.installed) << c.what;
    }
}

TEST(SettingsFolder, PortableGameFoldersKeepTheirSettingsElseTheyGoToTheUsersDataFolder) {
    struct Case {
        bool portable;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A relative XDG value is passed over in favour of the home folder, and with neither value set
    // the result is an empty path.
    const Case cases[] = {
        {true, "/x", "/h", "/game"},
        {false, "/x/data", "/h", "/x/data/tidewick"},
        {false, "", "/h", "/h/.local/share/tidewick"},
        {false, "relative/data", "/h", "/h/.local/share/tidewick"},
        {false, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SettingsFolderFor("/game", c.portable, c.xdg, c.home), fs::path(c.expected))
            << c.portable << " '" << c.xdg << "' '" << c.home << "'";
    }
}

}  // namespace
