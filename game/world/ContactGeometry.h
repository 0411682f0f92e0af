#pragma once
#include <array>

// Contact between the diver and the world is tested on four-corner outlines,
// not on rectangles or pixels. Corners go round in the same sense as a tile:
// top-left, bottom-left, bottom-right, top-right.

struct TContactPoint {
    double X = 0;
    double Y = 0;
    constexpr bool operator==(const TContactPoint&) const = default;
};

using TContactQuad = std::array<TContactPoint, 4>;

// The outline of a tile, treasure or prize of the given size at (x, y).
constexpr TContactQuad TileQuad(double x, double y, double width, double height) {
    return {TContactPoint{x, y}, TContactPoint{x, y + height}, TContactPoint{x + width, y + height},
            TContactPoint{x + width, y}};
}

// The smallest upright rectangle round an outline.
struct TContactBounds {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

constexpr TContactBounds QuadBounds(const TContactQuad& quad) {
    TContactBounds b{quad[0].X, quad[0].Y, quad[0].X, quad[0].Y};
    for (const TContactPoint& c : quad) {
        if (c.X < b.Left) b.Left = c.X;
        if (c.X > b.Right) b.Right = c.X;
        if (c.Y < b.Top) b.Top = c.Y;
        if (c.Y > b.Bottom) b.Bottom = c.Y;
    }
    return b;
}

// True when `p` lies inside the outline a-b-c-d: the angles that the four
// sides subtend at `p` add up to at least 355 degrees. A point on an edge is
// inside; a point on a corner, or a sum that rounding makes incomputable, is not.
bool QuadContains(TContactPoint p, TContactPoint a, TContactPoint b, TContactPoint c, TContactPoint d);

// True when a corner of either outline lies inside the other. Outlines that
// cross without a corner inside the other (a plus sign) do not touch.
bool QuadsTouch(const TContactQuad& q1, const TContactQuad& q2);
