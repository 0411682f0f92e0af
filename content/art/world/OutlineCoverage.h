#pragma once
// How well a picture's body matches a contact outline: what the player sees
// should be what touches.
#include <cstdint>

#include "game/world/ContactGeometry.h"

// One frame of a picture: premultiplied ARGB32 pixels, as cairo keeps them.
struct TFramePixels {
    const uint8_t* Bits = nullptr;
    int Stride = 0;  // bytes from one row to the next
    int Width = 0;
    int Height = 0;
};

struct TOutlineCoverage {
    double Covered = 0;  // share of the outline's pixels that are opaque
    double Outside = 0;  // share of the opaque pixels that lie outside the outline
};

// Pixels count as opaque from this alpha on.
inline constexpr int kOpaqueAlpha = 128;

// Compares the frame (drawn `mirrored` when the outline belongs to the
// mirrored picture) with `outline`, relative to the frame's top-left. A pixel
// belongs to the outline when its centre passes the game's contact test.
TOutlineCoverage MeasureOutlineCoverage(const TFramePixels& frame, const TContactQuad& outline, bool mirrored);
