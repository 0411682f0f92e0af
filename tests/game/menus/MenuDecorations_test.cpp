/*
 * Tests the menu sprites by placing each one in the form's sprite engine with MakeSprite and
 * calling DoMove(0) once per tick. The pointer tests use the form's own MouseCursor instead. They
 * check that a light's fade turns round at both ends, that a cursor bubble rises and dies, that
 * the choose line follows ChooseIndex, how a help key animates, and the pointer's frames, bubble
 * trail and position.
 */
#include <gtest/gtest.h>

#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "support/GameHarness.h"

namespace {

// Counts the engine's sprites by name, here to count the bubbles the pointer has left.
int CountNamed(const TZorvaSprite& engine, const std::string& name) {
    int n = 0;
    for (int i = 0; i < engine.Count(); ++i) n += engine.Items(i)->Name == name ? 1 : 0;
    return n;
}

class MenuDecorations : public ::testing::Test {
protected:
    void SetUp() override { h.Start(); }
    TZorvaSprite& Engine() { return h.Form().ZorvaSprite1; }
    GameHarness h;
};

// At 255 going up, a move keeps 255 and turns the fade down, and the next move gives 254. At 0 the
// fade turns up without a step. An inactive light does not change.
TEST_F(MenuDecorations, LightTurnsRoundAtBothEnds) {
    auto* light = MakeSprite<TMenuLight>(&Engine(), h.Form(), 8.0f, 8.0f, 1);
    light->SetAlpha(255);
    light->FadeDirection = 1;
    light->DoMove(0);
    EXPECT_EQ(light->Alpha, 255);
    EXPECT_EQ(light->FadeDirection, -1);
    light->DoMove(0);
    EXPECT_EQ(light->Alpha, 254);
    light->SetAlpha(0);
    light->DoMove(0);
    EXPECT_EQ(light->Alpha, 0);
    EXPECT_EQ(light->FadeDirection, 1);
    light->Active = false;
    light->DoMove(0);
    EXPECT_EQ(light->Alpha, 0);
}

// Each move lifts the bubble by 3/7 of a pixel, so after 98 moves Y is 100 + 42 = 142, and the
// 99th move kills it.
TEST_F(MenuDecorations, CursorBubbleDiesOnItsNinetyNinthTick) {
    auto* bubble = MakeSprite<TCursorBallon>(&Engine(), h.Form(), 100.0f, 100.0f, 100);
    for (int tick = 1; tick <= 98; ++tick) bubble->DoMove(0);
    EXPECT_FALSE(bubble->Killed);
    EXPECT_NEAR(bubble->Y, 100 + 98 * 3.0f / 7.0f, 0.01);
    EXPECT_LT(bubble->Alpha, 255);
    bubble->DoMove(0);
    EXPECT_TRUE(bubble->Killed);
}

TEST_F(MenuDecorations, ChooseLineFollowsTheChosenLine) {
    auto* line = MakeSprite<TChooseLine>(&Engine(), h.Form(), 236.0f, 200.0f);
    h.Form().ChooseIndex = 3;
    line->DoMove(0);
    EXPECT_EQ(line->Y, 3 * 18 + 200);
    EXPECT_GE(line->Alpha, 100);
    EXPECT_LE(line->Alpha, 250);
}

// A key starts hidden, keeps its frame for nine moves, advances on the tenth and wraps after frame
// 7.
TEST_F(MenuDecorations, HelpButtonStepsEveryTenTicks) {
    auto* key = MakeSprite<THelpButton>(&Engine(), h.Form(), 241.0f, 265.0f, 0);
    EXPECT_FALSE(key->Visible);
    const int start = key->PatternIndex;
    for (int i = 0; i < 9; ++i) key->DoMove(0);
    EXPECT_EQ(key->PatternIndex, start);
    key->DoMove(0);
    EXPECT_EQ(key->PatternIndex, (start + 1) % 8);
}

TEST_F(MenuDecorations, PointerAnimatesAndLeavesABubbleEveryFourTicks) {
    TCursor* cursor = h.Form().MouseCursor;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->Z, 9000);
    EXPECT_EQ(cursor->Name, "cursor");
    // As just created (the logo's first move already ran it once).
    cursor->AnimTicks = 1;
    cursor->TrailTicks = 0;
    cursor->SetPatternIndex(0);
    const int before = CountNamed(Engine(), "cursorballon");
    std::vector<int> patterns;
    for (int tick = 0; tick < 20; ++tick) {
        cursor->DoMove(0);
        patterns.push_back(cursor->PatternIndex);
    }
    // Bubbles on the 1st, 5th, 9th, 13th and 17th move.
    EXPECT_EQ(CountNamed(Engine(), "cursorballon") - before, 5);
    // First frame change after 10 moves, then every 9.
    EXPECT_EQ(patterns[8], 0);
    EXPECT_EQ(patterns[9], 1);
    EXPECT_EQ(patterns[17], 1);
    EXPECT_EQ(patterns[18], 2);
    // A hidden pointer leaves no bubbles.
    cursor->Visible = false;
    const int hidden = CountNamed(Engine(), "cursorballon");
    for (int tick = 0; tick < 20; ++tick) cursor->DoMove(0);
    EXPECT_EQ(CountNamed(Engine(), "cursorballon"), hidden);
}

TEST_F(MenuDecorations, PointerFollowsTheSystemPointer) {
    h.MouseMove(300, 200);
    h.RunTicks(1);
    TCursor* cursor = h.Form().MouseCursor;
    EXPECT_EQ(cursor->X, 300);
    // 200 − 12 = 188.
    EXPECT_FLOAT_EQ(cursor->Y, 188.0f);  // the drawn tip lies 12 pixels below the sprite's top
}

}  // namespace
