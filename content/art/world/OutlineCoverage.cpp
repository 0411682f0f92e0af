/*
 * Compares one frame with a contact quad by visiting every pixel. It tests whether the pixel's
 * centre lies in the quad and whether its alpha reaches kOpaqueAlpha. From these counts it forms
 * two shares. Mirroring reads columns right to left instead of copying the frame.
 */
#include "content/art/world/OutlineCoverage.h"

#include <cstring>

namespace {

bool Opaque(const TFramePixels& frame, int x, int y) {
    const uint8_t* pixel = frame.Bits + static_cast<long>(y) * frame.Stride + static_cast<long>(x) * 4;
    uint32_t argb = 0;  // native byte order, as cairo stores it
    std::memcpy(&argb, pixel, sizeof argb);
    // Alpha is the top byte of the native 32-bit word.
    return static_cast<int>(argb >> 24) >= kOpaqueAlpha;
}

}  // namespace

TOutlineCoverage MeasureOutlineCoverage(const TFramePixels& frame, const TContactQuad& outline, bool mirrored) {
    long inside = 0, insideOpaque = 0, opaque = 0;
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const bool isOpaque = Opaque(frame, mirrored ? frame.Width - 1 - x : x, y);
            const TContactPoint centre{x + 0.5, y + 0.5};
            const bool isInside = QuadContains(centre, outline[0], outline[1], outline[2], outline[3]);
            inside += isInside;
            insideOpaque += isInside && isOpaque;
            opaque += isOpaque;
        }
    }
    TOutlineCoverage result;
    // An empty outline, or a frame with no opaque pixels, gives 0 instead of dividing by zero. For
    // example, 200 pixels inside with 150 of them opaque gives Covered 0.75.
    result.Covered = inside > 0 ? static_cast<double>(insideOpaque) / static_cast<double>(inside) : 0;
    result.Outside = opaque > 0 ? static_cast<double>(opaque - insideOpaque) / static_cast<double>(opaque) : 0;
    return result;
}
