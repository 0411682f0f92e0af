#include "game/world/LevelPoints.h"

#include <algorithm>

#include "game/world/Treasure.h"

namespace {

// The treasure kind a cell code lays out, as BuildWorld reads the treasure layer; -1 for none.
int TreasureKind(int32_t code) {
    if (code >= 40 && code <= 43) return 0;
    if (code == 44) return 1;
    if (code == 45 || code == 46) return 2;
    return -1;
}

}  // namespace

long LevelTreasurePoints(const TLevelImage& image) {
    long points = 0;
    const int maxCol = std::min(image.MaxCol(), kMaxGridIndex);
    const int maxRow = std::min(image.MaxRow(), kMaxGridIndex);
    for (int r = 0; r <= maxRow; ++r)
        for (int c = 0; c <= maxCol; ++c)
            if (const int kind = TreasureKind(image.Cell(kLayerTreasure, c, r)); kind >= 0)
                points += TMBonus::Value(kind);
    return points;
}
