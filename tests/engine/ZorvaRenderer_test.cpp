/*
 * Checks the screen-space arithmetic that quads rely on. Coordinates are rounded half away from
 * zero with a clamp. The renderer applies a half-pixel rule to positions, a mirror and a vertical
 * flip to texture coordinates, and rotation or scaling about a chosen centre. Reset changes no
 * vertex data when no device is present. The fader's defaults and its speed clamp are checked as
 * well.
 */
#include "engine/ZorvaRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ZorvaFader.h"

namespace {

// Halves round away from zero in both directions. 2.49996 still rounds to 3 while 2.4999 rounds to
// 2, so values within a small tolerance below .5 count as halves.
TEST(RoundHalfAway, HalvesGoAwayFromZero) {
    struct Case {
        double in;
        int out;
    };
    for (Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.49996, 3}, Case{2.4999, 2}, Case{0.4, 0}, Case{-0.4, 0},
                   Case{-2.49996, -3}, Case{7, 7}, Case{-1.5, -2}}) {
        EXPECT_EQ(RoundHalfAway(c.in), c.out) << c.in;
    }
}

// Results are clamped to ±1,000,000,000, so infinities and huge values stop at that bound, and NaN
// gives 0.
TEST(RoundHalfAway, RunawayPositionsStopAtABillionPixels) {
    struct Case {
        double in;
        int out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (Case c : {Case{inf, 1'000'000'000}, Case{-inf, -1'000'000'000}, Case{1e30, 1'000'000'000},
                   Case{-3e9, -1'000'000'000}, Case{std::nan(""), 0}, Case{999'999'999.2, 999'999'999}}) {
        EXPECT_EQ(RoundHalfAway(c.in), c.out) << c.in;
    }
}

// Right and bottom edges that end in .5 move up to the next whole pixel, so 41.5 becomes 42 and
// 35.5 becomes 36. Left and top edges keep their .5. Z is set to 0 and RHW to 1.
TEST(Renderer, HalfPixelRule) {
    TZorvaRenderer r;
    r.SetPositions(9.5f, 19.5f, 41.5f, 19.5f, 41.5f, 35.5f, 9.5f, 35.5f);
    const float expected[4][2] = {{9.5f, 19.5f}, {42, 19.5f}, {42, 36}, {9.5f, 36}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(r.Vertices[i].X, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(r.Vertices[i].Y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(r.Vertices[i].Z, 0);
        EXPECT_FLOAT_EQ(r.Vertices[i].RHW, 1);
    }
}

// Mirror swaps U between left and right, but only when SetTexCoords runs next. FlipVertical
// rewrites V on the current vertices straight away. With both applied, the corners turn by 180
// degrees.
TEST(Renderer, FlipRule) {
    TZorvaRenderer r;
    const auto corner = [&r](int i) { return std::pair<float, float>{r.Vertices[i].U, r.Vertices[i].V}; };
    r.SetMirror(true);
    r.SetTexCoords(0, 0, 1, 0, 1, 1, 0, 1);
    EXPECT_EQ(corner(0), (std::pair<float, float>{1, 0}));
    EXPECT_EQ(corner(3), (std::pair<float, float>{1, 1}));

    // Mirror waits for the next SetTexCoords; FlipVertical acts at once.
    r.SetMirror(false);
    EXPECT_EQ(corner(0), (std::pair<float, float>{1, 0}));
    r.SetFlipVertical(true);
    EXPECT_EQ(corner(0), (std::pair<float, float>{0, 1}));
    EXPECT_EQ(corner(1), (std::pair<float, float>{1, 1}));
    r.SetMirror(true);
    r.SetTexCoords(0, 0, 1, 0, 1, 1, 0, 1);
    EXPECT_EQ(corner(0), (std::pair<float, float>{1, 1}));  // both: turned by 180 degrees
    EXPECT_EQ(corner(2), (std::pair<float, float>{0, 0}));
}

TEST(Renderer, TransformAboutTheCentre) {
    TZorvaRenderer r;
    const auto square = [&r] { r.SetPositions(0, 0, 9.5f, 0, 9.5f, 9.5f, 0, 9.5f); };
    square();
    // The square's 9.5 edges become 10 under the half-pixel rule. An identity transform about
    // (5,5) therefore leaves corner 0 at 0 and corner 2's Y at 10.
    r.Transform(5, 5, 0, 1, 1);
    EXPECT_FLOAT_EQ(r.Vertices[0].X, 0);
    EXPECT_FLOAT_EQ(r.Vertices[2].Y, 10);
    square();
    // A 180-degree turn about (5,5) moves (0,0) to (10,10) and (10,0) to (0,10).
    r.Transform(5, 5, 180, 1, 1);
    EXPECT_NEAR(r.Vertices[0].X, 10, 1e-4);
    EXPECT_NEAR(r.Vertices[0].Y, 10, 1e-4);
    EXPECT_NEAR(r.Vertices[1].X, 0, 1e-4);
    EXPECT_NEAR(r.Vertices[1].Y, 10, 1e-4);
    square();
    // Scaling about the origin by 2 and 3 moves corner (10,10) to (20,30).
    r.Transform(0, 0, 0, 2, 3);
    EXPECT_FLOAT_EQ(r.Vertices[2].X, 20);
    EXPECT_FLOAT_EQ(r.Vertices[2].Y, 30);
    square();
    r.Rotate(0, 0, 90);  // clockwise on screen: right goes down
    EXPECT_NEAR(r.Vertices[1].X, 0, 1e-4);
    EXPECT_NEAR(r.Vertices[1].Y, 10, 1e-4);
}

// Without a device, or with a screen that has none, Reset keeps both positions and colours.
TEST(Renderer, ResetWithoutDeviceChangesNothing) {
    TZorvaRenderer r;
    r.SetPositions(1, 2, 3, 4, 5, 6, 7, 8);
    r.SetColors(1, 2, 3, 4);
    r.Reset();
    EXPECT_FLOAT_EQ(r.Vertices[0].X, 1);
    EXPECT_EQ(r.Vertices[3].Color, 4u);
    TZorvaScreen screen;  // a screen without a device
    r.SetScreen(&screen);
    r.Reset();
    EXPECT_EQ(r.Vertices[3].Color, 4u);
}

// The fader starts with speed 1, is inactive and targets opaque black. Its speed is clamped to
// 0..100, so 150 becomes 100 and -3 becomes 0. Start makes it active, and Reset makes it inactive
// again.
TEST(Fader, HoldsColoursAndClampsSpeed) {
    TZorvaFader f;
    EXPECT_FLOAT_EQ(f.GetFadeSpeed(), 1);
    EXPECT_FALSE(f.IsActive());
    EXPECT_EQ(f.GetTargetColor(), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    f.SetStartColor(1, 2, 3, 4);
    EXPECT_EQ(f.GetCurrentColor(), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    for (auto [in, out] : {std::pair{150.f, 100.f}, std::pair{-3.f, 0.f}, std::pair{42.f, 42.f}}) {
        f.SetFadeSpeed(in);
        EXPECT_FLOAT_EQ(f.GetFadeSpeed(), out);
    }
    f.Start();
    EXPECT_TRUE(f.IsActive());
    f.Reset();
    EXPECT_FALSE(f.IsActive());
}

}  // namespace
