/*
 * Checks the bitmap font: the character-map, texture-side and text-width rules with no screen at
 * all, then drawing on a headless screen. The drawing tests use an image font whose 16 x 16 cells
 * are each filled with their own index as a grey level, so the low byte of a drawn pixel tells
 * which cell was used. The generated-font test builds textures from a system face at two sizes,
 * checks that every glyph lies inside its texture and draws, and writes the result as PNGs under
 * docs-shots.
 */
#include "engine/ZorvaBitmapFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/HeadlessScreen.h"
#include "platform/PictureCodec.h"

namespace {

// Both the image list and the font are bound to the fixture's headless screen; a drawing test
// calls UseCellPicture (or Start) before its first Frame.
class BitmapFontTest : public HeadlessScreenTest {
protected:
    BitmapFontTest() : images(&screen), font(&screen) {}

    // An image font: a 256 x 64 picture of 16 x 16 cells, cell n filled with grey level n.
    void UseCellPicture() {
        TImageListItem* item = images.ImageList.Add();
        item->Name = "glyphs";
        item->SetPicture(MakePicture(256, 64, [](int x, int y) {
            // The picture is 16 cells wide and 4 cells high, so the cells are numbered 0 to 63 row
            // by row: pixel (20, 17) lies in cell 1 * 16 + 1 = 17.
            const uint32_t n = static_cast<uint32_t>((y / 16) * 16 + x / 16);
            // The same level n goes into red, green and blue with full alpha, so `pixel & 0xFF`
            // recovers the cell number.
            return 0xFF000000u | (n << 16) | (n << 8) | n;
        }));
        item->SetTileWidth(16);
        item->SetTileHeight(16);
        font.SetZorvaImageList(&images);
        Start();
    }

