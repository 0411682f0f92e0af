/*
 * Measures how closely the back buffer shows a sprite picture. MatchPart locks the picture's
 * pixels and samples every step-th pixel of a rectangle of it. It places each sample on the screen
 * relative to (left, top) and counts the opaque samples whose colour channels lie within
 * tolerance. MatchPicture and MatchTile only choose the rectangle, the whole picture or one tile.
 * Region copies raw screen pixels for exact comparisons.
 */
#include "support/PictureMatch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/SpritePicture.h"
#include "support/GameHarness.h"

namespace {

// Compares only the three low bytes. For example, 0x00102030 and 0xFF132030 differ by 3 in the
// byte at shift 16 and are near with tolerance 6.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

}  // namespace

namespace {

// Compares the part of `picture` that starts at (fromX, fromY) and is w x h large.
PictureMatch MatchPart(GameHarness& h, TSpritePicture* picture, int fromX, int fromY, int partW, int partH, int left,
                       int top, int step, int tolerance) {
    PictureMatch match;
    TLockedPixels pixels;
    // A null or unlockable picture gives zero samples, which Shown reports as false.
    if (picture == nullptr || !picture->LockPixels(pixels)) return match;
    // Other formats skip the loops entirely, giving zero samples, but the picture is still
    // unlocked.
    const bool wide = pixels.Format == TPixelFormat::A8R8G8B8 || pixels.Format == TPixelFormat::X8R8G8B8;
    // A negative part size means "to the picture's edge", and the part is clipped to the picture.
    const int partRight = partW < 0 ? pixels.Width : std::min(pixels.Width, fromX + partW);
    const int partBottom = partH < 0 ? pixels.Height : std::min(pixels.Height, fromY + partH);
    int w = 0, hgt = 0;
    const std::vector<uint32_t> screen = h.BackBuffer(&w, &hgt);
    for (int y = fromY; wide && y < partBottom; y += step) {
        for (int x = fromX; x < partRight; x += step) {
            const int sx = left + x - fromX, sy = top + y - fromY;
            // Samples falling off the screen are skipped, not counted as mismatches.
            if (sx < 0 || sy < 0 || sx >= w || sy >= hgt) continue;
            uint32_t want = 0;
            std::memcpy(&want, pixels.Bits + static_cast<size_t>(y) * pixels.Pitch + static_cast<size_t>(x) * 4, 4);
            // Pixels that are not fully opaque are left out in A8R8G8B8. In X8R8G8B8 every pixel
            // is sampled.
            if (pixels.Format == TPixelFormat::A8R8G8B8 && (want >> 24) != 0xFF) continue;
            ++match.sampled;
            if (Near(screen[static_cast<size_t>(sy) * w + sx], want, tolerance)) ++match.matching;
        }
    }
    picture->UnlockPixels();
    return match;
}

}  // namespace

PictureMatch MatchPicture(GameHarness& h, TSpritePicture* picture, int left, int top, int step, int tolerance) {
    return MatchPart(h, picture, 0, 0, -1, -1, left, top, step, tolerance);
}

PictureMatch MatchTile(GameHarness& h, TSpritePicture* picture, int pattern, int left, int top, int step,
                       int tolerance) {
    if (picture == nullptr || picture->GetTileWidth() <= 0 || picture->GetTileHeight() <= 0) return {};
    // Tiles run row by row. A 256-wide picture with 32-wide tiles has 8 columns, so pattern 10
    // starts at (64, tileH).
    const int columns = std::max(1, picture->GetPictureWidth() / picture->GetTileWidth());
    const int tileW = picture->GetTileWidth(), tileH = picture->GetTileHeight();
    return MatchPart(h, picture, (pattern % columns) * tileW, (pattern / columns) * tileH, tileW, tileH, left, top,
                     step, tolerance);
}

std::vector<uint32_t> Region(GameHarness& h, int left, int top, int width, int height) {
    int w = 0, hgt = 0;
    const std::vector<uint32_t> screen = h.BackBuffer(&w, &hgt);
    std::vector<uint32_t> out;
    // Clipped at the right and bottom edges, so `out` can be shorter than width * height; alpha is
    // masked off.
    for (int y = top; y < top + height && y < hgt; ++y)
        for (int x = left; x < left + width && x < w; ++x)
            out.push_back(screen[static_cast<size_t>(y) * w + x] & 0xFFFFFF);
    return out;
}
