/*
 * Builds fish sprites from hand-made level records and ticks them. Each tick a fish moves Speed
 * pixels toward its current path point, mirrors its picture and contact outline by direction, and
 * bites a diver whose outline it touches. Damaged records with odd speeds or too many path points
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/world/Fish.h"
#include "WorldFixture.h"

namespace {

using Fish = WorldTest;

// PointCount is raised as each point is stored, so it equals the number of points given.
TFishRecord Record(int kind, int x, int y, std::initializer_list<TPathPoint> path, double speed) {
    TFishRecord r;
    r.Kind = kind;
    r.StartX = x;
    r.StartY = y;
    for (const TPathPoint& p : path) r.Path[static_cast<size_t>(r.PointCount++)] = p;
    r.Speed = speed;
    return r;
}

TEST_F(Fish, FollowsItsPathAtItsSpeed) {
    auto* fish = MakeSprite<TFish>(Engine(), World(), Record(1, 100, 100, {{200, 100}, {100, 100}}, 2.0));
    EXPECT_EQ(fish->Name, "fish");
    EXPECT_EQ(fish->Z, 490);
    // Kind 1 is 46 by 30 and starts centred on (100, 100), at X 77.
    EXPECT_EQ(fish->X, 100 - 46 / 2);
    EXPECT_EQ(fish->Y, 100 - 30 / 2);
    fish->DoMove(0);
    EXPECT_FLOAT_EQ(fish->X, 79);
    EXPECT_TRUE(fish->MirrorX);  // swims right, the picture faces left
    EXPECT_EQ(fish->PatternIndex, 1);  // first frame step on the first tick
    // The outline mirrors with the picture.
    EXPECT_DOUBLE_EQ(fish->Outline[0].X, 79 + 46 - 0);
    // When mirrored, an outline X is X + width - offset, so offset 44 lands at 81.
    EXPECT_DOUBLE_EQ(fish->Outline[2].X, 79 + 46 - 44);
    EXPECT_DOUBLE_EQ(fish->Outline[1].Y, 85 + 28);
    // 79 plus 47 steps of 2 gives 173, so the centre is at 196.
    for (int tick = 0; tick < 47; ++tick) fish->DoMove(0);
    EXPECT_FLOAT_EQ(fish->X + 23, 196);  // within 5 pixels of the point
    // The tick that reaches a point only advances PathPoint; the following tick moves left from
    // 196 to 194.
    fish->DoMove(0);
    EXPECT_EQ(fish->PathPoint, 1);
    fish->DoMove(0);
    EXPECT_FALSE(fish->MirrorX);
    EXPECT_FLOAT_EQ(fish->X + 23, 194);
}

TEST_F(Fish, PointFiveAwayCountsAsReachedAndPathWraps) {
    // (103, 104) is exactly 5 from the centre, a 3-4-5 triangle, so it counts as reached.
    auto* fish = MakeSprite<TFish>(Engine(), World(), Record(1, 100, 100, {{103, 104}}, 1.0));
    fish->DoMove(0);
    EXPECT_EQ(fish->PathPoint, 0);  // wrapped from the last point
    EXPECT_EQ(fish->X, 77);  // did not move
}

TEST_F(Fish, WithoutPathItStaysButStillAnimates) {
    // Kind 3 is 52 wide (X 100 - 26); with no path, Speed 3 moves nothing.
    auto* fish = MakeSprite<TFish>(Engine(), World(), Record(3, 100, 100, {}, 3.0));
    for (int tick = 0; tick < 11; ++tick) fish->DoMove(0);
    EXPECT_EQ(fish->X, 100 - 26);
    EXPECT_EQ(fish->PatternIndex, 2);
}

// Speeds read from damaged level files: not a number keeps the fish at its
// start; a huge one flings it far away without breaking anything.
TEST_F(Fish, SpeedsFromDamagedFiles) {
    const double inf = std::numeric_limits<double>::infinity();
    auto* still = MakeSprite<TFish>(Engine(), World(), Record(1, 100, 100, {{300, 100}}, inf));
    auto* lost = MakeSprite<TFish>(Engine(), World(), Record(1, 100, 100, {{300, 100}}, std::nan("")));
    auto* flung = MakeSprite<TFish>(Engine(), World(), Record(1, 100, 100, {{300, 100}}, 1e30));
    for (int tick = 0; tick < 3; ++tick) {
        still->DoMove(0);
        lost->DoMove(0);
        flung->DoMove(0);
    }
    // Infinite and NaN speeds leave the fish at its start X 77.
    EXPECT_EQ(still->X, 77);
    EXPECT_EQ(lost->X, 77);
    EXPECT_GT(std::abs(flung->X), 1e9f);
    EXPECT_EQ(std::abs(flung->BoundsRect.Left), 1'000'000'000);
}

TEST_F(Fish, PathCountBeyondTheTableIsKeptInside) {
    TFishRecord record = Record(2, 100, 100, {{300, 300}}, 1.0);
    record.PointCount = 1000;  // a damaged file
    auto* fish = MakeSprite<TFish>(Engine(), World(), record);
    for (int tick = 0; tick < 20; ++tick) fish->DoMove(0);
    EXPECT_GE(fish->PathPoint, 0);
    EXPECT_LT(fish->PathPoint, kMaxPathPoints);
}

TEST_F(Fish, BitesOnlyWhenNotBlinkingAndNotFinished) {
    struct Case {
        bool blinking, finished, bitten;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        TPlayer* diver = MakeDiver(400, 200);
        World().Blinking = c.blinking;
        World().LevelFinished = c.finished;
        // Kind 1 centred at (400, 215) overlaps the diver started at (400, 200).
        auto* fish = MakeSprite<TFish>(Engine(), World(), Record(1, 400, 215, {}, 0));
        fish->DoMove(0);
        EXPECT_EQ(!diver->HasHeart, c.bitten);
        fish->Kill();
        diver->Kill();
        Engine()->DeadFree();
    }
}

TEST_F(Fish, UnknownKindHasAPointOutline) {
    TPlayer* diver = MakeDiver(400, 200);  // outline x 365..437, y 196..240
    // Kind 0 is no known kind, so all four outline corners collapse onto the fish's position.
    auto* fish = MakeSprite<TFish>(Engine(), World(), Record(0, 5, 5, {}, 0));
    fish->SetX(300);
    fish->SetY(210);
    fish->DoMove(0);
    for (const TContactPoint& p : fish->Outline) EXPECT_EQ(p, (TContactPoint{300, 210}));
    EXPECT_TRUE(diver->HasHeart);
    fish->SetX(400);
    // At X 400 the point lies inside the diver's outline, so the fish bites.
    fish->DoMove(0);
    EXPECT_FALSE(diver->HasHeart);
}

}  // namespace
