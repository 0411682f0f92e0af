#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"
#include "tools/autoplay/LevelRun.h"
#include "tools/autoplay/PlaySession.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeed = 1;

bool GameDataBuilt() { return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"); }

// A level file of its own, compiled from the level text, in a temporary folder.
class LevelFixture {
public:
    explicit LevelFixture(const std::string& text) {
        TLevelSource source;
        error_ = ParseLevelSource(text, source);
        path_ = fs::temp_directory_path() / ("tidewick-autoplay-fixture-" + std::to_string(::getpid()) + ".vdata");
        if (error_.empty()) std::ofstream(path_, std::ios::binary) << CompileLevel(source);
    }
    ~LevelFixture() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    fs::path path_;
    std::string error_;
};

std::string Map(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text + "\n";
}

const std::string kEmptyLayer = Map(std::vector<std::string>(15, "...................."));

// The diver's start, open water, and one treasure: walled in by bricks, or
// open but with a fish that never leaves it.
std::string OneTreasureLevel(bool walledIn, const std::string& fish) {
    std::vector<std::string> solid(15, "....................");
    std::vector<std::string> treasure(15, "....................");
    solid[13] = solid[14] = "11111111111111111111";
    treasure[6] = "...............*....";
    if (walledIn) {
        solid[4] = "..............AAA...";
        solid[5] = solid[6] = solid[7] = "..............A.A...";
        solid[8] = "..............AAA...";
    }
    return "title: Fixture\ncell: 40 35\nstart: 100 90\n\nsolid:\n" + Map(solid) + "decor:\n" + kEmptyLayer +
           "treasure:\n" + Map(treasure) + fish;
}

} // namespace

TEST(Autoplay, ReportsATreasureItCannotReachWithoutPlaying) {
    if (!GameDataBuilt()) GTEST_SKIP() << "game data not built";
    const LevelFixture walled(OneTreasureLevel(true, ""));
    ASSERT_EQ(walled.Error(), "");
    PlaySession session(TIDEWICK_RUN_DIR, kSeed);
    ASSERT_TRUE(session.UseLevelFile(1, walled.Path())) << session.Error();
    const TLevelResult result = PlayLevel(session, 1);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.Failure, "no way to the treasure at column 15, row 6");
    EXPECT_EQ(result.Ticks, 0);
}

TEST(Autoplay, GivesUpOnATreasureAFishNeverLeaves) {
    if (!GameDataBuilt()) GTEST_SKIP() << "game data not built";
    // A big fish parked over the treasure: reachable, but never safe.
    const LevelFixture guarded(OneTreasureLevel(false, "fish kind=7 start=620,228\n"));
    ASSERT_EQ(guarded.Error(), "");
    PlaySession session(TIDEWICK_RUN_DIR, kSeed);
    ASSERT_TRUE(session.UseLevelFile(1, guarded.Path())) << session.Error();
    const TLevelResult result = PlayLevel(session, 1, 900);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.Failure, "out of time");
    EXPECT_EQ(result.Ticks, 900);
    EXPECT_EQ(result.LivesLost, 0) << "the bot keeps away rather than dive in";
}
