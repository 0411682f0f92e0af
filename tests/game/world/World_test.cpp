// A whole level played by the world on its own: fake pictures, sounds and
// random numbers, a small level made here, no game around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/Bubbles.h"
#include "game/world/Diver.h"
#include "game/world/Fish.h"
#include "game/world/Scenery.h"
#include "game/world/Treasure.h"
#include "WorldFixture.h"

namespace {

constexpr int kDown = 40, kRight = 39;

using WorldOnItsOwn = WorldTest;

// The diver starts centred on (400, 484): its top-left (350, 439) is at the
// sea bed's limit, so it stays where a fish can reach it.
constexpr int kLowX = 400, kLowY = 484;

// Ticks until `done` holds (at most `most`); -1 when it never did.
template <class Done>
int TicksUntil(TestWorld& w, Done done, int most) {
    for (int tick = 1; tick <= most; ++tick) {
        w.Tick();
        if (done()) return tick;
    }
    return -1;
}

TEST_F(WorldOnItsOwn, AFishBitesTheHeartFirstThenALife) {
    TLevelData level = EmptyLevel(20, 15, kLowX, kLowY);
    AddFish(level, StillFish(1, kLowX, kLowY + 16));
    World().LevelData = level;
    World().BuildLevel();
    TPlayer* diver = World().Player;
    ASSERT_NE(diver, nullptr);
    ASSERT_EQ(SpritesOf<TFish>().size(), 1u);

    w.Tick();
    EXPECT_FALSE(diver->HasHeart);
    EXPECT_TRUE(World().Blinking);
    EXPECT_FALSE(World().Dying);
    EXPECT_EQ(World().Lives, 3);
    EXPECT_EQ(Services().Sounds, std::vector<std::string>{"bite"});

    // The blink keeps the fish off for 200 ticks; then it takes a life.
    const int ticks = TicksUntil(
        w, [&] { return World().Dying; }, 1000);
    EXPECT_GE(ticks, 199);
    EXPECT_LE(ticks, 201);
    EXPECT_EQ(World().Lives, 2);
    EXPECT_EQ(Services().Sounds, (std::vector<std::string>{"bite", "bite"}));
    EXPECT_EQ(diver->Image, World().Picture("vodolaz_dead"));

    // The dead diver floats up out of the screen and comes back at the start with its heart.
    ASSERT_GT(TicksUntil(
                  w, [&] { return !World().Dying; }, 1000),
              500);
    EXPECT_EQ(World().Player, diver);
    EXPECT_TRUE(diver->HasHeart);
    EXPECT_TRUE(World().Blinking);
    EXPECT_EQ(diver->X, kLowX - 50);
    EXPECT_EQ(diver->Y, kLowY - 45);
    EXPECT_EQ(World().Lives, 2);
    EXPECT_FALSE(World().GameOver);
}

TEST_F(WorldOnItsOwn, TheLastLifeEndsTheGameAndTheDiverStaysAway) {
    TLevelData level = EmptyLevel(20, 15, kLowX, kLowY);
    AddFish(level, StillFish(1, kLowX, kLowY + 16));
    World().LevelData = level;
    World().BuildLevel();
    World().Lives = 1;
    ASSERT_GT(TicksUntil(
                  w, [&] { return World().Dying; }, 1000),
              0);
    EXPECT_TRUE(World().GameOver);
    EXPECT_EQ(World().Lives, 0);
    w.Ticks(1000);
    EXPECT_TRUE(World().Dying);
    EXPECT_LE(World().Player->Y, -100);
}

TEST_F(WorldOnItsOwn, ATreasureTheDiverTouchesIsCollected) {
    // The diver centred on (400, 200); a coin in the cell round its outline's
    // top-left corner, and a crystal far away.
    TLevelData level = EmptyLevel(20, 15, 400, 200);
    level.LevelImage.SetCell(kLayerTreasure, 9, 5, 44);
    level.LevelImage.SetCell(kLayerTreasure, 0, 0, 40);
    World().LevelData = level;
    World().BuildLevel();
    ASSERT_EQ(World().TreasureTotal, 2);
    ASSERT_EQ(SpritesOf<TMBonus>().size(), 2u);
    ASSERT_EQ(SpritesOf<TRing>().size(), 2u);

    w.Tick();
    EXPECT_EQ(World().Score, 30);
    EXPECT_EQ(World().TreasureTaken, 1);
    EXPECT_EQ(Services().Sounds, std::vector<std::string>{"coin"});
    EXPECT_EQ(SpritesOf<TMBonus>().size(), 1u);
    EXPECT_EQ(SpritesOf<TRing>().size(), 1u);  // its glow went with it
    EXPECT_EQ(SpritesOf<TStar>().size(), 31u);
    EXPECT_FALSE(World().AllTreasureTaken());

    w.Ticks(100);  // the stars fly out and go; nothing more is counted
    EXPECT_EQ(World().Score, 30);
    EXPECT_EQ(World().TreasureTaken, 1);
    EXPECT_TRUE(SpritesOf<TStar>().empty());
}

TEST_F(WorldOnItsOwn, TheLevelIsCompleteWhenEveryTreasureIsTaken) {
    TLevelData level = EmptyLevel(20, 15, 400, 200);
    level.LevelImage.SetCell(kLayerTreasure, 9, 5, 45);
    AddFish(level, StillFish(1, 400, 215));
    World().LevelData = level;
    World().BuildLevel();
    w.KeysDown[kRight] = true;
    // The coin is taken and the fish takes the heart in the same tick.
    w.Tick();
    ASSERT_TRUE(World().AllTreasureTaken());
    ASSERT_TRUE(World().Blinking);
    World().FinishLevel();
    TPlayer* diver = World().Player;
    EXPECT_TRUE(World().LevelFinished);
    EXPECT_FALSE(diver->Animating);
    EXPECT_EQ(diver->PatternIndex, 0);
    const float x = diver->X;
    w.Ticks(300);  // the blink ends; the fish stays on the diver without a heart
    EXPECT_EQ(diver->X, x) << "the diver no longer steers";
    EXPECT_FALSE(World().Dying) << "nor does any fish bite";
    EXPECT_EQ(World().Lives, 3);
}

TEST_F(WorldOnItsOwn, ALevelWithoutTreasureIsCompleteAtOnce) {
    World().LevelData = EmptyLevel(20, 15, 400, 200);
    World().BuildLevel();
    EXPECT_EQ(World().TreasureTotal, 0);
    EXPECT_TRUE(World().AllTreasureTaken());
}

// The diver's outline corners, lowest first.
float OutlineBottom(const TPlayer& diver) {
    float bottom = -1e9f;
    for (const TContactPoint& p : diver.ContactQuad) bottom = std::max(bottom, static_cast<float>(p.Y));
    return bottom;
}

TEST_F(WorldOnItsOwn, TheGroundHoldsTheSinkingDiverUp) {
    // A floor of ground tiles whose top is at y 280, 40 pixels under the diver's outline.
    TLevelData level = EmptyLevel(20, 15, 400, 200);
    for (int col = 0; col < 20; ++col) level.LevelImage.SetCell(kLayerSolid, col, 8, 1);
    World().LevelData = level;
    World().BuildLevel();
    TPlayer* diver = World().Player;
    w.Ticks(300);
    EXPECT_GT(OutlineBottom(*diver), 279);
    EXPECT_LT(OutlineBottom(*diver), 282) << "resting on the ground, not sunk into it";
    const float resting = diver->Y;
    w.Ticks(10);
    EXPECT_NEAR(diver->Y, resting, 0.5);

    // Steering down, the diver sinks faster; the ground pushes back as hard.
    w.KeysDown[kDown] = true;
    w.Ticks(100);
    EXPECT_LT(OutlineBottom(*diver), 283);
    EXPECT_EQ(diver->X, 350) << "the push is straight up";
}

TEST_F(WorldOnItsOwn, ABrickWallStopsTheDiverSwimmingIntoIt) {
    // A brick column from the top to the sea bed at x 480..520.
    TLevelData level = EmptyLevel(20, 15, 400, 200);
    for (int row = 0; row < 15; ++row) level.LevelImage.SetCell(kLayerSolid, 12, row, 10);
    World().LevelData = level;
    World().BuildLevel();
    TPlayer* diver = World().Player;
    w.KeysDown[kRight] = true;
    w.Ticks(200);
    EXPECT_LT(diver->ContactQuad[3].X, 482) << "the outline's right corner stays at the wall";
    EXPECT_GT(diver->X, 370) << "it swam up to the wall";
}

TEST_F(WorldOnItsOwn, TearingDownLeavesOnlyThePointer) {
    auto* pointer = MakeSprite<TSprite>(Engine());
    pointer->SetName("cursor");
    TLevelData level = EmptyLevel(20, 15, 400, 200);
    level.LevelImage.SetCell(kLayerDecor, 3, 3, 22);
    level.LevelImage.SetCell(kLayerTreasure, 5, 5, 40);
    AddFish(level, StillFish(3, 100, 100));
    World().LevelData = level;
    World().BuildLevel();
    w.Ticks(5);
    World().TearDown();
    EXPECT_EQ(World().Player, nullptr);
    ASSERT_EQ(Engine()->Count(), 1);
    EXPECT_EQ(Engine()->Items(0), pointer);
}

TEST_F(WorldOnItsOwn, ADiverHiddenByItsBlinkShowsWhileTheWorldStandsStill) {
    World().LevelData = EmptyLevel(20, 15, 400, 200);
    World().BuildLevel();
    TPlayer* diver = World().Player;
    diver->Bite();  // the heart goes: hidden, then blinking
    ASSERT_FALSE(diver->Visible);
    World().ShowDiverStandingStill();
    EXPECT_TRUE(diver->Visible);
    World().RestoreDiverBlink();
    EXPECT_FALSE(diver->Visible);
    // A diver that was showing anyway is left as it is.
    diver->Visible = true;
    World().ShowDiverStandingStill();
    World().RestoreDiverBlink();
    EXPECT_TRUE(diver->Visible);
}

TEST_F(WorldOnItsOwn, AGameStartsAtTheChosenLevelWithThreeLivesAndNoScore) {
    World().Score = 990;
    World().Lives = 1;
    World().ChooseLevel(7);
    World().StartGame();
    EXPECT_EQ(World().Level, 7);
    EXPECT_EQ(World().Lives, 3);
    EXPECT_EQ(World().Score, 0);
    World().NextLevel();
    EXPECT_EQ(World().Level, 8);
    World().ResetGame();
    EXPECT_EQ(World().Level, 1);
}

}  // namespace
