#include "support/PictureMatch.h"

#include <cstdlib>
#include <cstring>

#include "engine/SpritePicture.h"
#include "support/GameHarness.h"

namespace {

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace

PictureMatch MatchPicture(GameHarness& h, TSpritePicture* picture, int left, int top, int step, int tolerance) {
    PictureMatch match;
    TLockedPixels pixels;
    if (picture == nullptr || !picture->LockPixels(pixels)) return match;
    const bool wide = pixels.Format == TPixelFormat::A8R8G8B8 || pixels.Format == TPixelFormat::X8R8G8B8;
    int w = 0, hgt = 0;
    const std::vector<uint32_t> screen = h.BackBuffer(&w, &hgt);
    for (int y = 0; wide && y < pixels.Height; y += step) {
        for (int x = 0; x < pixels.Width; x += step) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= w || sy >= hgt) continue;
            uint32_t want = 0;
            std::memcpy(&want, pixels.Bits + static_cast<size_t>(y) * pixels.Pitch + static_cast<size_t>(x) * 4, 4);
            if (pixels.Format == TPixelFormat::A8R8G8B8 && (want >> 24) != 0xFF) continue;
            ++match.sampled;
            if (Near(screen[static_cast<size_t>(sy) * w + sx], want, tolerance)) ++match.matching;
        }
    }
    picture->UnlockPixels();
    return match;
}

std::vector<uint32_t> Region(GameHarness& h, int left, int top, int width, int height) {
    int w = 0, hgt = 0;
    const std::vector<uint32_t> screen = h.BackBuffer(&w, &hgt);
    std::vector<uint32_t> out;
    for (int y = top; y < top + height && y < hgt; ++y)
        for (int x = left; x < left + width && x < w; ++x) out.push_back(screen[static_cast<size_t>(y) * w + x] & 0xFFFFFF);
    return out;
}
