#include "tools/autoplay/SolidMap.h"

#include <algorithm>
#include <cmath>

double TBox::GapTo(const TBox& o) const {
    const double dx = std::max({0.0, o.Left - Right, Left - o.Right});
    const double dy = std::max({0.0, o.Top - Bottom, Top - o.Bottom});
    return std::hypot(dx, dy);
}

bool IsSolidTileCode(int32_t code) { return (code >= 1 && code <= 3) || (code >= 10 && code <= 15); }

SolidMap::SolidMap(const TLevelImage& image) : sums_(static_cast<size_t>(kWidth + 1) * (kHeight + 1), 0) {
    std::vector<uint8_t> solid(static_cast<size_t>(kWidth) * kHeight, 0);
    const int columns = std::clamp(image.MaxCol() + 1, 0, kGridSide);
    const int rows = std::clamp(image.MaxRow() + 1, 0, kGridSide);
    const int w = image.CellWidth(), h = image.CellHeight();
    if (w > 0 && h > 0 && w <= kWidth && h <= kHeight) {
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                if (!IsSolidTileCode(image.Cell(kLayerSolid, c, r))) continue;
                for (int y = std::max(0, r * h); y < std::min(kHeight, (r + 1) * h); ++y)
                    for (int x = std::max(0, c * w); x < std::min(kWidth, (c + 1) * w); ++x)
                        solid[static_cast<size_t>(y) * kWidth + x] = 1;
            }
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            sums_[static_cast<size_t>(y + 1) * (kWidth + 1) + x + 1] =
                solid[static_cast<size_t>(y) * kWidth + x] + sums_[static_cast<size_t>(y) * (kWidth + 1) + x + 1] +
                sums_[static_cast<size_t>(y + 1) * (kWidth + 1) + x] - sums_[static_cast<size_t>(y) * (kWidth + 1) + x];
}

int SolidMap::CountIn(int left, int top, int right, int bottom) const {
    left = std::clamp(left, 0, kWidth);
    right = std::clamp(right, 0, kWidth);
    top = std::clamp(top, 0, kHeight);
    bottom = std::clamp(bottom, 0, kHeight);
    if (left >= right || top >= bottom) return 0;
    const auto at = [this](int x, int y) { return sums_[static_cast<size_t>(y) * (kWidth + 1) + x]; };
    return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
}

bool SolidMap::Touches(const TBox& box) const {
    return CountIn(static_cast<int>(std::floor(box.Left)), static_cast<int>(std::floor(box.Top)),
                   static_cast<int>(std::ceil(box.Right)), static_cast<int>(std::ceil(box.Bottom))) > 0;
}