    TZorvaImageList images;
    TZorvaBitmapFont font;
};

TEST(BitmapFontRules, FirstPositionWinsAndSpaceFallsBackToZero) {
    TZorvaBitmapFont font;
    // 'A' keeps its first place, 0, and its second place, 2, is ignored; the space is not in the
    // set, yet it still maps to 0, while an absent 'C' gives -1.
    font.SetCharacters("ABA");
    EXPECT_EQ(font.CharMap['A'], 0);
    EXPECT_EQ(font.CharMap['B'], 1);
    EXPECT_EQ(font.CharMap[' '], 0);
    EXPECT_EQ(font.CharMap['C'], -1);
    // An empty set brings back the 109-character default, which contains no Latin letters; there
    // '@' sits at 32 and is followed by the Cyrillic run.
    font.SetCharacters("");
    EXPECT_EQ(font.GetCharacters().size(), 109u);
    EXPECT_EQ(font.CharMap[' '], 0);
    EXPECT_EQ(font.CharMap['@'], 32);
    EXPECT_EQ(font.CharMap[0xDF], 33);  // the first Cyrillic capital
    EXPECT_EQ(font.CharMap['a'], -1);  // no Latin letters
}

TEST(BitmapFontRules, TextureSide) {
    struct Case {
        size_t count;
        int size;
        bool cell;
        int side;
    };
    // With 109 glyphs, size 20 still fits a 256 side and size 21 needs 512; sizes 40 and 41 fall
    // on the two sides of the 512 to 1024 step, and cell mode at 14 stays at 256.
    for (const Case c : {Case{109, 20, false, 256}, Case{109, 21, false, 512}, Case{109, 41, false, 1024},
                         Case{109, 40, false, 512}, Case{109, 14, true, 256}}) {
        EXPECT_EQ(TZorvaBitmapFont::TextureSideFor(c.count, c.size, c.cell), c.side) << c.size << " " << c.cell;
    }
}

TEST(BitmapFontRules, WidthAndHeightRules) {
    TZorvaBitmapFont font;
    // An empty text still measures 1, so the width has a floor of 1 rather than 0; a font with no
    // cell height gives a height of 1 in the same way.
    EXPECT_EQ(font.TextWidth(""), 1);
    EXPECT_EQ(font.TextHeight("x"), 1);  // GlyphCellHeight 0
    font.SetCharacters("ab");
    font.GlyphSizes[0] = {5, 10};
    font.GlyphSizes[1] = {7, 10};
    font.ScaleX = 1.5f;  // 7.5 and 10.5 round to even: 8 and 10
    // The scaled widths of 8 and 10 add up to 18.
    EXPECT_EQ(font.TextWidth("ab"), 18);
    EXPECT_EQ(font.TextWidth("zz"), 1);  // characters without a glyph count 0
}

TEST_F(BitmapFontTest, ImageFontCellsAndTheCellBelowThePicture) {
    UseCellPicture();
    // The cell width comes from the tile width, and the texture size is the picture's size, 256 x
    // 64.
    EXPECT_EQ(font.GlyphCellWidth, 16);
    EXPECT_EQ(font.TextureWidth, 256);
    EXPECT_EQ(font.TextureHeight, 64);
    // Glyph 17 is cell (1, 1), so its corner is 16 pixels in on each axis, divided by the
    // texture's size: 16/256 across and 16/64 down.
    EXPECT_FLOAT_EQ(font.GlyphCoords[17].Left, 16.0f / 256);
    EXPECT_FLOAT_EQ(font.GlyphCoords[17].Top, 16.0f / 64);
    // The picture holds only 64 cells; index 64, and every index after it, gets the same first
    // position outside the picture instead of running on across further rows.
    for (int k : {64, 65, 200}) {
        EXPECT_FLOAT_EQ(font.GlyphCoords[k].Left, 0.0f) << k;
        EXPECT_FLOAT_EQ(font.GlyphCoords[k].Top, 1.0f) << k;  // (0, 64): just below the picture
    }
}

TEST_F(BitmapFontTest, DrawsCellsAndAdvancesOverSpaces) {
    UseCellPicture();
    // Position 0 holds "\x01" and position 1 the space, which makes A and B cells 2 and 3.
    font.SetCharacters("\x01 AB");  // A is cell 2, B cell 3
    Unblended();
    Frame([&] { font.TextOut(100, 100, "A B", 0); });
    // Each sample is taken at the middle of a 16-pixel slot: 100 + 8 for A, 116 + 8 for the space
    // and 132 + 8 for B, all at mid-height; the tolerance of 1 on A and B allows for filtering.
    const uint32_t a = Pixel(108, 108) & 0xFF, gap = Pixel(124, 108) & 0xFF, b = Pixel(140, 108) & 0xFF;
    EXPECT_NEAR(a, 2, 1);
    EXPECT_EQ(gap, 0u);  // the space draws nothing
    EXPECT_NEAR(b, 3, 1);
}

TEST_F(BitmapFontTest, CenteredStartAndCarriageReturn) {
    UseCellPicture();
    font.SetCharacters("\x01 ABCDEFGHIJ");
    font.LineSpace = 4;
    font.PositionMode = pmCenter;
    Unblended();
    // Ten characters of 16 pixels start 80 pixels left of X and 4 above Y.
    Frame([&] { font.TextOut(400, 300, "ABCDEFGHIJ", 0); });
    // The rectangle's right and bottom edges are inclusive: 320 to 479 is 160 pixels, ten glyphs
    // of 16, and 296 to 311 is one 16-pixel line.
    EXPECT_EQ(Covered(), (TRect{320, 296, 479, 311}));
    font.PositionMode = pmTopLeft;
    Frame([&] { font.TextOut(100, 100, "AB\rC", 0); });
    Read();
    // The third glyph starts a new line at X, 16 + 4 lower.
    EXPECT_NE(Pixel(105, 125) & 0xFF, 0u);
    EXPECT_EQ(Pixel(140, 125) & 0xFF, 0u);
}

TEST_F(BitmapFontTest, GeneratedFontKeepsEveryGlyph) {
    Start();
    std::string set = TZorvaBitmapFont::DefaultCharacters();
    for (char c = 'A'; c <= 'Z'; ++c) set += c;
    for (char c = 'a'; c <= 'z'; ++c) set += c;
    std::filesystem::create_directories("docs-shots");
    int row = 10;
    for (int size : {14, 20}) {
        font.GenerateFromFont("BinnerD", set, size, 0);
        ASSERT_TRUE(font.OwnTexture);
        EXPECT_GE(font.TextureWidth, 256);
        for (unsigned char c : set) {
            if (c == ' ') continue;
            const auto& g = font.GlyphCoords[c];
            // A glyph may reach one texel past the bottom of the texture, and no further.
            EXPECT_LE(g.Bottom, 1.0f + 1.0f / font.TextureHeight) << "glyph " << int(c) << " at size " << size;
            EXPECT_GT(font.GlyphSizes[c].Width, 0) << int(c);
        }
        // Draw the whole set in rows, for looking at.
        Frame([&] {
            std::string line;
            int y = row;
            for (unsigned char c : set) {
                line += static_cast<char>(c);
                // The set is drawn 40 characters to a row, each row one cell height plus 4 pixels
                // below the last, and the remainder goes on a final row.
                if (line.size() == 40) {
                    font.TextOut(10, y, line, 0);
                    y += font.GlyphCellHeight + 4;
                    line.clear();
                }
            }
            font.TextOut(10, y, line, 0);
        });
        Read();
        int lit = 0;
        for (uint32_t p : pixels) lit += (p & 0xFF) > 128 ? 1 : 0;
        // The threshold grows with the size: more than 3000 bright pixels at size 20 and more than
        // 2100 at size 14.
        EXPECT_GT(lit, size * 150) << "size " << size;
        std::string png;
        for (uint32_t& p : pixels) p |= 0xFF000000u;  // the back buffer's alpha means nothing on screen
        ASSERT_TRUE(platform::EncodePng(pixels.data(), width, height, png));
        std::ofstream(std::string("docs-shots/bitmapfont-") + std::to_string(size) + ".png", std::ios::binary) << png;
    }
}

}  // namespace
