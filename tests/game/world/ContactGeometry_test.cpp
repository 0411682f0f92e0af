#include "game/world/ContactGeometry.h"

#include <gtest/gtest.h>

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

}  // namespace
