// Pixel-exact drawing of image-list pictures on the headless device.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "engine/ZorvaImageList.h"
#include "platform/PictureCodec.h"

namespace {

// Full alpha and full brightness in every channel. Passed as the corner colours, it leaves each
// texel's colour as it is in the picture.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The list's errors go into the same errors vector that the base fixture fills from the screen, so
// a test checks what both handed up in one place.
class ImageListDrawing : public HeadlessScreenTest {
protected:
    ImageListDrawing() : list(&screen) {
        list.OnError = [this](const TZorvaError& error) { errors.push_back(error); };
    }

    // Adds a picture with tile sizes; textures are made when the screen starts.
    TImageListItem* AddPicture(const std::string& name, const TPicture& picture, int tileW, int tileH) {
        TImageListItem* item = list.ImageList.Add();
        item->Name = name;
        item->SetPicture(picture);
        item->SetTileWidth(tileW);
        item->SetTileHeight(tileH);
        return item;
    }

    TZorvaImageList list;
};

TEST_F(ImageListDrawing, TileAtTenTenCoversExactlyItsPixels) {
    // Every texel distinct: red from x, green from y.
    TImageListItem* tile =
        AddPicture("tile",
                   MakePicture(32, 32,
                               [](int x, int y) {
                                   // Red is x * 8 + 4 and green is y * 8 + 4. Column 0 gives 4 and
                                   // column 31 gives 252, so all 32 values differ and none spills
                                   // into the next byte. Blue stays 0x80.
                                   return 0xFF000000u | uint32_t(x * 8 + 4) << 16 | uint32_t(y * 8 + 4) << 8 | 0x80u;
                               }),
                   32, 32);
    Start();
    Frame([&] {
        // Called inside the frame, after BeginScene. The read-back pixel is then the texel times
        // the white vertex colour, not mixed with the black clear.
        Unblended();
        tile->Draw(10, 10, 0);
    });
    // The rectangle is inclusive: 10 + 32 - 1 = 41 on both axes.
    EXPECT_EQ(Covered(), (TRect{10, 10, 41, 41}));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Pixel reuses the buffer that Covered just read. It reads the back buffer again only
            // when that buffer is empty.
            const uint32_t p = Pixel(10 + x, 10 + y);
            // Texel (x, y) exactly: full brightness changes nothing.
            ASSERT_EQ(int((p >> 16) & 0xFF), x * 8 + 4) << x << "," << y;
            ASSERT_EQ(int((p >> 8) & 0xFF), y * 8 + 4) << x << "," << y;
        }
}

}  // namespace

namespace {

// Quadrants of a 32 x 32 picture: top left red, top right green, bottom left blue, bottom right white.
uint32_t Quadrant(int x, int y) {
    // The row is chosen by y / 16 and the column by x / 16. For example, (20, 5) gives
    // colors[0][1], which is green.
    static const uint32_t colors[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF}};
    return colors[y / 16][x / 16];
}

// The colour channel that dominates a pixel (for pictures of pure colours).
uint32_t Dominant(uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // White is tested first because it passes all three thresholds. A mixed colour such as yellow
    // falls to red by the order of the tests. Anything with no channel above 128 counts as black.
    if (r > 128 && g > 128 && b > 128) return 0xFFFFFFFF;
    if (r > 128) return 0xFFFF0000;
    if (g > 128) return 0xFF00FF00;
    if (b > 128) return 0xFF0000FF;
    return 0xFF000000;
}

