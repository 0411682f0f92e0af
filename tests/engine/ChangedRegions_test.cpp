// Drawing only the cells that changed since the last shown frame gives, bit
// for bit, the frame that drawing everything gives, whatever kind of quad the
// changed cells cut through.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "engine/ZorvaImageList.h"

namespace {

// Opaque white in ARGB, used as the draw colour in most cases and as the colour of the second
// test's mover.
constexpr uint32_t kWhite = 0xFFFFFFFF;

class ChangedRegions : public HeadlessScreenTest {
protected:
    ChangedRegions() : list(&screen) {}

    // Each picture is a single tile the size of the whole picture, so frame 0 draws all of it.
    TImageListItem* AddPicture(const std::string& name, const TPicture& picture) {
        TImageListItem* item = list.ImageList.Add();
        item->Name = name;
        item->SetPicture(picture);
        item->SetTileWidth(picture.Width);
        item->SetTileHeight(picture.Height);
        return item;
    }

    void Start() {
        HeadlessScreenTest::Start();
        screen.Device()->SetPresentPacing(false);
    }

    TZorvaImageList list;
};

// Every texel distinct, the edges half transparent.
TPicture Patterned(int w, int h) {
    return MakePicture(w, h, [w, h](int x, int y) {
        // Only the one-pixel border is half transparent, so blending shows along the edges of each
        // quad.
        const uint32_t alpha = x == 0 || y == 0 || x == w - 1 || y == h - 1 ? 0x80u : 0xFFu;
        return alpha << 24 | uint32_t(x * 7) << 16 | uint32_t(y * 11) << 8 | uint32_t((x + y) * 3);
    });
}

TEST_F(ChangedRegions, QuadsCutByChangedCellsDrawAsTheyDoWhole) {
    // A 64×64 gradient drawn as tiles across the whole 800×600 screen, so every cell holds some
    // drawn content.
    TImageListItem* backdrop = AddPicture("backdrop", MakePicture(64, 64, [](int x, int y) {
                                              return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x40u;
                                          }));
    TImageListItem* picture = AddPicture("picture", Patterned(100, 70));
    TImageListItem* mover = AddPicture("mover", MakePicture(8, 8, [](int, int) { return 0xFF20E020u; }));
    Start();
    platform::GraphicsDevice& device = *screen.Device();
    struct Case {
        const char* name;
        bool linear;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"copied", false, [&] { picture->Draw(150, 150, 0); }},
        {"half transparent", false,
         [&] { picture->DrawColor(150, 150, 0, 0, 0, 1, 1, 0x80FFC0FF, false, false, 0, 0); }},
        {"mirrored and flipped", false, [&] { picture->DrawColor(150, 150, 0, 0, 0, 1, 1, kWhite, true, true, 0, 0); }},
        {"turned", false, [&] { picture->DrawColor(150, 150, 0.3f, 0.5f, 0.5f, 1, 1, kWhite, false, false, 0, 0); }},
        {"scaled and turned", false,
         [&] { picture->DrawColor(150, 150, 0.7f, 0.5f, 0.5f, 2.3f, 1.7f, kWhite, false, false, 0, 0); }},
        {"enlarged", false, [&] { picture->DrawColor(150, 150, 0, 0, 0, 1.7f, 1.3f, kWhite, false, false, 0, 0); }},
        {"shrunk", false, [&] { picture->DrawColor(150, 150, 0, 0, 0, 0.63f, 0.77f, kWhite, false, false, 0, 0); }},
        {"enlarged, linear", true,
         [&] { picture->DrawColor(150, 150, 0, 0, 0, 1.7f, 1.3f, 0xC0FFFFFF, false, false, 0, 0); }},
        {"mirrored, linear", true, [&] { picture->DrawColor(150, 150, 0, 0, 0, 1, 1, kWhite, true, false, 0, 0); }},
        {"corners tinted", false,
         [&] { picture->DrawEx(150, 150, 0, 0, 0, 1, 1, 0xFFFF8080, kWhite, 0x8080FF80, kWhite, false, false, 0, 0); }},
        {"stretched", false,
         [&] {
             picture->DrawStretched(TRect{0, 0, 230, 95}, 150, 150, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, false, 0,
                                    0);
         }},
    };
    // The mover steps across the middle of the quad: the changed cells cut it.
    const auto frame = [&](const Case& c, int moverX) {
        // The backdrop and the mover are always drawn with point sampling; only the case's own
        // draw uses the filtering that the case asks for.
        Frame([&] {
            screen.SetFiltering(false);
            for (int y = 0; y < 600; y += 64)
                for (int x = 0; x < 800; x += 64) backdrop->Draw(x, y, 0);
            screen.SetFiltering(c.linear);
            c.draw();
            screen.SetFiltering(false);
            mover->Draw(moverX, 190, 0);
        });
        // Read copies the shown frame into pixels, and that copy is what is returned and compared.
        Read();
        return pixels;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> shown[2];
        for (bool changedRegions : {false, true}) {
            device.SetChangedRegions(changedRegions);
            // The frame at x 196 gives the frame at x 205 something to compare against; the
            // 9-pixel step keeps the mover (y 190–198) inside the picture's quad, which starts at
            // 150,150.
            frame(c, 196);
            shown[changedRegions ? 1 : 0] = frame(c, 205);
            if (changedRegions) {
                EXPECT_GT(device.LastChangedArea(), 0);
                // Less than a quarter of the 480000-pixel screen, so only part of the screen was
                // drawn again.
                EXPECT_LT(device.LastChangedArea(), 800 * 600 / 4);
            } else {
                EXPECT_EQ(device.LastChangedArea(), -1);
            }
        }
        // Both ways of drawing must give the same shown frame, bit for bit.
        EXPECT_TRUE(shown[0] == shown[1]);
    }
}

// Judged by these numbers, cells are 32×32: at x 100–108, y 100–108 the mover stays in the cell at
// 96–127 when it moves one pixel, while at x 130 it lies in the next cell.
TEST_F(ChangedRegions, OnlyCellsWhoseDrawsDifferAreDrawnAgain) {
    TImageListItem* mover = AddPicture("mover", MakePicture(8, 8, [](int, int) { return kWhite; }));
    TImageListItem* still = AddPicture("still", Patterned(40, 40));
    Start();
    platform::GraphicsDevice& device = *screen.Device();
    const auto frame = [&](int moverX) {
        Frame([&] {
            still->Draw(500, 300, 0);
            mover->Draw(moverX, 100, 0);
        });
        return device.LastChangedArea();
    };
    EXPECT_EQ(frame(100), -1);  // nothing to compare with: drawn whole
    EXPECT_EQ(frame(100), 0);  // the same draws: nothing drawn again
    EXPECT_EQ(frame(101), 32 * 32);  // one cell
    EXPECT_EQ(frame(130), 2 * 32 * 32);  // the old cell and the one it moved to
    // Texels stored anew change every cell their texture is drawn in.
    device.SetCompactTextures(false);
    // After the change, the first frame is drawn whole (-1) and an unchanged frame after it
    // redraws nothing (0).
    EXPECT_EQ(frame(130), -1);
    EXPECT_EQ(frame(130), 0);
    // Drawn over what was there without a clear: no cell is known any more.
    screen.BeginScene();
    mover->Draw(10, 10, 0);
    screen.EndScene();
    EXPECT_EQ(device.LastChangedArea(), -1);
    // The frame after the uncleared draw still has nothing known to compare with, so it is drawn
    // whole as well.
    EXPECT_EQ(frame(130), -1);
}

}  // namespace
