/*
 * Tests for the world's scenery: ground and brick tiles that push the diver out of overlap, the
 * tiling background, sea grass and coral, three kinds of bubble and the score panel. Each test
 * builds sprites on the WorldTest fixture with MakeSprite or MakeDiver. It then calls DoMove or
 * DoDraw on them directly instead of running game ticks, and checks positions, frames, alpha and
 * draw calls.
 */
#include <gtest/gtest.h>

#include "game/world/Bubbles.h"
#include "game/world/Scenery.h"
#include "support/FakePicture.h"
#include "WorldFixture.h"

namespace {

using Scenery = WorldTest;

// The diver centred on (400, 200): top-left (350, 155), straight outline
// (437, 196), (365, 196), (365, 238), (435, 240); outline centre (400.5, 217.5).
struct PushCase {
    const char* what;
    bool brick;
    float tileX, tileY;
    float diverY;  // the diver's top-left Y (X stays 350)
    // Steering direction: in the table, a nonzero value turns ground's half-pixel push into a
    // whole pixel, and turns brick's two-pixel push near the sea bed into a pixel and a half.
    int vertDir;
    float dx, dy;  // expected push
};

TEST_F(Scenery, TilesPushTheDiverOutOfThemselves) {
    const PushCase cases[] = {
        {"ground below, not steering: half a pixel up", false, 380, 230, 155, 0, 0, -0.5f},
        {"ground below, steering: a whole pixel up", false, 380, 230, 155, -1, 0, -1},
        {"ground to the right: a pixel left", false, 430, 200, 155, 0, -1, 0},
        {"brick to the right: a pixel left", true, 430, 200, 155, 0, -1, 0},
        {"brick below, far from the sea bed: no vertical push", true, 380, 230, 155, 0, 0, 0},
        {"brick below near the sea bed: two pixels up", true, 380, 230 + 280, 435, 0, 0, -2},
        {"brick below near the sea bed, steering: a pixel and a half up", true, 380, 230 + 280, 435, 1, 0, -1.5f},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayer* diver = MakeDiver();
        diver->SetY(c.diverY);
        diver->VertDir = c.vertDir;
        diver->UpdateContactQuad();
        // The cast is needed because the two branches give different pointer types. Brick is made
        // with kind 0 and ground with kind 1.
        TSprite* tile = c.brick ? static_cast<TSprite*>(MakeSprite<TMBlock>(Engine(), World(), c.tileX, c.tileY, 0))
                                : MakeSprite<TMGround>(Engine(), World(), c.tileX, c.tileY, 1);
        // Only the tile moves, never the diver, so any change in the diver's X or Y is the tile's
        // push alone.
        tile->DoMove(0);
        EXPECT_NEAR(diver->X - 350, c.dx, 0.01);
        EXPECT_NEAR(diver->Y - c.diverY, c.dy, 0.01);
        tile->Kill();
        diver->Kill();
        // Frees the killed tile and diver, so the next case meets no sprites left over from
        // earlier cases.
        Engine()->DeadFree();
    }
}

TEST_F(Scenery, GroundPushIsOutOfRangeAtTheBottomLimit) {
    TPlayer* diver = MakeDiver();
    diver->SetY(499);  // a push downwards would end at 501
    diver->UpdateContactQuad();
    auto* ground = MakeSprite<TMGround>(Engine(), World(), 380.0f, 520.0f, 1);  // above the outline's centre
    ground->DoMove(0);
    // The diver stays at 499: a push that would leave the range is dropped, not cut short.
    EXPECT_EQ(diver->Y, 499);
    diver->SetY(300);
    diver->UpdateContactQuad();
    ground->SetY(321);
    ground->DoMove(0);
    EXPECT_FLOAT_EQ(diver->Y, 300.5f);  // the same contact in range pushes down
}

TEST_F(Scenery, TilesLeaveADyingDiverAlone) {
    TPlayer* diver = MakeDiver();
    // With the world dying, neither tile kind moves the diver, which stays at MakeDiver's top-left
    // (350, 155).
    World().Dying = true;
    MakeSprite<TMGround>(Engine(), World(), 380.0f, 230.0f, 2)->DoMove(0);
    MakeSprite<TMBlock>(Engine(), World(), 430.0f, 200.0f, 5)->DoMove(0);
    EXPECT_EQ(diver->X, 350);
    EXPECT_EQ(diver->Y, 155);
}

TEST_F(Scenery, TilesTakeTheirFrameFromTheirKind) {
    auto* ground = MakeSprite<TMGround>(Engine(), World(), 0.0f, 0.0f, 3);
    auto* brick = MakeSprite<TMBlock>(Engine(), World(), 0.0f, 0.0f, 5);
    // Kind 3 ground gets frame 2 while kind 5 brick gets frame 5, so the two tile types map kind
    // to frame differently.
    EXPECT_EQ(ground->PatternIndex, 2);
    EXPECT_EQ(brick->PatternIndex, 5);
    EXPECT_EQ(ground->Name, "block");
    EXPECT_EQ(brick->Z, 100);
    EXPECT_EQ(ground->Width, 40);
    EXPECT_EQ(ground->Height, 35);
}

TEST_F(Scenery, BackgroundTilesTheScreenAndWraps) {
    auto* background = MakeSprite<TBackground>(Engine(), World());
    EXPECT_EQ(background->Width, 800);
    EXPECT_EQ(background->TilesX, 2);
    EXPECT_EQ(background->TilesY, 2);
    FakePicture picture(800, 600, 800, 600);
    background->Image = &picture;
    background->DoDraw();
    // TilesX and TilesY of 2 give a 3 by 3 grid of 800 by 600 copies, from (0, 0) to (1600, 1200).
    ASSERT_EQ(picture.draws.size(), 9u);
    EXPECT_EQ(picture.draws[0].x, 0);
    EXPECT_EQ(picture.draws[8].x, 1600);
    EXPECT_EQ(picture.draws[8].y, 1200);
    picture.draws.clear();
    background->SetX(5);
    background->DoDraw();
    // At X 5 the first copy starts one tile to the left, at -795, so the strip left of X is still
    // covered.
    EXPECT_EQ(picture.draws[0].x, 5 - 800);
    background->SetX(-800);
    background->DoDraw();
    EXPECT_EQ(background->X, -800);  // the test is strict
    background->Image = nullptr;
}

TEST_F(Scenery, SeaGrassSwaysThroughItsFramesAndRests) {
    auto* grass = MakeSprite<TMPaint>(Engine(), World(), 100.0f, 100.0f, 2);
    // A zero wait lets the sway start on the next DoMove instead of after a rest.
    grass->Wait = 0;
    grass->DoMove(0);
    EXPECT_TRUE(grass->Swaying);  // 0 < counter 1
    int ticks = 1;
    while (grass->PatternIndex != 2 && ticks < 100) {
        grass->DoMove(0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 40);  // frame steps at counters 20 and 40
    // Twenty more moves end the sway: the frame returns to 0 and a new rest of at least 10 moves
    // begins.
    for (int i = 0; i < 20; ++i) grass->DoMove(0);
    EXPECT_FALSE(grass->Swaying);
    EXPECT_EQ(grass->PatternIndex, 0);
    EXPECT_GE(grass->Wait, 10);
}

TEST_F(Scenery, CoralNeverSwaysNorBubbles) {
    const int before = Engine()->Count();
    auto* coral = MakeSprite<TMPaint>(Engine(), World(), 100.0f, 100.0f, 1);
    // Unlike sea grass, coral adds only itself to the engine, with no bubbles.
    EXPECT_EQ(Engine()->Count() - before, 1);
    EXPECT_EQ(coral->Alpha, 110);
    EXPECT_EQ(coral->Z, 70);
    coral->Wait = 0;
    for (int i = 0; i < 100; ++i) coral->DoMove(0);
    EXPECT_FALSE(coral->Swaying);
    EXPECT_EQ(coral->PatternIndex, 0);
}

TEST_F(Scenery, SeaGrassBlowsBubblesThatRiseAndFade) {
    auto* grass = MakeSprite<TMPaint>(Engine(), World(), 100.0f, 200.0f, 4);
    // Sea grass of kind 4 brings four TTreeBallon bubbles along with it.
    EXPECT_EQ(SpritesOf<TTreeBallon>().size(), 4u);
    TTreeBallon* bubble = grass->Bubbles[0];
    bubble->DoMove(0);
    EXPECT_EQ(bubble->Y, -30);  // invisible bubbles stay parked
    // Moving the grass, not the bubble, eventually blows it. Blowing sets alpha 120 and a place
    // within 40 px right of and 20 to 60 px below the grass's top-left.
    for (int tick = 0; tick < 5000 && bubble->Alpha != 120; ++tick) grass->DoMove(0);
    ASSERT_EQ(bubble->Alpha, 120);
    EXPECT_GE(bubble->X, 100);
    EXPECT_LT(bubble->X, 140);
    EXPECT_GE(bubble->Y, 220);
    EXPECT_LT(bubble->Y, 260);
    const float y = bubble->Y;
    bubble->DoMove(0);
    EXPECT_EQ(bubble->Y, y - 1);
    // After that, each move lifts the bubble one pixel and lowers its alpha by two.
    EXPECT_EQ(bubble->Alpha, 118);
}

TEST_F(Scenery, BreathBubblesRiseAndBlowAtTheMouth) {
    TPlayer* diver = MakeDiver();
    diver->BubblesOn = true;
    TBallon* bubble = SpritesOf<TBallon>().front();
    bool blown = false;
    for (int tick = 0; tick < 5000 && !blown; ++tick) {
        bubble->DoMove(0);
        blown = bubble->Y > 0;  // parked at -30 until blown
    }
    ASSERT_TRUE(blown);
    EXPECT_EQ(bubble->Alpha, 250);
    // The mouth is about 45 px right of the diver's left edge; the bubble lands 4 px left to 5 px
    // right of it.
    EXPECT_GE(bubble->X, 350 + 45 - 4);
    EXPECT_LE(bubble->X, 350 + 45 + 5);
    diver->BubbleTicks = 100;
    World().Dying = true;
    for (int tick = 0; tick < 5000 && diver->BubblesOn; ++tick) bubble->DoMove(0);
    EXPECT_FALSE(diver->BubblesOn);  // a dying diver stops breathing
}

TEST_F(Scenery, GasBubbleSlowsToADriftAndFades) {
    auto* gas = MakeSprite<TGazBallon>(Engine(), World(), 300.0f, 300.0f, 1);
    gas->DoMove(0);
    // A kind 1 gas bubble jumps 3 to 5 px left on its first move. Over 20 moves its speed decays
    // to 0.2 and its alpha falls to 110.
    EXPECT_GE(gas->X, 300 - 5);
    EXPECT_LE(gas->X, 300 - 3);
    for (int tick = 1; tick < 20; ++tick) gas->DoMove(0);
    EXPECT_NEAR(gas->HorzSpeed, 0.2, 1e-9);
    EXPECT_EQ(gas->Alpha, 110);
    auto* left = MakeSprite<TGazBallon>(Engine(), World(), 300.0f, 300.0f, 7);
    EXPECT_EQ(left->HorzSpeed, 4.0);
    // At alpha 5, a single move fades the bubble out and kills it.
    left->SetAlpha(5);
    left->DoMove(0);
    EXPECT_TRUE(left->Killed);
}

TEST_F(Scenery, PanelSitsUnderThePlayArea) {
    // At y 525 with a height of 75, the panel fills the rows from 525 to 600.
    auto* panel = MakeSprite<TPanel>(Engine(), World(), 0.0f, 525.0f);
    EXPECT_EQ(panel->Name, "panel");
    EXPECT_EQ(panel->Z, 500);
    EXPECT_EQ(panel->Width, 800);
    EXPECT_EQ(panel->Height, 75);
}

}  // namespace
