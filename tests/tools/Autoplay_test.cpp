/*
 * Tests the autoplay bot on tiny levels written as text, compiled into a temporary level file and
 * put in place of level 1 of a play session. One test expects the planner to report an unreachable
 * treasure before any tick is played, and one expects it to run out of time near a treasure a fish
 * never leaves. The last drives the diver by a fixed key script and checks that StepDiver predicts
 * each tick's position and pose exactly. Each test skips when the built game data is absent.
 */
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
#include "tools/autoplay/WorldView.h"
#include "game/world/Diver.h"
#include "game/world/World.h"
#include "platform/VirtualKeys.h"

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
        // The process id keeps test programs running at once from sharing a file; each test here
        // holds one fixture at a time.
        path_ = fs::temp_directory_path() / ("tidewick-autoplay-fixture-" + std::to_string(::getpid()) + ".vdata");
        // Nothing is written when parsing fails, and Error() then holds the parser's message.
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
    // The rows end with an empty line, the same break that separates the level text's header from
    // its first section.
    return text + "\n";
}

// 15 rows of 20 columns, the size of every layer in these levels.
const std::string kEmptyLayer = Map(std::vector<std::string>(15, "...................."));

// The diver's start, open water, and one treasure: walled in by ground (a
// brick pushes only sideways, so a diver gets through bricks from above or
// below), or open but with a fish that never leaves it.
std::string OneTreasureLevel(bool walledIn, const std::string& fish) {
    std::vector<std::string> solid(15, "....................");
    std::vector<std::string> treasure(15, "....................");
    solid[13] = solid[14] = "11111111111111111111";
    treasure[6] = "...............*....";
    if (walledIn) {
        // Ground at columns 14 to 16 of rows 4 and 8, and at columns 14 and 16 of rows 5 to 7,
        // encloses the one open cell, column 15 of row 6, where the treasure lies.
        solid[4] = "..............111...";
        solid[5] = solid[6] = solid[7] = "..............1.1...";
        solid[8] = "..............111...";
    }
    return "title: Fixture\ncell: 40 35\nstart: 100 90\n\nsolid:\n" + Map(solid) + "decor:\n" + kEmptyLayer +
           "treasure:\n" + Map(treasure) + fish;
}

}  // namespace

TEST(Autoplay, ReportsATreasureItCannotReachWithoutPlaying) {
    if (!GameDataBuilt()) GTEST_SKIP() << "game data not built";
    const LevelFixture walled(OneTreasureLevel(true, ""));
    ASSERT_EQ(walled.Error(), "");
    PlaySession session(TIDEWICK_RUN_DIR, kSeed);
    ASSERT_TRUE(session.UseLevelFile(1, walled.Path())) << session.Error();
    const TLevelResult result = PlayLevel(session, 1);
    EXPECT_FALSE(result.Completed);
    // The planner rejects the level before playing, so the tick count stays 0.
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
    // 900 is the tick limit, so running out of time leaves exactly 900 ticks.
    const TLevelResult result = PlayLevel(session, 1, 900);
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.Failure, "out of time");
    EXPECT_EQ(result.Ticks, 900);
    EXPECT_EQ(result.LivesLost, 0) << "the bot keeps away rather than dive in";
}

TEST(Autoplay, ForeseesTheDiverTickByTickAmongGroundAndBricks) {
    if (!GameDataBuilt()) GTEST_SKIP() << "game data not built";
    // Ground below and right of the start, a brick column beyond it, and
    // bricks on the sea bed (they push up and down only there).
    std::vector<std::string> solid(15, "....................");
    solid[4] = ".....1111...........";
    solid[1] = solid[2] = solid[3] = ".........A..........";
    solid[12] = "....AAAA............";
    solid[13] = solid[14] = "11111111111111111111";
    std::vector<std::string> treasure(15, "....................");
    treasure[1] = "..................*.";
    const LevelFixture level("title: Fixture\ncell: 40 35\nstart: 100 60\n\nsolid:\n" + Map(solid) + "decor:\n" +
                             kEmptyLayer + "treasure:\n" + Map(treasure));
    ASSERT_EQ(level.Error(), "");
    PlaySession session(TIDEWICK_RUN_DIR, kSeed);
    ASSERT_TRUE(session.UseLevelFile(1, level.Path())) << session.Error();
    ASSERT_TRUE(session.StartLevel(1)) << session.Error();
    TWorld& world = session.World();
    // Predictions against the level's tiles and against open water differ only on ticks where the
    // tiles changed the move; pushedTicks counts those.
    const SolidMap tiles(SeeTiles(world));
    const SolidMap openWater({});

    // (steering, ticks held): into the ground from above and the side, into
    // the brick column, down onto the bricks on the sea bed, still long
    // enough to dance, and out again.
    const std::vector<std::pair<TSteer, int>> script = {{{1, 0}, 60},  {{0, 1}, 40},  {{1, 1}, 80},   {{1, 0}, 160},
                                                        {{0, -1}, 90}, {{1, -1}, 60}, {{-1, 1}, 200}, {{0, 1}, 200},
                                                        {{-1, 0}, 60}, {{0, 0}, 420}, {{1, -1}, 90},  {{-1, -1}, 120}};
    // The script covers 1580 ticks, and tick numbers them across all steps for the failure
    // messages.
    int pushedTicks = 0, tick = 0;
    TSteer held{};
    for (const auto& [steer, ticks] : script)
        for (int t = 0; t < ticks; ++t, ++tick) {
            // Keys change only when the steering changes, each direction released or pressed on
            // its own, so held keys match the steering on every tick.
            if (steer.Horz != held.Horz || steer.Vert != held.Vert) {
                const auto set = [&session](int vk, bool was, bool now) {
                    if (was && !now) session.KeyUp(vk);
                    if (now && !was) session.KeyDown(vk);
                };
                set(platform::VK_LEFT, held.Horz < 0, steer.Horz < 0);
                set(platform::VK_RIGHT, held.Horz > 0, steer.Horz > 0);
                set(platform::VK_UP, held.Vert < 0, steer.Vert < 0);
                set(platform::VK_DOWN, held.Vert > 0, steer.Vert > 0);
                held = steer;
            }
            ASSERT_NE(world.Player, nullptr);
            const TDiverState seen = SeeDiver(*world.Player);
            // The prediction is made from the state before the tick and checked against the state
            // after it.
            const TDiverState foreseen = StepDiver(seen, steer, tiles);
            const TDiverState unpushed = StepDiver(seen, steer, openWater);
            ASSERT_TRUE(session.Tick());
            // A dying diver no longer moves by steering, so the comparison stops there.
            ASSERT_FALSE(world.Dying);
            ASSERT_EQ(foreseen.X, world.Player->X) << "tick " << tick;
            ASSERT_EQ(foreseen.Y, world.Player->Y) << "tick " << tick;
            ASSERT_EQ(foreseen.Pose, world.Player->Pose) << "tick " << tick;
            if (unpushed.X != foreseen.X || unpushed.Y != foreseen.Y) ++pushedTicks;
        }
    EXPECT_GT(pushedTicks, 100) << "the script keeps the diver against the tiles";
}
