/*
 * Drives the diver tick by tick through the world fixture. Each test sets flags in KeysDown and
 * KeysReleased, calls DoMove, and compares position, pose, picture, mirroring and spawned sprites
 * with expected numbers. The tests cover steering, position limits, the pose outline table, idle
 * dancing, gas, bites, dying and respawning, level end, and the bubbles a freed diver leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "content/art/world/DiverPoses.h"
#include "game/world/Bubbles.h"
#include "game/world/Diver.h"
#include "WorldFixture.h"

namespace {

// These are Windows virtual-key codes: the arrows are 37 to 40, followed by the letters A, W and
// G.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kKeyA = 65, kKeyW = 87, kKeyG = 71;

using Diver = WorldTest;

// Keys held, then the pose, picture, one-tick displacement and mirroring expected after one
// DoMove.
struct SteeringCase {
    std::initializer_list<int> keys;
    int pose;
    const char* picture;
    float dx, dy;
    bool mirror;
};

TEST_F(Diver, SteersAndSinksOneTickPerKeyCombination) {
    // Steering moves one pixel per tick on each axis. With no vertical key the diver sinks half a
    // pixel, and a vertical key replaces that drift rather than adding to it, so down gives 1, not
    // 1.5. Every left case mirrors the picture.
    const SteeringCase cases[] = {
        {{}, 1, "vodolaz_str", 0, 0.5f, false},  // sinks half a pixel
        {{kLeft}, 0, "vodolaz_str", -1, 0.5f, true},
        {{kKeyA}, 0, "vodolaz_str", -1, 0.5f, true},
        {{kRight}, 1, "vodolaz_str", 1, 0.5f, false},
        {{kUp}, 2, "vodolaz_up", 0, -1, false},  // rises a pixel
        {{kKeyW}, 2, "vodolaz_up", 0, -1, false},
        {{kDown}, 4, "vodolaz_down", 0, 1, false},  // sinks a pixel
        {{kLeft, kUp}, 3, "vodolaz_up", -1, -1, true},
        {{kLeft, kDown}, 5, "vodolaz_down", -1, 1, true},
        {{kRight, kDown}, 4, "vodolaz_down", 1, 1, false},
    };
    for (const SteeringCase& c : cases) {
        TPlayer* diver = MakeDiver();
        // The fixture's key flags outlive the loop body, so they are cleared before each case sets
        // its own.
        World().KeysDown.fill(false);
        for (int key : c.keys) World().KeysDown[key] = true;
        const float x = diver->X, y = diver->Y;
        diver->DoMove(0);
        // Labels failures with picture and pose, such as vodolaz_up3.
        SCOPED_TRACE(c.picture + std::to_string(c.pose));
        EXPECT_EQ(diver->Pose, c.pose);
        EXPECT_EQ(diver->Image, World().Picture(c.picture));
        EXPECT_EQ(diver->MirrorX, c.mirror);
        EXPECT_FLOAT_EQ(diver->X - x, c.dx);
        EXPECT_FLOAT_EQ(diver->Y - y, c.dy);
        // Killed so that each case steers a new diver from the same start.
        diver->Kill();
    }
}

TEST_F(Diver, NumpadArrowsSteerLikeTheArrowKeysAndOtherKeysDoNothing) {
    struct KeyCase {
        int key;
        float dx, dy;
    };
    // Only the numpad arrows 4, 6, 8 and 2 steer; every other key here leaves just the half-pixel
    // sink.
    const KeyCase cases[] = {
        {100, -1, 0.5f},  // numpad 4: left
        {102, 1, 0.5f},  // numpad 6: right
        {104, 0, -1},  // numpad 8: up
        {98, 0, 1},  // numpad 2: down
        {97, 0, 0.5f},  // numpad 1
        {119, 0, 0.5f},  // F8
        {115, 0, 0.5f},  // F4
        {103, 0, 0.5f},  // numpad 7
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        TPlayer* diver = MakeDiver();
        World().KeysDown.fill(false);
        World().KeysDown[static_cast<size_t>(c.key)] = true;
        const float x = diver->X, y = diver->Y;
        diver->DoMove(0);
        EXPECT_FLOAT_EQ(diver->X - x, c.dx);
        EXPECT_FLOAT_EQ(diver->Y - y, c.dy);
        diver->Kill();
    }
    // Only G releases gas: numpad 7 (103) is not a gas key.
    TPlayer* diver = MakeDiver();
    // The gas test shows 300 is enough for G to fire, so the lack of gas from 103 is not down to
    // the cooldown.
    diver->GasCooldown = 300;
    World().KeysDown.fill(false);
    const int before = Engine()->Count();
    World().KeysReleased[103] = true;
    diver->DoMove(0);
    EXPECT_EQ(Engine()->Count(), before);
    World().KeysReleased[kKeyG] = true;
    diver->DoMove(0);
    EXPECT_EQ(Engine()->Count(), before + 11);
}

TEST_F(Diver, IsCreatedCentredOnTheStartWithBubblesAndHeart) {
    const int before = Engine()->Count();
    TPlayer* diver = MakeDiver(400, 200);
    // The start (400, 200) minus offsets 50 and 45 centres the diver on it.
    EXPECT_EQ(diver->X, 350);
    EXPECT_EQ(diver->Y, 155);
    EXPECT_EQ(diver->Z, 500);
    EXPECT_EQ(diver->Name, "player");
    EXPECT_EQ(World().Player, diver);
    // The diver, its eleven bubbles and its heart.
    EXPECT_EQ(Engine()->Count() - before, 1 + 11 + 1);
    EXPECT_EQ(SpritesOf<TBallon>().size(), 11u);
    ASSERT_NE(diver->Heart, nullptr);
    EXPECT_EQ(diver->Heart->X, 672);
    EXPECT_EQ(diver->Heart->Y, 575);
    EXPECT_EQ(diver->Heart->Z, 510);
}

TEST_F(Diver, StaysInsideItsPositionLimits) {
    TPlayer* diver = MakeDiver();
    // 709 and -9 are the X limits: a step past either is refused rather than clipped, so the diver
    // stays where it is.
    diver->SetX(709);
    World().KeysDown[kRight] = true;
    diver->DoMove(0);
    EXPECT_EQ(diver->X, 709);
    World().KeysDown.fill(false);
    diver->SetX(-9);
    World().KeysDown[kLeft] = true;
    diver->DoMove(0);
    EXPECT_EQ(diver->X, -9);
    World().KeysDown.fill(false);
    diver->SetY(438.5f);
    for (int i = 0; i < 10; ++i) diver->DoMove(0);
    EXPECT_EQ(diver->Y, 439.5f);  // the next half pixel would reach 440
    diver->SetY(-9.5f);
    World().KeysDown[kUp] = true;
    diver->DoMove(0);
    EXPECT_EQ(diver->Y, -9.5f);
}

TEST_F(Diver, SwimsBackFromPastALimitATilePushedItTo) {
    TPlayer* diver = MakeDiver();
    diver->SetY(441.5f);  // a brick on the sea bed pushes the diver this low
    World().KeysDown[kUp] = true;
    // Only moves that go further out are refused: rising from 441.5 to 440.5 is allowed though
    // 440.5 is still past the limit, and from -11 the half-pixel sink to -10.5 is allowed.
    diver->DoMove(0);
    EXPECT_EQ(diver->Y, 440.5f);
    World().KeysDown.fill(false);
    diver->DoMove(0);
    EXPECT_EQ(diver->Y, 440.5f) << "sinking further past the limit is still refused";
    diver->SetY(-11.0f);
    diver->DoMove(0);
    EXPECT_EQ(diver->Y, -10.5f);
}

TEST_F(Diver, ContactOutlineFollowsThePoseTable) {
    TPlayer* diver = MakeDiver();
    diver->SetX(100);
    diver->SetY(50);
    // For pose 3 at (100, 50), the table puts corner 1 at offsets (31, 10) and corner 3 at (55,
    // 85).
    diver->Pose = 3;
    diver->UpdateContactQuad();
    EXPECT_EQ(diver->ContactQuad[0], (TContactPoint{131, 60}));
    EXPECT_EQ(diver->ContactQuad[2], (TContactPoint{155, 135}));
    EXPECT_EQ(diver->MouthOffsetX, 67);
    EXPECT_EQ(diver->GasOffsetY, 73);
    // Every pose: corner 1 near the top, 2 at the left, 3 near the bottom, 4 at the right.
    for (const TPoseGeometry& pose : kPoseGeometry) {
        const TContactQuad& q = pose.Corners;
        EXPECT_LT(q[0].Y, q[2].Y);
        EXPECT_LT(q[1].X, q[3].X);
        // The midpoint of the top-to-bottom diagonal must lie inside the outline as QuadContains
        // judges it.
        EXPECT_TRUE(QuadContains({(q[0].X + q[2].X) / 2, (q[0].Y + q[2].Y) / 2}, q[0], q[1], q[2], q[3]));
    }
}

TEST(DiverPoses, OutlinesMatchThePicturesAsDrawn) {
    for (size_t pose = 0; pose < kPoseGeometry.size(); ++pose) {
        SCOPED_TRACE(pose);
        // The game's pose table and the art's pose table must agree field by field, including
        // which poses face right.
        EXPECT_EQ(kPoseGeometry[pose].Corners, kDiverPoses[pose].Outline);
        EXPECT_EQ(kPoseGeometry[pose].Mouth, kDiverPoses[pose].Mouth);
        EXPECT_EQ(kPoseGeometry[pose].Gas, kDiverPoses[pose].Gas);
        EXPECT_EQ(PoseFacesRight(static_cast<int>(pose)), DiverPoseFacesRight(static_cast<int>(pose)));
    }
}

TEST_F(Diver, ReleasedDirectionStopsTheAnimationUnlessStillHeld) {
    TPlayer* diver = MakeDiver();
    World().KeysDown[kLeft] = true;
    for (int i = 0; i < 15; ++i) diver->DoMove(0);
    EXPECT_EQ(diver->PatternIndex, 1);  // the frame changes after 14 ticks of swimming
    World().KeysReleased[kKeyA] = true;  // another left key still held
    diver->DoMove(0);
    EXPECT_TRUE(diver->Animating);
    // The release is consumed even though it changes nothing.
    EXPECT_FALSE(World().KeysReleased[kKeyA]);
    World().KeysDown[kLeft] = false;
    World().KeysReleased[kLeft] = true;
    diver->DoMove(0);
    EXPECT_FALSE(diver->Animating);
    // With no left key held, the release stops the animation and returns to frame 0.
    EXPECT_EQ(diver->PatternIndex, 0);
}

TEST_F(Diver, DancesAfterFourHundredIdleTicksAndStopsOnSteering) {
    TPlayer* diver = MakeDiver();
    // One more idle tick reaches 400, the dance threshold.
    diver->IdleTicks = 399;
    diver->SetY(200);
    diver->DoMove(0);
    EXPECT_FLOAT_EQ(diver->Y, 200 - 10 + 0.5f);  // jumps up once
    diver->DoMove(0);
    EXPECT_EQ(diver->Image, World().Picture("vodolaz_dance"));
    EXPECT_EQ(diver->Pose, 6);
    EXPECT_FLOAT_EQ(diver->Y, 191);  // no second jump
    World().KeysDown[kLeft] = true;
    diver->DoMove(0);
    EXPECT_EQ(diver->Image, World().Picture("vodolaz_str"));
    EXPECT_EQ(diver->Pose, 0);
}

TEST_F(Diver, GasNeedsItsCooldownAndAlwaysConsumesTheRelease) {
    TPlayer* diver = MakeDiver();
    // 299 is one short: the release is eaten, no gas appears, and the tick raises the cooldown to
    // 300.
    diver->GasCooldown = 299;
    World().KeysReleased[kKeyG] = true;
    diver->DoMove(0);
    EXPECT_TRUE(SpritesOf<TGazBallon>().empty());
    EXPECT_FALSE(World().KeysReleased[kKeyG]);
    EXPECT_EQ(diver->GasCooldown, 300);
    World().KeysReleased[kKeyG] = true;
    diver->DoMove(0);
    const auto gas = SpritesOf<TGazBallon>();
    ASSERT_EQ(gas.size(), 11u);
    EXPECT_EQ(diver->GasCooldown, 1);
    for (const TGazBallon* bubble : gas) {
        EXPECT_EQ(bubble->HorzSpeed, -4.0);  // facing right: gas leaves to the left
        // Each gas bubble starts within 3 pixels of X 362, which is the diver's 350 plus 12.
        EXPECT_GE(bubble->X, 350 + 12 - 3);
        EXPECT_LE(bubble->X, 350 + 12 + 3);
    }
}

TEST_F(Diver, BiteTakesTheHeartThenBlinksItBack) {
    TPlayer* diver = MakeDiver();
    diver->Bite();
    EXPECT_FALSE(diver->HasHeart);
    EXPECT_FALSE(diver->Visible);
    EXPECT_TRUE(World().Blinking);
    EXPECT_EQ(World().Lives, 3);
    int toggles = 0;
    // The loop stops as soon as blinking ends, so only toggles during the blink are counted.
    for (int tick = 0; tick < 250 && World().Blinking; ++tick) {
        const bool wasVisible = diver->Visible;
        diver->DoMove(0);
        if (diver->Visible == wasVisible) continue;
        ++toggles;
        EXPECT_EQ(diver->Heart->Visible, diver->Visible);  // the lost heart blinks along
    }
    EXPECT_FALSE(World().Blinking);
    EXPECT_TRUE(diver->Visible);
    // 200 ticks at one toggle per 15 ticks gives 13, with the remainder dropped.
    EXPECT_EQ(toggles, 13);  // every 15 ticks for 200 ticks
    diver->Heart->DoMove(0);
    EXPECT_FALSE(diver->Heart->Visible);  // heart lost and no blink
}

TEST_F(Diver, DiesFloatsUpAndRespawnsUntilTheLastLife) {
    TPlayer* diver = MakeDiver(400, 200);
    // Two lives and no heart, so this bite kills and leaves one life.
    World().Lives = 2;
    diver->HasHeart = false;
    diver->Bite();
    EXPECT_TRUE(World().Dying);
    EXPECT_EQ(diver->Image, World().Picture("vodolaz_dead"));
    EXPECT_EQ(World().Lives, 1);
    diver->Bite();  // nothing while dying
    EXPECT_EQ(World().Lives, 1);
    diver->DoMove(0);
    EXPECT_EQ(diver->Y, 154);  // floats up a pixel per tick
    // 155 - 1 - 254 = -100: the diver floats up to Y -100, and the next tick respawns it.
    for (int tick = 0; tick < 254; ++tick) diver->DoMove(0);
    EXPECT_EQ(diver->Y, -100);
    EXPECT_TRUE(World().Dying);
    // Respawn returns the diver to the start with its heart and starts the blink.
    diver->DoMove(0);  // respawn
    EXPECT_FALSE(World().Dying);
    EXPECT_TRUE(World().Blinking);
    EXPECT_TRUE(diver->HasHeart);
    EXPECT_EQ(diver->X, 350);
    EXPECT_EQ(diver->Y, 155);
    EXPECT_EQ(diver->Pose, 1);
    EXPECT_EQ(diver->Image, World().Picture("vodolaz_str"));

    // Cleared so that the next bite starts like the first one: not blinking and without a heart.
    World().Blinking = false;
    diver->HasHeart = false;
    diver->Bite();
    EXPECT_TRUE(World().GameOver);
    EXPECT_EQ(World().Lives, 0);  // no life is left on the panel
    // On the last life no respawn comes, however long the diver floats.
    for (int tick = 0; tick < 300; ++tick) diver->DoMove(0);
    EXPECT_EQ(diver->Y, -100);  // stays above the screen
    EXPECT_TRUE(World().Dying);
}

TEST_F(Diver, StandsStillAtLevelEnd) {
    TPlayer* diver = MakeDiver();
    World().LevelFinished = true;
    World().KeysDown[kRight] = true;
    const float x = diver->X;
    diver->DoMove(0);
    EXPECT_EQ(diver->X, x);
    EXPECT_EQ(diver->HorzDir, 0);
}

TEST_F(Diver, BubblesOfAFreedDiverRiseAndFadeAndAreNeverBlownAgain) {
    TPlayer* diver = MakeDiver();
    TBallon* bubble = SpritesOf<TBallon>().front();
    bubble->SetX(420);  // just blown at the mouth
    bubble->SetY(300);
    bubble->SetAlpha(250);
    diver->Kill();
    // After DeadFree the world holds no player, which is the state the bubble must handle.
    Engine()->DeadFree();
    EXPECT_EQ(World().Player, nullptr);
    // With no diver to breathe from, a bubble that would be blown again stays
    // where the last one rose to, full and fading, instead of jumping back.
    float y = bubble->Y;
    int alpha = bubble->Alpha;
    for (int tick = 0; tick < 200; ++tick) {
        bubble->DoMove(0);
        // Neither Y nor Alpha may rise on any tick.
        ASSERT_LE(bubble->Y, y) << "tick " << tick;
        ASSERT_LE(bubble->Alpha, alpha) << "tick " << tick;
        y = bubble->Y;
        alpha = bubble->Alpha;
    }
    EXPECT_LT(bubble->Y, 300 - 150);  // it rose one pixel on nearly every tick
    EXPECT_LE(bubble->Alpha, 5);
    // X may drift sideways, but by no more than 200.
    EXPECT_NEAR(bubble->X, 420, 200);
    EXPECT_FALSE(bubble->Killed);
}

}  // namespace
