/*
 * Rasterises the seen tiles into a pixel grid once and keeps a summed-area table of it, so Touches
 * finds any solid pixel in a box with four lookups. A bucket index of tile numbers lets TilesNear
 * return the actual tiles that overlap a box. TBox::GapTo measures the distance between boxes.
 */
#include "tools/autoplay/SolidMap.h"

#include <algorithm>
#include <cmath>

// Each axis gap is zero when the boxes overlap on that axis. For example, a gap of 3 across and 4
// down gives 5.
double TBox::GapTo(const TBox& o) const {
    const double dx = std::max({0.0, o.Left - Right, Left - o.Right});
    const double dy = std::max({0.0, o.Top - Bottom, Top - o.Bottom});
    return std::hypot(dx, dy);
}

namespace {

// Flooring the start and ceiling the end make a partly covered pixel count as wholly solid. The
// result is then clamped to 0..most.
int PixelFloor(double v, int most) { return std::clamp(static_cast<int>(std::floor(v)), 0, most); }
int PixelCeil(double v, int most) { return std::clamp(static_cast<int>(std::ceil(v)), 0, most); }

}  // namespace

SolidMap::SolidMap(std::vector<TSeenTile> tiles)
    : tiles_(std::move(tiles)), buckets_(static_cast<size_t>(kBucketColumns) * kBucketRows),
      sums_(static_cast<size_t>(kWidth + 1) * (kHeight + 1), 0) {
    std::vector<uint8_t> solid(static_cast<size_t>(kWidth) * kHeight, 0);
    for (size_t k = 0; k < tiles_.size(); ++k) {
        const TTileBox& t = tiles_[k].Box;
        // For example, a tile at X 10.5 with width 20 marks pixels 10 through 30, since right =
        // ceil(30.5) = 31 is exclusive.
        const int left = PixelFloor(t.X, kWidth), right = PixelCeil(t.X + t.Width, kWidth);
        const int top = PixelFloor(t.Y, kHeight), bottom = PixelCeil(t.Y + t.Height, kHeight);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) solid[static_cast<size_t>(y) * kWidth + x] = 1;
        // A tile that clamps to an empty span is listed in no bucket.
        if (left >= right || top >= bottom) continue;
        // The tile is added to every bucket its pixel span covers. (bottom - 1) / kBucket is the
        // bucket holding the span's last pixel.
        for (int by = top / kBucket; by <= (bottom - 1) / kBucket; ++by)
            for (int bx = left / kBucket; bx <= (right - 1) / kBucket; ++bx)
                buckets_[static_cast<size_t>(by) * kBucketColumns + bx].push_back(static_cast<int>(k));
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            sums_[static_cast<size_t>(y + 1) * (kWidth + 1) + x + 1] =
                solid[static_cast<size_t>(y) * kWidth + x] + sums_[static_cast<size_t>(y) * (kWidth + 1) + x + 1] +
                sums_[static_cast<size_t>(y + 1) * (kWidth + 1) + x] - sums_[static_cast<size_t>(y) * (kWidth + 1) + x];
}

int SolidMap::CountIn(int left, int top, int right, int bottom) const {
    // The rectangle is half-open, [left, right) by [top, bottom). After clamping, an empty
    // rectangle counts 0.
    left = std::clamp(left, 0, kWidth);
    right = std::clamp(right, 0, kWidth);
    top = std::clamp(top, 0, kHeight);
    bottom = std::clamp(bottom, 0, kHeight);
    if (left >= right || top >= bottom) return 0;
    const auto at = [this](int x, int y) { return sums_[static_cast<size_t>(y) * (kWidth + 1) + x]; };
    return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
}

bool SolidMap::Touches(const TBox& box) const {
    // Flooring and ceiling widen the box to whole pixels, so grazing part of a solid pixel counts
    // as touching.
    return CountIn(static_cast<int>(std::floor(box.Left)), static_cast<int>(std::floor(box.Top)),
                   static_cast<int>(std::ceil(box.Right)), static_cast<int>(std::ceil(box.Bottom))) > 0;
}

void SolidMap::TilesNear(const TBox& box, std::vector<const TSeenTile*>& found) const {
    found.clear();
    // The summed table rejects boxes with no solid pixel before any bucket is searched.
    if (!Touches(box)) return;
    // Clamping to the last pixel keeps bucket indices in range.
    const int left = PixelFloor(box.Left, kWidth - 1) / kBucket, right = PixelFloor(box.Right, kWidth - 1) / kBucket;
    const int top = PixelFloor(box.Top, kHeight - 1) / kBucket, bottom = PixelFloor(box.Bottom, kHeight - 1) / kBucket;
    std::vector<int> indices;
    for (int by = top; by <= bottom; ++by)
        for (int bx = left; bx <= right; ++bx)
            for (int k : buckets_[static_cast<size_t>(by) * kBucketColumns + bx]) {
                const TTileBox& t = tiles_[static_cast<size_t>(k)].Box;
                if (TBox{t.X, t.Y, t.X + t.Width, t.Y + t.Height}.Overlaps(box)) indices.push_back(k);
            }
    // A tile spanning several buckets would be found more than once. Sorting and unique leave each
    // tile once, in tile order.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int k : indices) found.push_back(&tiles_[static_cast<size_t>(k)]);
}
