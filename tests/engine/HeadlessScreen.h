#pragma once
// A screen on the headless device (software renderer into a surface) with
// the game's settings, and helpers to make pictures and read pixels.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ZorvaImageList.h"
#include "engine/ZorvaScreen.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"

class HeadlessScreenTest : public ::testing::Test {
protected:
    HeadlessScreenTest() {
        platform::SetHeadless(true);
        platform::ClearRecordedMessageBoxes();
        screen.OnError = [this](const TZorvaError& error) { errors.push_back(error); };
        screen.SetBpp(32);
        screen.CenterX = 400;
        screen.CenterY = 300;
        screen.ShowMouseCursor = false;
    }

    void Start() {
        ASSERT_EQ(screen.Initialize(), 0);
        screen.SetFiltering(false);
    }

    // One frame: clear to black, begin, draw, end.
    void Frame(const std::function<void()>& draw) {
        screen.Clear(0, 0, 0, 0);
        screen.BeginScene();
        draw();
        screen.EndScene();
    }

    uint32_t Pixel(int x, int y) {
        if (pixels.empty()) Read();
        return pixels[static_cast<size_t>(y) * width + x];
    }
    void Read() {
        pixels.clear();
        ASSERT_TRUE(screen.Device()->ReadBackBuffer(pixels, width, height));
    }
    // Turns alpha blending off so that pixels show the modulated texels unblended.
    void Unblended() { screen.Device()->SetRenderState(platform::RenderState::AlphaBlendEnable, 0); }

    // The bounding box of pixels that are not black.
    TRect Covered() {
        Read();
        TRect r{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((Pixel(x, y) & 0xFFFFFF) != 0) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x);
                    r.Bottom = std::max(r.Bottom, y);
                }
        return r;  // inclusive
    }

    TZorvaScreen screen;
    std::vector<TZorvaError> errors;  // what the screen (and each fixture's lists) handed up
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

// A picture whose pixel (x, y) is `color(x, y)` (ARGB).
inline TPicture MakePicture(int w, int h, const std::function<uint32_t(int, int)>& color) {
    TPicture p;
    p.Kind = TPicture::TKind::Png;
    p.Image.Width = p.Width = w;
    p.Image.Height = p.Height = h;
    p.Image.Format = platform::PictureFormat::A8R8G8B8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Image.Argb.push_back(color(x, y));
    return p;
}
