#include "game/world/ContactGeometry.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr TContactQuad kSquare = TileQuad(0, 0, 40, 40);

bool SquareContains(TContactPoint p) { return QuadContains(p, kSquare[0], kSquare[1], kSquare[2], kSquare[3]); }

struct PointCase {
    const char* name;
    TContactPoint point;
    bool inside;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class QuadContainsCases : public testing::TestWithParam<PointCase> {};

TEST_P(QuadContainsCases, AngleSumDecides) { EXPECT_EQ(SquareContains(GetParam().point), GetParam().inside); }

INSTANTIATE_TEST_SUITE_P(Square, QuadContainsCases,
                         testing::Values(PointCase{"Centre", {20, 20}, true}, PointCase{"OffCentre", {3, 37}, true},
                                         PointCase{"EdgeMidpoint", {0, 20}, true},  // 180 + 90 + 90 = 360
                                         PointCase{"BottomEdgeMidpoint", {20, 40}, true},
                                         PointCase{"JustOutside", {-0.5, 20}, false},
                                         PointCase{"FarOutside", {500, -300}, false},
                                         PointCase{"ExactCorner", {40, 40}, false},  // a zero-length vector
                                         PointCase{"OnEdgeLineBeyondCorner", {0, 60}, false}),
                         [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(QuadContains, WorksForATiltedOutline) {
    // A diamond, corners top, left, bottom, right like the diver's outline.
    const TContactPoint top{50, 0}, left{0, 50}, bottom{50, 100}, right{100, 50};
    EXPECT_TRUE(QuadContains({50, 50}, top, left, bottom, right));
    EXPECT_TRUE(QuadContains({70, 40}, top, left, bottom, right));
    EXPECT_FALSE(QuadContains({90, 10}, top, left, bottom, right));  // inside the box, outside the diamond
}

TEST(QuadsTouch, NeedsACornerInsideTheOtherOutline) {
    EXPECT_TRUE(QuadsTouch(kSquare, TileQuad(30, 30, 40, 40)));  // overlapping corners
    EXPECT_TRUE(QuadsTouch(TileQuad(10, 10, 5, 5), kSquare));  // wholly inside: its corners
    EXPECT_TRUE(QuadsTouch(kSquare, TileQuad(10, 10, 5, 5)));  // the other way round
    EXPECT_TRUE(QuadsTouch(kSquare, TileQuad(40, 10, 30, 10)));  // corners on a shared edge
    EXPECT_FALSE(QuadsTouch(kSquare, TileQuad(40, 40, 30, 30)));  // only the corners coincide
    EXPECT_FALSE(QuadsTouch(kSquare, TileQuad(100, 0, 40, 40)));
}

TEST(QuadsTouch, PlusSignCrossingDoesNotTouch) {
    const TContactQuad wide = TileQuad(-20, 15, 80, 10);
    const TContactQuad tall = TileQuad(15, -20, 10, 80);
    EXPECT_FALSE(QuadsTouch(wide, tall));
    EXPECT_FALSE(QuadsTouch(tall, wide));
}

// Outlines far apart skip the angles: the answer must be the full test's,
// for tiles and tilted outlines of every size, near and far, and for points
// just beside an edge (which the angle test counts as inside).
TEST(QuadsTouch, GivesWhatEveryCornerTestGives) {
    const auto everyCorner = [](const TContactQuad& a, const TContactQuad& b) {
        for (const TContactPoint& p : a)
            if (QuadContains(p, b[0], b[1], b[2], b[3])) return true;
        for (const TContactPoint& p : b)
            if (QuadContains(p, a[0], a[1], a[2], a[3])) return true;
        return false;
    };
    std::mt19937 rng(20240501);
    std::uniform_real_distribution<double> size(0, 120), place(-200, 200), wobble(-30, 30);
    const auto outline = [&](double x, double y) {
        const double w = size(rng), h = size(rng);
        TContactQuad q = TileQuad(x, y, w, h);
        if (rng() % 2 != 0)
            for (TContactPoint& c : q) c = {c.X + wobble(rng), c.Y + wobble(rng)};  // tilted, even crossed
        return q;
    };
    int touching = 0;
    for (int i = 0; i < 200000; ++i) {
        const TContactQuad a = outline(place(rng), place(rng)), b = outline(place(rng), place(rng));
        const bool expected = everyCorner(a, b);
        touching += expected;
        ASSERT_EQ(QuadsTouch(a, b), expected) << i;
    }
    EXPECT_GT(touching, 1000);
    // Beside an edge: 0.01 outside the square still counts as inside.
    EXPECT_TRUE(QuadsTouch(kSquare, TileQuad(40.01, 10, 30, 10)));
}

}  // namespace
