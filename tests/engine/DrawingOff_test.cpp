// A screen with drawing off: a replay of the game's logic alone. Nothing
// reaches the device, while what the logic reads (pixels for the contact
// test, text measures) stays as it is.
#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "engine/ZorvaFont.h"
#include "engine/ZorvaImageList.h"
#include "engine/ZorvaSprite.h"

namespace {

class DrawingOff : public HeadlessScreenTest {
protected:
    DrawingOff() : list(&screen), font(&screen) {}

    TZorvaImageList list;
    TZorvaFont font;
};

TEST_F(DrawingOff, NothingReachesTheDeviceAndPixelsStayReadable) {
    TImageListItem* tile = list.ImageList.Add();
    tile->Name = "tile";
    tile->SetPicture(MakePicture(16, 16, [](int, int) { return 0xFFFFFFFFu; }));
    tile->SetTileWidth(16);
    tile->SetTileHeight(16);
    Start();
    font.SetFont("BinnerD", 18, 0);
    TZorvaSprite engine;
    TSprite* sprite = MakeSprite<TSprite>(&engine);
    sprite->SetImage(tile);
    sprite->SetX(40);
    sprite->SetY(40);

    screen.SetDrawingOff(true);
    platform::GraphicsDevice& device = *screen.Device();
    const int drawsBefore = device.DrawCalls(), presentsBefore = device.Presents();
    for (int frame = 0; frame < 3; ++frame) {
        Frame([&] {
            tile->Draw(10, 10, 0);
            engine.Draw();
            font.TextOut(100, 100, "Level 7");
        });
    }
    EXPECT_EQ(device.DrawCalls(), drawsBefore);
    EXPECT_EQ(device.Presents(), presentsBefore);
    EXPECT_EQ(font.CachedTexts(), 0u);
    EXPECT_GT(font.TextWidth("Level 7"), 0);
    TLockedPixels pixels;
    ASSERT_TRUE(tile->LockPixels(pixels));
    EXPECT_EQ(pixels.Width, 16);
    tile->UnlockPixels();

    screen.SetDrawingOff(false);
    Frame([&] { engine.Draw(); });
    EXPECT_EQ(Covered(), (TRect{40, 40, 55, 55}));
}

}  // namespace
