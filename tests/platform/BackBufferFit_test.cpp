#include "platform/BackBufferFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BackBufferFit, AsLargeAsFitsOrByWholeNumbersWhenChosenCentredBetweenBars) {
    struct Case {
        int clientWidth, clientHeight;
        bool wholeNumbersOnly;
        int x, y, width, height;
        float scale;
    };
    const Case cases[] = {
        {800, 600, false, 0, 0, 800, 600, 1},
        {1000, 700, false, 33, 0, 933, 700, 700 / 600.0f},  // as large as fits: a fraction
        {1280, 781, false, 119, 0, 1041, 781, 781 / 600.0f},  // a maximised window
        {1000, 500, false, 167, 0, 666, 500, 500 / 600.0f},
        {1600, 1200, false, 0, 0, 1600, 1200, 2},
        {1920, 1080, false, 240, 0, 1440, 1080, 1.8f},  // full screen fills the height
        {400, 300, false, 0, 0, 400, 300, 0.5f},  // smaller than the picture: shrunk
        {600, 600, false, 0, 75, 600, 450, 0.75f},
        {1000, 700, true, 100, 50, 800, 600, 1},  // whole numbers: bars all round
        {1280, 781, true, 240, 90, 800, 600, 1},
        {1700, 1300, true, 50, 50, 1600, 1200, 2},
        {2560, 1440, true, 480, 120, 1600, 1200, 2},
        {1920, 1080, true, 560, 240, 800, 600, 1},
        {400, 300, true, 0, 0, 400, 300, 0.5f},  // no whole number fits: still shrunk
    };
    for (const Case& c : cases) {
        const platform::BackBufferFit fit =
            platform::FitBackBuffer(c.clientWidth, c.clientHeight, 800, 600, c.wholeNumbersOnly);
        SCOPED_TRACE(std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight) +
                     (c.wholeNumbersOnly ? " whole" : ""));
        EXPECT_EQ(fit.X, c.x);
        EXPECT_EQ(fit.Y, c.y);
        EXPECT_EQ(fit.Width, c.width);
        EXPECT_EQ(fit.Height, c.height);
        EXPECT_FLOAT_EQ(fit.Scale, c.scale);
        // The picture's corners and centre come back as the back buffer's (a
        // shrunk picture's last pixel covers more than one of the back buffer's;
        // a fraction's last pixel may begin inside the one before).
        const int spread = c.scale < 1 ? static_cast<int>(std::ceil(1 / c.scale)) - 1 : 0;
        EXPECT_EQ(fit.ToBackBufferX(fit.X), 0);
        EXPECT_EQ(fit.ToBackBufferY(fit.Y), 0);
        EXPECT_NEAR(fit.ToBackBufferX(fit.X + fit.Width - 1), 799 - spread, 1);
        EXPECT_NEAR(fit.ToBackBufferY(fit.Y + fit.Height - 1), 599 - spread, 1);
        EXPECT_EQ(fit.ToBackBufferX(fit.X + static_cast<int>(std::ceil(400 * fit.Scale))), 400);
    }
}

TEST(BackBufferFit, AnEmptyWindowLeavesThePictureAsItIs) {
    const platform::BackBufferFit fit = platform::FitBackBuffer(0, 0, 800, 600, false);
    EXPECT_EQ(fit.Width, 800);
    EXPECT_EQ(fit.ToBackBufferX(123), 123);
}

}  // namespace
