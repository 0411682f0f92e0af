#pragma once
#include <cstdint>
#include <vector>

#include "game/world/LevelFile.h"

// Axis-aligned box in screen pixels: [Left, Right) x [Top, Bottom).
struct TBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;

    TBox Moved(double dx, double dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TBox Grown(double by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
    bool Overlaps(const TBox& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
    // The straight-line gap between two boxes; 0 when they overlap or touch.
    double GapTo(const TBox& o) const;
};

// Which screen pixels the ground and brick tiles of a level cover, with sums
// that answer "does this box meet a tile?" in constant time.
class SolidMap {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit SolidMap(const TLevelImage& image);

    // Whether any pixel of the box lies on a solid tile (pixels off the screen are open).
    bool Touches(const TBox& box) const;

private:
    int CountIn(int left, int top, int right, int bottom) const;

    std::vector<int32_t> sums_;  // (kWidth + 1) x (kHeight + 1) running totals
};

bool IsSolidTileCode(int32_t code);
