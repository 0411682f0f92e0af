#pragma once
#include <cmath>
#include <cstdint>

// Small value types shared by the Zorva components.

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    // Empty when it has no area; rectangles that only share an edge intersect in an empty one.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect IntersectRects(const TRect& a, const TRect& b) {
    return TRect{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
                 a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}

struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// 32-bit ARGB: alpha in bits 24..31, then red, green, blue.
using TARGB = uint32_t;

// A x 2^24 + R x 2^16 + G x 2^8 + B, each taken as a byte.
constexpr TARGB MakeARGB(int r, int g, int b, int a) {
    return (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

// Rounds to nearest with halves to even.
inline int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }
