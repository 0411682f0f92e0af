#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/world/TilePushOut.h"

// Axis-aligned box in screen pixels: [Left, Right) x [Top, Bottom).
struct TBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;

    TBox Moved(double dx, double dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TBox Grown(double by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
    bool Overlaps(const TBox& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
    // The straight-line gap between two boxes; 0 when they overlap or touch.
    double GapTo(const TBox& o) const;
};

// A ground or brick tile as seen on the screen.
struct TSeenTile {
    TTileBox Box;
    bool Brick = false;  // bricks push the diver differently from ground
};

// The ground and brick tiles of a level, in the order the game moves them
// (each pushes the diver in turn), with sums over the pixels they cover that
// answer "does this box meet a tile?" in constant time.
class SolidMap {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit SolidMap(std::vector<TSeenTile> tiles);

    // Whether any pixel of the box lies on a solid tile (pixels off the screen are open).
    bool Touches(const TBox& box) const;
    // The tiles whose box overlaps `box`, in the game's order.
    void TilesNear(const TBox& box, std::vector<const TSeenTile*>& found) const;

private:
    int CountIn(int left, int top, int right, int bottom) const;

    static constexpr int kBucket = 50;  // pixels per side of a bucket of tiles
    static constexpr int kBucketColumns = kWidth / kBucket;
    static constexpr int kBucketRows = kHeight / kBucket;

    std::vector<TSeenTile> tiles_;
    std::vector<std::vector<int>> buckets_;  // per bucket: the tiles (indices) overlapping it, ascending
    std::vector<int32_t> sums_;  // (kWidth + 1) x (kHeight + 1) running totals
};
