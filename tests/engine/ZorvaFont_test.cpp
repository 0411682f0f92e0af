/*
 * Checks the text font on a headless screen. Before SetFont nothing is drawn and every width is 0.
 * SetFont resets the colour to opaque white with Blue at 255, and it draws at the given point with
 * the screen's scale not applied. Blue set to 0 turns all drawn pixels yellow. Each distinct text
 * is rendered once and cached, and the cache survives a SetFont to the same face but is emptied by
 * a different face or size.
 */
#include "engine/ZorvaFont.h"

#include <gtest/gtest.h>

#include "engine/HeadlessScreen.h"

namespace {

class TextFontTest : public HeadlessScreenTest {
protected:
    TextFontTest() : font(&screen) {}
    TZorvaFont font;
};

TEST_F(TextFontTest, NothingIsDrawnBeforeSetFont) {
    Start();
    Frame([&] { font.TextOut(10, 10, "Hello"); });
    // A Right of -1 means the frame left no covered pixel.
    EXPECT_EQ(Covered().Right, -1);
    EXPECT_EQ(font.TextWidth("Hello"), 0);
}

TEST_F(TextFontTest, SetFontMakesItOpaqueWhiteAndTopLeftAnchored) {
    Start();
    font.SetColor(0x80FF0000);
    ASSERT_TRUE(font.SetFont("BinnerD", 20, 0));
    // The colour set before SetFont is overwritten, alpha included.
    EXPECT_EQ(font.PackedColor, 0xFFFFFFFFu);
    screen.ScaleX = 2;  // the screen's transform does not apply
    Frame([&] { font.TextOut(100, 50, "HHH"); });
    const TRect box = Covered();
    // The text begins within 4 pixels of the given X, which shows the screen's ScaleX of 2 was not
    // applied to the position.
    EXPECT_GE(box.Left, 100);
    EXPECT_LE(box.Left, 104);
    EXPECT_GE(box.Top, 50);
    EXPECT_LE(box.Right, 100 + font.TextWidth("HHH"));
    int white = 0;
    for (uint32_t p : pixels) white += (p & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 50);
}

TEST_F(TextFontTest, BlueZeroGivesYellowText) {
    Start();
    font.SetFont("verdana", 14, fsBold);
    font.Blue = 0;
    Frame([&] { font.TextOut(10, 10, "WWW"); });
    Read();
    int yellow = 0, other = 0;
    for (uint32_t p : pixels) {
        if ((p & 0xFFFFFF) == 0) continue;
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // A pixel counts as yellow when blue is zero and red equals green, which also holds for
        // the dimmer anti-aliased edge pixels.
        if (b == 0 && r == g) ++yellow;
        else ++other;
    }
    EXPECT_GT(yellow, 30);
    EXPECT_EQ(other, 0);
}

TEST_F(TextFontTest, MeasuresAndCachesTexts) {
    Start();
    font.SetFont("BinnerD", 18, 0);
    EXPECT_EQ(font.TextWidth(""), 0);
    EXPECT_GT(font.TextWidth("Hello"), font.TextWidth("Hi"));
    EXPECT_GT(font.TextHeight("x"), 18);
    for (int frame = 0; frame < 3; ++frame) {
        Frame([&] {
            font.TextOut(0, 0, "Score");
            font.TextOut(0, 30, "Lives");
        });
    }
    // Three frames that draw the same two texts leave only two entries, so redrawing a text reuses
    // its first rendering.
    EXPECT_EQ(font.CachedTexts(), 2u);
    font.Blue = 0;
    font.SetFont("BinnerD", 18, 0);  // the same face again: white, renderings kept
    EXPECT_EQ(font.PackedColor, 0xFFFFFFFFu);
    // Blue returns to 255 along with the white colour.
    EXPECT_EQ(font.Blue, 255);
    EXPECT_EQ(font.CachedTexts(), 2u);
    font.SetFont("BinnerD", 20, 0);  // a new face drops the old renderings
    EXPECT_EQ(font.CachedTexts(), 0u);
}

}  // namespace
