#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ZorvaScreen.h"

// Rounds halves away from zero; gives sprite pixel positions. A value less
// than 0.00005 below a half already counts as the half: the shifted value is
// first rounded to four decimals (halves to even), then truncated. A runaway
// position (a fish flung by a huge speed from a level file) stops at a billion
// pixels either way, so that adding a sprite's size cannot overflow; not a
// number gives 0.
inline int RoundHalfAway(double value) {
    constexpr double kFarthest = 1e9;
    const double shifted = value < 0 ? value - 0.5 : value + 0.5;
    const double rounded = std::trunc(std::nearbyint(shifted * 10000.0) / 10000.0);
    if (std::isnan(rounded)) return 0;
    return static_cast<int>(std::clamp(rounded, -kFarthest, kFarthest));
}

// The engine's only primitive: one textured quad with a colour per corner,
// mirrored, flipped, scaled and rotated, drawn through the screen.
// Corners: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
class TZorvaRenderer {
public:
    TZorvaRenderer();

    void SetScreen(TZorvaScreen* screen) { Screen = screen; }
    TZorvaScreen* GetScreen() const { return Screen; }
    // Back to a plain white 100 x 100 quad; only while the screen has a device.
    void Reset();
    // Corners 1 and 2 move half a pixel right, corners 2 and 3 half a pixel down.
    void SetPositions(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
    void SetColors(TARGB c0, TARGB c1, TARGB c2, TARGB c3);
    // Stores the base coordinates and hands them to the corners through the flip rule.
    void SetTexCoords(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3);
    void SetFlipVertical(bool value);
    // Takes effect at the next SetTexCoords.
    void SetMirror(bool value) { Mirror = value; }
    void SetTexture(platform::DeviceTexture* texture);
    void Rotate(float centerX, float centerY, float angle);
    void Transform(float centerX, float centerY, float angle, float scaleX, float scaleY);
    void Draw();

    bool FlipVertical = false;
    bool Mirror = false;
    std::array<TScreenVertex, 4> Vertices;

private:
    void ApplyTexCoords();

    std::array<float, 8> BaseTexCoords{};
    TZorvaScreen* Screen = nullptr;
};
