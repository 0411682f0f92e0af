/*
 * Treasure sprites are built by hand on the WorldTest fixture and driven one DoMove call per tick,
 * and the tests then read the world's counters and the sprites' state. A bonus under the diver
 * scores 30, raises TreasureTaken, kills itself and its ring and spawns 31 stars, but only once
 * and never while the world is Dying or GameOver. The crystal's frames and ring placement, the
 * ring's pulse and turn, the stars' flight and fade, and prizes vanishing only on the diver are
 * checked too.
 */
#include <gtest/gtest.h>

#include "game/world/Treasure.h"
#include "WorldFixture.h"

namespace {

using Treasure = WorldTest;

// The diver centred on (400, 200) holds this point inside its outline.
constexpr float kInsideX = 380, kInsideY = 200;

TEST_F(Treasure, CollectedOnceWhenTheDiverTouchesIt) {
    MakeDiver();
    World().Score = 100;
    World().TreasureTaken = 2;
    // The bonus's top-left is (380, 200), so its centre (400, 217.5) falls inside the diver's
    // outline.
    auto* bonus = MakeSprite<TMBonus>(Engine(), World(), 1, kInsideX, kInsideY);
    ASSERT_NE(bonus->Ring, nullptr);
    bonus->DoMove(0);
    // The starting score of 100 plus 30 for one treasure gives 130.
    EXPECT_EQ(World().Score, 130);
    EXPECT_EQ(World().TreasureTaken, 3);
    EXPECT_TRUE(bonus->Killed);
    EXPECT_TRUE(bonus->Ring->Killed);
    const auto stars = SpritesOf<TStar>();
    ASSERT_EQ(stars.size(), 31u);
    EXPECT_EQ(stars.front()->X, kInsideX + 20);  // the treasure's centre
    EXPECT_EQ(stars.front()->Y, kInsideY + 17.5f);
    bonus->DoMove(0);  // still listed until freed: counted only once
    EXPECT_EQ(World().Score, 130);
    EXPECT_EQ(World().TreasureTaken, 3);
}

TEST_F(Treasure, StaysWhileTheDiverIsDyingOrFarAway) {
    MakeDiver();
    // At (10, 10) this bonus lies well outside the diver, so it is never collected.
    auto* far = MakeSprite<TMBonus>(Engine(), World(), 2, 10.0f, 10.0f);
    auto* near = MakeSprite<TMBonus>(Engine(), World(), 0, kInsideX, kInsideY);
    far->DoMove(0);
    // Each of these flags blocks collection separately, even with the bonus on the diver.
    World().Dying = true;
    near->DoMove(0);
    World().Dying = false;
    World().GameOver = true;
    near->DoMove(0);
    EXPECT_FALSE(far->Killed);
    EXPECT_FALSE(near->Killed);
    EXPECT_EQ(World().Score, 0);
    EXPECT_EQ(World().TreasureTaken, 0);
}

TEST_F(Treasure, CrystalGlintsAndItsRingSitsHigher) {
    auto* crystal = MakeSprite<TMBonus>(Engine(), World(), 0, 200.0f, 100.0f);
    EXPECT_EQ(crystal->Name, "bonus");
    EXPECT_EQ(crystal->Z, 100);
    EXPECT_EQ(crystal->Image->GetTileWidth(), 40);
    EXPECT_EQ(crystal->Ring->Z, 110);
    // Ring 60 x 60 centred 5 pixels above the crystal's centre (220, 117.5).
    EXPECT_FLOAT_EQ(crystal->Ring->X, 220 - 30 - 1);
    // 117.5 minus 5 minus 30 plus 2 gives 84.5.
    EXPECT_FLOAT_EQ(crystal->Ring->Y, 117.5f - 5 - 30 + 2);
    const int first = crystal->PatternIndex;
    // The first frame change takes 8 ticks, one more than each later change.
    for (int tick = 0; tick < 8; ++tick) crystal->DoMove(0);
    EXPECT_EQ(crystal->PatternIndex, (first + 1) % 6);
    for (int tick = 0; tick < 7; ++tick) crystal->DoMove(0);
    EXPECT_EQ(crystal->PatternIndex, (first + 2) % 6);  // then a new frame every 7 ticks
}

TEST_F(Treasure, RingPulsesAndTurns) {
    auto* ring = MakeSprite<TRing>(Engine(), World(), 100.0f, 100.0f);
    ring->SetAlpha(120);
    ring->FadeDirection = 1;
    ring->Angle = 360;
    // At alpha 120 the fade turns round without changing alpha on that tick, and an angle of 360
    // wraps to 0.
    ring->DoMove(0);
    EXPECT_EQ(ring->FadeDirection, -1);
    EXPECT_EQ(ring->Alpha, 120);
    EXPECT_EQ(ring->Angle, 0);
    // On the next tick alpha falls by one in the new direction and the angle moves on by one.
    ring->DoMove(0);
    EXPECT_EQ(ring->Alpha, 119);
    EXPECT_EQ(ring->Angle, 1);
}

TEST_F(Treasure, StarFliesFadesAndDies) {
    // With 90 as its last argument, the lifetime is drawn from at least half of 90 up to below 90.
    auto* star = MakeSprite<TStar>(Engine(), World(), 100.0f, 100.0f, 30, 90);
    EXPECT_GE(star->Lifetime, 45);
    EXPECT_LT(star->Lifetime, 90);
    star->Direction = 0;
    star->Speed = 0.5;
    // Direction 0 at speed 0.5 moves the star half a pixel along X.
    star->DoMove(0);
    EXPECT_FLOAT_EQ(star->X, 100.5f);
    EXPECT_EQ(star->Alpha, 150);
    star->SetAlpha(5);  // too faint to move, even before its fade starts
    star->DoMove(0);
    EXPECT_FLOAT_EQ(star->X, 100.5f);
    while (!star->Killed && star->Ticks < 100) star->DoMove(0);
    // The star is killed on the very tick its count reaches its lifetime.
    EXPECT_EQ(star->Ticks, star->Lifetime);
}

TEST_F(Treasure, PrizeVanishesOnlyUnderTheDiver) {
    TPlayer* diver = MakeDiver();
    auto* prize = MakeSprite<TPriz>(Engine(), World(), 1, 0.0f, 0.0f);
    EXPECT_EQ(prize->PatternIndex, 1);
    EXPECT_EQ(prize->Z, 300);
    auto* other = MakeSprite<TPriz>(Engine(), World(), 0, 0.0f, 0.0f);
    // Touching another prize leaves it alive, so only contact with the diver removes it.
    prize->DoCollision(other, 0, 0);
    EXPECT_FALSE(prize->Killed);
    prize->DoCollision(diver, 0, 0);
    EXPECT_TRUE(prize->Killed);
}

}  // namespace