// Mirror swaps left and right, flip swaps top and bottom, and both together swap diagonally. For
// the mirror-only row, the top left shows the green top-right quadrant and the bottom left shows
// the white bottom-right quadrant.
TEST_F(ImageListDrawing, MirrorAndFlipSwapTheQuadrants) {
    TImageListItem* item = AddPicture("q", MakePicture(32, 32, Quadrant), 32, 32);
    Start();
    struct Case {
        bool flip, mirror;
        uint32_t topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        {false, false, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
        {false, true, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF},
        {true, false, 0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000},
        {true, true, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        Frame([&] {
            // The two 1s are the x and y scales, so the picture keeps its 32 x 32 size. The four
            // corner colours are white, so the quadrants keep their colours.
            item->DrawEx(100, 100, 0, 0, 0, 1, 1, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, c.flip,
                         c.mirror, 0, 0);
        });
        Read();
        EXPECT_EQ(Dominant(Pixel(100, 100)), c.topLeft) << c.flip << c.mirror;
        // Column 131 is the last one drawn: 100 + 32 - 1.
        EXPECT_EQ(Dominant(Pixel(131, 100)), c.topRight) << c.flip << c.mirror;
        EXPECT_EQ(Dominant(Pixel(100, 131)), c.bottomLeft) << c.flip << c.mirror;
        // The edges stay sharp: the quadrant boundary falls between pixels 115 and 116.
        EXPECT_EQ(Dominant(Pixel(115, 100)), c.topLeft);
        EXPECT_EQ(Dominant(Pixel(116, 100)), c.topRight);
    }
}

TEST_F(ImageListDrawing, PatternsPastTheLastDrawTheLast) {
    // A 3 x 2 grid of 32 x 32 tiles; tile i is filled with grey level 40 * (i + 1).
    TImageListItem* grid = AddPicture("grid",
                                      MakePicture(96, 64,
                                                  [](int x, int y) {
                                                      // The tile index is row * 3 + column. At pixel (40,
                                                      // 40) that gives 1 * 3 + 1 = 4, so the level is 40 *
                                                      // 5 = 200. The highest level, 240, still fits in a
                                                      // byte.
                                                      const uint32_t level = 40u * uint32_t((y / 32) * 3 + x / 32 + 1);
                                                      return 0xFF000000u | level << 16 | level << 8 | level;
                                                  }),
                                      32, 32);
    Start();
    // 96 / 32 = 3 columns and 64 / 32 = 2 rows, which gives patterns 0 to 5.
    EXPECT_EQ(grid->PatternColumns, 3);
    EXPECT_EQ(grid->PatternRows, 2);
    const auto levelDrawn = [&](int pattern) {
        Frame([&] {
            Unblended();
            grid->Draw(0, 0, pattern);
        });
        Read();
        // The tiles are grey, so the blue byte at the centre of the tile gives the level.
        return int(Pixel(16, 16) & 0xFF);
    };
    EXPECT_EQ(levelDrawn(4), 200);  // the tile at (32, 32)
    EXPECT_EQ(levelDrawn(5), 240);
    // Pattern 6 is one past the last, and pattern 100 is far past it. Both draw pattern 5's level,
    // 240.
    EXPECT_EQ(levelDrawn(6), levelDrawn(5));
    EXPECT_EQ(levelDrawn(100), levelDrawn(5));
    // Whichever call of levelDrawn ran last, a clamped pattern still draws a single 32 x 32 tile
    // at the origin.
    EXPECT_EQ(Covered(), (TRect{0, 0, 31, 31}));
}

TEST_F(ImageListDrawing, DrawExScaleZeroCountsAsOne) {
    TImageListItem* tile = AddPicture("t", MakePicture(32, 32, [](int, int) { return kOpaqueWhite; }), 32, 32);
    Start();
    Frame([&] {
        // The x scale of 0 is the case under test. The y scale is 2.
        tile->DrawEx(10, 10, 0, 0, 0, 0, 2, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, false, false, 0, 0);
    });
    // Width x1, height x2 about the top-left corner: 64 rows, plus the top half-pixel doubled.
    EXPECT_EQ(Covered(), (TRect{10, 9, 41, 73}));
}

// The picture's red channel is 0x64, which is 100, and the clear leaves blue at 100. Mode 0 lets
// the opaque picture replace the background, so red is about 100 and blue about 0. Modes 1 and 2
// add: two draws give red 100 + 100 = 200 and keep blue at 100.
TEST_F(ImageListDrawing, AdditiveModesAddToWhatIsThere) {
    TImageListItem* red = AddPicture("r", MakePicture(8, 8, [](int, int) { return 0xFF640000; }), 8, 8);
    Start();
    const auto drawTwiceOverBlue = [&](int mode) {
        // Frame is not used here because it clears to black, and this test needs a blue
        // background.
        screen.Clear(0, 0, 100, 255);
        screen.BeginScene();
        red->DrawEx(0, 0, 0, 0, 0, 1, 1, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, false, false, 0, mode);
        red->DrawEx(0, 0, 0, 0, 0, 1, 1, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, false, false, 0, mode);
        screen.EndScene();
        Read();
        return Pixel(4, 4);
    };
    const uint32_t blended = drawTwiceOverBlue(0);
    EXPECT_NEAR(int((blended >> 16) & 0xFF), 99, 2);
    EXPECT_LE(int(blended & 0xFF), 2);  // the opaque picture hides the blue
    for (int mode : {1, 2}) {
        const uint32_t added = drawTwiceOverBlue(mode);
        EXPECT_NEAR(int((added >> 16) & 0xFF), 197, 3) << mode;
        EXPECT_EQ(int(added & 0xFF), 100) << mode;
    }
}

TEST_F(ImageListDrawing, FullBrightnessDrawsAPictureUnchanged) {
    TImageListItem* white = AddPicture("w", MakePicture(4, 4, [](int, int) { return kOpaqueWhite; }), 4, 4);
    Start();
    Frame([&] {
        Unblended();
        white->Draw(0, 0, 0);
    });
    // LastDrawnVertices holds the vertices of the latest draw. Each one must carry white, so the
    // texels reach the screen unmodulated.
    for (const TScreenVertex& v : screen.Device()->LastDrawnVertices()) EXPECT_EQ(v.Color, 0xFFFFFFFFu);
    Read();
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ImageListDrawing, ScreenRotationTurnsAboutTheCentre) {
    TImageListItem* tile = AddPicture("t", MakePicture(10, 10, [](int, int) { return kOpaqueWhite; }), 10, 10);
    // The rotation is set before Start, together with the centre (400, 300) that the fixture set.
    screen.Rotation = 90;
    Start();
    Frame([&] { tile->Draw(500, 300, 0); });
    // The tile right of the centre ends up below it: (500, 300) -> (400, 400).
    const TRect r = Covered();
    // A quarter turn sends (dx, dy) from the centre to (-dy, dx). Tile columns 500 to 509 become
    // rows 400 to 409, and tile rows 300 to 309 become columns 391 down to 400. The tolerance of 1
    // covers rounding at the edges.
    EXPECT_NEAR(r.Left, 390, 1);
    EXPECT_NEAR(r.Right, 399, 1);
    EXPECT_NEAR(r.Top, 400, 1);
    EXPECT_NEAR(r.Bottom, 409, 1);
}

TEST_F(ImageListDrawing, ColourKeyRemovesOnlyTheExactColour) {
    // Left half magenta, right half almost magenta.
    TImageListItem* item =
        AddPicture("k", MakePicture(8, 4, [](int x, int) { return x < 4 ? 0xFFFF00FFu : 0xFFFE00FFu; }), 8, 4);
    // The key is matched against the exact ARGB value. The right half differs from it only by red
    // 0xFE against 0xFF.
    item->TransparentColor = *ColorFromName("clFuchsia");
    item->Transparent = true;
    Start();
    TLockedPixels locked;
    ASSERT_TRUE(item->LockPixels(locked));
    EXPECT_EQ(locked.Format, TPixelFormat::A8R8G8B8);
    const auto* words = reinterpret_cast<const uint32_t*>(locked.Bits);
    // The keyed texel reads back as all zero, alpha included. Word 5 is column 5 of row 0, in the
    // right half, and it keeps its colour.
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[5], 0xFFFE00FFu);
    Frame([&] { item->Draw(0, 0, 0); });
    Read();
    // The keyed texel is transparent, so pixel (1, 1) shows the black clear. Pixel (6, 1) shows
    // the unkeyed right half.
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_NE(Pixel(6, 1) & 0xFFFFFF, 0u);
}

TEST_F(ImageListDrawing, WholePictureUsesItsShareOfThePowerOfTwoTexture) {
    // Tile sizes of 0 are given, and pattern -1 below draws the whole picture.
    TImageListItem* item = AddPicture("p", MakePicture(100, 50, [](int, int) { return kOpaqueWhite; }), 0, 0);
    Start();
    // 100 and 50 round up to the powers of two 128 and 64.
    EXPECT_EQ(item->TextureWidth, 128);
    EXPECT_EQ(item->TextureHeight, 64);
    Frame([&] { item->Draw(0, 0, -1); });
    const auto& v = screen.Device()->LastDrawnVertices();
    ASSERT_EQ(v.size(), 4u);
    // Vertex 2 carries the far corner. 100 / 128 = 0.78125, so only the picture's share of the
    // texture is sampled.
    EXPECT_FLOAT_EQ(v[2].U, 100.0f / 128);
    EXPECT_FLOAT_EQ(v[2].V, 50.0f / 64);
    EXPECT_EQ(Covered(), (TRect{0, 0, 99, 49}));
}

TEST_F(ImageListDrawing, StretchedAndPartDraws) {
    TImageListItem* item = AddPicture("q", MakePicture(32, 32, Quadrant), 32, 32);
    Start();
    Frame([&] {
        // The picture is stretched to the 64 x 16 rectangle and offset by (10, 20). It covers
        // columns 10 to 73 and rows 20 to 35, with the red quadrant at the top left and the white
        // quadrant at the bottom right.
        item->DrawStretched(TRect{0, 0, 64, 16}, 10, 20, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, false, 0, 0);
    });
    EXPECT_EQ(Covered(), (TRect{10, 20, 73, 35}));
    EXPECT_EQ(Dominant(Pixel(10, 20)), 0xFFFF0000u);
    EXPECT_EQ(Dominant(Pixel(73, 35)), 0xFFFFFFFFu);
    // The bottom-right quadrant alone, at its own size.
    Frame([&] {
        // The source rectangle 16..32 on both axes is the white bottom-right quadrant. Drawn at
        // (50, 50), it covers 50 to 65.
        item->DrawPart(TRect{16, 16, 32, 32}, 50, 50, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, false, 7, 0);
    });
    EXPECT_EQ(Covered(), (TRect{50, 50, 65, 65}));
    EXPECT_EQ(Dominant(Pixel(50, 50)), 0xFFFFFFFFu);
}

TEST_F(ImageListDrawing, ItemsWithoutTexturesOrWholeTilesDrawNothing) {
    // This item gets no picture at all, so no texture can be made for it.
    TImageListItem* empty = list.ImageList.Add();
    TImageListItem* tooWide = AddPicture("w", MakePicture(16, 16, [](int, int) { return kOpaqueWhite; }), 16, 16);
    Start();
    tooWide->TileWidth = 32;  // wider than the picture: no whole pattern
    // CreateTexture is called again after the change, so PatternColumns follows the new width: 16
    // / 32 = 0.
    tooWide->CreateTexture();
    EXPECT_EQ(tooWide->PatternColumns, 0);
    Frame([&] {
        empty->Draw(0, 0, 0);
        tooWide->Draw(0, 0, 3);
    });
    // This counts every draw since Start. Clear and the scene calls leave it at 0, so any tile
    // drawn would show here.
    EXPECT_EQ(screen.Device()->DrawCalls(), 0);
    EXPECT_FALSE(empty->HasRenderer());
}

TEST_F(ImageListDrawing, CompactTexturesDrawExactlyWhatPowerOfTwoTexturesDraw) {
    // 37 x 23 in 3 x 2 tiles of 12 x 11, every texel distinct, the edges half transparent.
    TImageListItem* item = AddPicture(
        "odd",
        MakePicture(37, 23,
                    [](int x, int y) {
                        // Edge texels get alpha 0x80 so that blending at the borders is compared
                        // too.
                        const uint32_t alpha = x == 0 || y == 0 || x == 36 || y == 22 ? 0x80u : 0xFFu;
                        // The largest values are 36 * 7 = 252, 22 * 11 = 242 and 58 * 3 = 174, so
                        // each channel stays within its byte.
                        return alpha << 24 | uint32_t(x * 7) << 16 | uint32_t(y * 11) << 8 | uint32_t((x + y) * 3);
                    }),
        12, 11);
    Start();
    platform::GraphicsDevice& device = *screen.Device();
    // The compact store holds the 37 x 23 picture in 38 x 24, not in the 64 x 32 that powers of
    // two would need.
    EXPECT_EQ(item->GetTexture()->StoredWidth(), 38);
    EXPECT_EQ(item->GetTexture()->StoredHeight(), 24);
    struct Case {
        const char* name;
        bool linear;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"whole picture", false, [&] { item->Draw(5, 7, -1); }},
        {"last tile", false, [&] { item->Draw(100, 40, 5); }},
        {"mirrored and flipped", false, [&] { item->DrawColor(60, 90, 0, 0, 0, 1, 1, 0xFFFFFFFF, true, true, 4, 0); }},
        {"scaled and turned", false,
         [&] { item->DrawColor(200, 200, 0.7f, 0.5f, 0.5f, 2.3f, 1.7f, 0xFFFFFFFF, false, false, -1, 0); }},
        {"scaled, linear", true,
         [&] { item->DrawColor(300, 100, 0, 0, 0, 3.5f, 2.5f, 0xC0FFFFFF, false, false, -1, 0); }},
        {"stretched", false,
         [&] {
             item->DrawStretched(TRect{0, 0, 90, 31}, 10, 300, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, false, 2, 0);
         }},
        {"part past the edge", false,
         [&] {
             // The source rectangle 30..40 by 15..25 runs past the picture's 37 x 23.
             item->DrawPart(TRect{30, 15, 40, 25}, 400, 400, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, false, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        // Slot 0 holds the compact pass and slot 1 the power-of-two pass. Both passes use the same
        // filtering, so the whole frames must match pixel for pixel.
        std::vector<uint32_t> drawn[2];
        for (bool compact : {true, false}) {
            device.SetCompactTextures(compact);
            screen.SetFiltering(c.linear);
            Frame(c.draw);
            Read();
            // The buffer is copied, because the next Read overwrites pixels.
            drawn[compact ? 0 : 1] = pixels;
        }
        EXPECT_TRUE(drawn[0] == drawn[1]) << c.name;
    }
    // Drawn past its picture once, the texture keeps its whole size.
    device.SetCompactTextures(true);
    // 64 and 32 are the powers of two at or above 37 and 23.
    EXPECT_EQ(item->GetTexture()->StoredWidth(), 64);
    EXPECT_EQ(item->GetTexture()->StoredHeight(), 32);
}

TEST_F(ImageListDrawing, AStoredPictureIsHeldOnlyAsItsFileOnceItsTextureIsMade) {
    // A picture from PNG bytes, with a colour key: after the texture is made the
    // item keeps the file's bytes alone; the pixel test and a lost device get
    // the keyed pixels back from them.
    const auto color = [](int x, int y) {
        // Pixels where x + y is a multiple of 3 get the key colour. The rest are green, x * 20,
        // which reaches 180 at column 9.
        return (x + y) % 3 == 0 ? 0xFFFF00FFu : 0xFF000000u | uint32_t(x * 20) << 8;
    };
    std::vector<uint32_t> argb;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) argb.push_back(color(x, y));
    std::string png;
    ASSERT_TRUE(platform::EncodePng(argb.data(), 10, 6, png));
    TPicture picture;
    std::string error;
    // Decode fills Argb with all 10 * 6 = 60 pixels, as the check below confirms.
    ASSERT_TRUE(picture.Decode(TPicture::TKind::Png,
                               std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), error));
    TImageListItem* item = AddPicture("keyed", picture, 10, 6);
    item->TransparentColor = *ColorFromName("clFuchsia");
    item->Transparent = true;
    Start();
    const auto drawn = [&] {
        Frame([&] { item->Draw(3, 3, 0); });
        Read();
        return pixels;
    };
    EXPECT_EQ(item->GetPicture().Image.Argb.size(), 60u);  // the texture comes with the first draw
    const std::vector<uint32_t> before = drawn();
    // After the first draw, the decoded pixels are dropped, and the width stays known.
    EXPECT_TRUE(item->GetPicture().Image.Argb.empty());
    EXPECT_EQ(item->GetPicture().Width, 10);

    TLockedPixels locked;
    ASSERT_TRUE(item->LockPixels(locked));
    ASSERT_EQ(locked.Width, 10);
    const auto* words = reinterpret_cast<const uint32_t*>(locked.Bits);
    // Word i is the pixel at x = i % 10, y = i / 10. Keyed pixels come back as zero, and the rest
    // as encoded.
    for (int i = 0; i < 60; ++i) {
        const uint32_t want = color(i % 10, i / 10);
        ASSERT_EQ(words[i], want == 0xFFFF00FFu ? 0u : want) << i;
    }

    screen.Device()->SimulateDeviceLoss();
    drawn();
    drawn();  // lost, then reset: the texture is filled again from the bytes
    // The third draw after the loss must match the first frame, pixel for pixel.
    EXPECT_TRUE(drawn() == before);
}

TEST_F(ImageListDrawing, APictureWhoseBodyIsDamagedIsReportedAtItsFirstDrawAndDrawsNothing) {
    // Lists read a PNG's header only; the damage shows when the pixels are decoded.
    std::vector<uint32_t> argb(64 * 64);
    // The multiplier makes neighbouring pixels differ.
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    std::string png;
    ASSERT_TRUE(platform::EncodePng(argb.data(), 64, 64, png));
    // This inverts 40 bytes starting halfway through the file. Read still succeeds and reports
    // width 64, so the header it reads is left whole.
    for (size_t i = png.size() / 2; i < png.size() / 2 + 40; ++i) png[i] = static_cast<char>(~png[i]);
    TPicture picture;
    std::string error;
    ASSERT_TRUE(
        picture.Read(TPicture::TKind::Png, std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), error));
    EXPECT_EQ(picture.Width, 64);
    TImageListItem* item = AddPicture("damaged", picture, 64, 64);
    Start();
    // Start alone reports nothing, because the pixels are not decoded yet.
    EXPECT_TRUE(errors.empty());
    // Two frames are drawn, so a single error entry shows that the failure is reported once.
    for (int i = 0; i < 2; ++i) Frame([&] { item->Draw(0, 0, 0); });
    // Once, not at every draw.
    EXPECT_EQ(errors,
              (std::vector<TZorvaError>{{TZorvaErrorKind::Texture, "Error creating texture damaged", "damaged"}}));
    EXPECT_EQ(screen.Device()->DrawCalls(), 0);
    TLockedPixels locked;
    // With no texture there are no pixels to lock either.
    EXPECT_FALSE(item->LockPixels(locked));
}

}  // namespace
