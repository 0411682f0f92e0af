// The main window's screen and image lists, seen through the headless harness.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/PictureCodec.h"
#include "support/GameHarness.h"

namespace {

// After Start the screen has a device, 32 bits per pixel, its centre at 400,300 (half of the 800
// by 600 back buffer), a white packed colour, no mouse cursor and no filtering. Both image lists
// point at this screen.
TEST(FormGraphics, ScreenStartsWithTheFormSettingsAndDrawsFrames) {
    GameHarness game;
    game.Start();
    TZorvaScreen& screen = game.Form().ZorvaScreen1;
    ASSERT_NE(screen.Device(), nullptr);
    EXPECT_EQ(screen.GetBpp(), 32);
    EXPECT_EQ(screen.CenterX, 400);
    EXPECT_EQ(screen.CenterY, 300);
    EXPECT_EQ(screen.GetPackedColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(screen.ShowMouseCursor);
    EXPECT_FALSE(screen.GetFiltering());
    EXPECT_EQ(game.Form().ZorvaImageList1.GetZorvaScreen(), &screen);
    EXPECT_EQ(game.Form().ShareList.GetZorvaScreen(), &screen);

    // Counting presents before and after three ticks checks that each tick presents exactly one
    // frame.
    const int presents = screen.Device()->Presents();
    game.RunTicks(3);
    EXPECT_EQ(screen.Device()->Presents(), presents + 3);  // one frame a tick, none skipped

    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = game.BackBuffer(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(pixels.size(), 800u * 600u);

    const auto file = game.Folder() / "shot.png";
    ASSERT_TRUE(game.SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::DecodedPicture decoded;
    std::string error;
    ASSERT_TRUE(platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, decoded, error));
    EXPECT_EQ(decoded.Width, 800);
    // Index 1234 is row 1, column 434 of the 800-wide picture; the saved pixel must equal the
    // buffer's with its alpha byte forced to 0xFF.
    EXPECT_EQ(decoded.Argb[1234], pixels[1234] | 0xFF000000u);  // saved opaque, as shown
}

}  // namespace
