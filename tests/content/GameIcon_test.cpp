// The desktop icon at every size the icon theme gets.
#include <gtest/gtest.h>

#include "content/art/icon/GameIcon.h"
#include "platform/PictureCodec.h"

namespace {

TEST(GameIcon, EverySizeIsASquareTileWithTransparentCornersAndTheSameBytesEachTime) {
    for (int size : iconart::kIconSizes) {
        const std::string png = iconart::DrawGameIcon(size);
        platform::DecodedPicture picture;
        std::string error;
        ASSERT_TRUE(platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, picture, error))
            << size << ": " << error;
        ASSERT_EQ(picture.Width, size);
        ASSERT_EQ(picture.Height, size);
        const auto at = [&](int x, int y) { return picture.Argb[static_cast<size_t>(y) * size + x]; };
        // Rounded corners: nothing in the very corner, an opaque picture in the middle.
        EXPECT_EQ(at(0, 0) >> 24, 0u) << size;
        EXPECT_EQ(at(size - 1, size - 1) >> 24, 0u) << size;
        EXPECT_EQ(at(size / 2, size / 2) >> 24, 0xFFu) << size;
        EXPECT_EQ(iconart::DrawGameIcon(size), png) << size;
    }
}

}  // namespace
