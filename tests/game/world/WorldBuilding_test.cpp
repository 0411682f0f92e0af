/*
 * BuildWorld is checked as it turns a level image into sprites. NewLevel writes the header of a 3
 * x 2 grid of 40 x 35 cells into the world's own level image. Each test then fills cells in the
 * solid, decor and treasure layers, builds at an offset and inspects the sprites that were added.
 * The checks cover which codes make which sprites, their place at offset plus index times cell
 * size, their depth order, the treasure count, negative or huge sizes from a file, and every
 * shipped level.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/world/Scenery.h"
#include "game/world/Treasure.h"
#include "WorldFixture.h"

namespace {

// NewLevel overwrites the world's level image itself, so BuildWorld reads exactly what the test
// set.
class WorldBuilding : public WorldTest {
protected:
    // A 3 x 2 level of 40 x 35 cells.
    TLevelImage& NewLevel() {
        TLevelImage& image = World().LevelData.LevelImage;
        image = TLevelImage{};
        // These words hold the largest indices, so 2 and 1 give 3 columns and 2 rows.
        image.SetWord(kMaxColOffset, 2);
        image.SetWord(kMaxRowOffset, 1);
        image.SetWord(kCellWidthOffset, 40);
        image.SetWord(kCellHeightOffset, 35);
        return image;
    }

    // Sprites the world added, in list order.
    std::vector<TSprite*> WorldSprites() {
        std::vector<TSprite*> found;
        // The fixture's pointer sprite is named "cursor", and it is left out so that only sprites
        // the world built are compared.
        for (int i = 0; i < Engine()->Count(); ++i)
            if (Engine()->Items(i)->Name != "cursor") found.push_back(Engine()->Items(i));
        return found;
    }
};

TEST_F(WorldBuilding, LaysOutEveryLayerAndCountsTreasure) {
    TLevelImage& level = NewLevel();
    level.SetCell(kLayerSolid, 0, 0, 1);
    // Column 1 at offset 10 places this tile at X 10 + 40 = 50.
    level.SetCell(kLayerSolid, 1, 0, 12);
    // Column 2, row 1 at offset (10, 20) gives the prize (90, 55).
    level.SetCell(kLayerSolid, 2, 1, 101);
    level.SetCell(kLayerSolid, 1, 1, 4);  // nothing
    level.SetCell(kLayerSolid, 0, 1, 16);  // nothing
    // Decor code 22 makes one paint sprite of Kind 2 along with four bubbles.
    level.SetCell(kLayerDecor, 0, 1, 22);
    // Treasure code 44 makes a bonus and its ring and counts toward the total.
    level.SetCell(kLayerTreasure, 2, 0, 44);
    level.SetCell(kLayerTreasure, 0, 1, 47);  // counts, makes nothing
    level.SetCell(kLayerTreasure, 1, 1, -3);  // neither
    // BuildWorld resets TreasureTaken to 0 whatever it held before.
    World().TreasureTaken = 5;
    const int before = Engine()->Count();
    World().BuildWorld(10, 20);

    // Codes 44 and 47 count while -3 does not, giving 2.
    EXPECT_EQ(World().TreasureTotal, 2);
    EXPECT_EQ(World().TreasureTaken, 0);
    // background, ground, brick, prize, grass + 4 bubbles, treasure + ring
    EXPECT_EQ(Engine()->Count() - before, 1 + 1 + 1 + 1 + 5 + 2);

    ASSERT_EQ(SpritesOf<TBackground>().size(), 1u);
    EXPECT_EQ(SpritesOf<TBackground>()[0]->Z, 0);
    ASSERT_EQ(SpritesOf<TMGround>().size(), 1u);
    const TMGround* ground = SpritesOf<TMGround>()[0];
    EXPECT_EQ(ground->X, 10);
    EXPECT_EQ(ground->Y, 20);
    EXPECT_EQ(ground->PatternIndex, 0);
    ASSERT_EQ(SpritesOf<TMBlock>().size(), 1u);
    EXPECT_EQ(SpritesOf<TMBlock>()[0]->X, 50);
    EXPECT_EQ(SpritesOf<TMBlock>()[0]->PatternIndex, 2);
    ASSERT_EQ(SpritesOf<TPriz>().size(), 1u);
    const TPriz* prize = SpritesOf<TPriz>()[0];
    EXPECT_EQ(prize->X, 90);
    EXPECT_EQ(prize->Y, 55);
    EXPECT_EQ(prize->PatternIndex, 1);
    EXPECT_EQ(prize->Z, 300);
    ASSERT_EQ(SpritesOf<TMPaint>().size(), 1u);
    EXPECT_EQ(SpritesOf<TMPaint>()[0]->Kind, 2);
    EXPECT_EQ(SpritesOf<TMPaint>()[0]->Z, 70);
    ASSERT_EQ(SpritesOf<TMBonus>().size(), 1u);
    const TMBonus* bonus = SpritesOf<TMBonus>()[0];
    EXPECT_EQ(bonus->X, 90);
    EXPECT_EQ(bonus->Image, World().Picture("money1"));
}

// The four solid tiles and the treasure all have Z 100, so their list order shows how the engine
// inserts equal depths.
TEST_F(WorldBuilding, EqualDepthsDrawInReverseCreationOrder) {
    TLevelImage& level = NewLevel();
    level.SetCell(kLayerSolid, 0, 0, 1);  // created first
    level.SetCell(kLayerSolid, 2, 0, 2);
    level.SetCell(kLayerSolid, 0, 1, 3);
    level.SetCell(kLayerTreasure, 1, 0, 45);  // created last
    World().BuildWorld(0, 0);
    std::vector<std::pair<float, float>> depth100;
    for (const TSprite* s : WorldSprites())
        if (s->Z == 100) depth100.emplace_back(s->X, s->Y);
    // The engine puts a new sprite in front of those of equal Z.
    const std::vector<std::pair<float, float>> expected = {{40, 0}, {0, 35}, {80, 0}, {0, 0}};
    // Creation order was (0,0), (80,0), (0,35), (40,0), and the list holds it reversed.
    EXPECT_EQ(depth100, expected);
    // Z rises through the list: backdrop, paint, tiles and treasure, ring, prizes.
    int lastZ = -1;
    for (const TSprite* s : WorldSprites()) {
        EXPECT_GE(s->Z, lastZ);
        lastZ = s->Z;
    }
}

TEST_F(WorldBuilding, NegativeSizesBuildOnlyTheBackdrop) {
    TLevelImage& level = NewLevel();
    // A largest column index of -1 means no columns, so the treasure cell is never read.
    level.SetWord(kMaxColOffset, -1);
    level.SetCell(kLayerTreasure, 0, 0, 40);
    const int before = Engine()->Count();
    World().BuildWorld(0, 0);
    // Only the background is added.
    EXPECT_EQ(Engine()->Count() - before, 1);
    EXPECT_EQ(World().TreasureTotal, 0);
}

TEST_F(WorldBuilding, HugeCellSizesFromAFileDoNotOverflow) {
    TLevelImage& level = NewLevel();
    // Without wrapping, these sizes would push the tile's place past the int range.
    level.SetWord(kCellWidthOffset, INT32_MAX);
    level.SetWord(kCellHeightOffset, INT32_MIN);
    level.SetCell(kLayerSolid, 2, 1, 1);
    World().BuildWorld(0, 0);
    ASSERT_EQ(SpritesOf<TMGround>().size(), 1u);
    EXPECT_EQ(SpritesOf<TMGround>()[0]->X, -2);  // 2 * (2^31 - 1) wraps round to -2
    // Row 1 times INT32_MIN stays INT32_MIN.
    EXPECT_EQ(SpritesOf<TMGround>()[0]->Y, INT32_MIN);
}

TEST_F(WorldBuilding, EveryShippedLevelBuildsWithTreasureToCollect) {
    const std::filesystem::path data = std::filesystem::path(TIDEWICK_RUN_DIR) / "Data";
    // The test is skipped when the last level file has not been built.
    if (!std::filesystem::exists(data / "data27.vdata")) GTEST_SKIP() << "game data not built";
    for (int level = 1; level <= 27; ++level) {
        SCOPED_TRACE(level);
        const std::string file = (data / ("data" + std::to_string(level) + ".vdata")).string();
        // LoadLevel returns an empty string on success and otherwise the error text, which the
        // assertion then shows.
        ASSERT_EQ(LoadLevel(file, World().LevelData), "");
        World().BuildWorld(0, 0);
        EXPECT_GT(World().TreasureTotal, 0);
        // Every counted treasure must have made exactly one bonus sprite.
        EXPECT_EQ(static_cast<size_t>(World().TreasureTotal), SpritesOf<TMBonus>().size());
        // Every sprite but the pointer is killed and freed, so the next level's counts start from
        // an empty list.
        for (int i = 0; i < Engine()->Count(); ++i)
            if (Engine()->Items(i)->Name != "cursor") Engine()->Items(i)->Kill();
        Engine()->DeadFree();
    }
}

}  // namespace
