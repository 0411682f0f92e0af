#include <algorithm>
#include <cstdint>

#include "game/world/Scenery.h"
#include "game/world/Treasure.h"
#include "game/world/World.h"

namespace {

// origin + index * size in 32-bit arithmetic that wraps round like the file's
// numbers, so no cell size read from a file can overflow.
int32_t CellOrigin(int origin, int index, int32_t size) {
    const uint32_t offset = static_cast<uint32_t>(index) * static_cast<uint32_t>(size);
    return static_cast<int32_t>(static_cast<uint32_t>(origin) + offset);
}

// Calls `place(code, x, y)` for every cell of one layer, row by row, left to right.
template <class Place>
void ForEachCell(const TLevelImage& image, int layer, int x0, int y0, Place place) {
    const int maxCol = std::min(image.MaxCol(), kMaxGridIndex);
    const int maxRow = std::min(image.MaxRow(), kMaxGridIndex);
    for (int r = 0; r <= maxRow; ++r)
        for (int c = 0; c <= maxCol; ++c)
            place(image.Cell(layer, c, r), static_cast<float>(CellOrigin(x0, c, image.CellWidth())),
                  static_cast<float>(CellOrigin(y0, r, image.CellHeight())));
}

}  // namespace

void TWorld::BuildWorld(int x0, int y0) {
    TZorvaSprite* engine = &Sprites;
    const TLevelImage& image = LevelData.LevelImage;
    MakeSprite<TBackground>(engine, *this);

    ForEachCell(image, kLayerSolid, x0, y0, [&](int32_t code, float x, float y) {
        if (code >= 1 && code <= 3) MakeSprite<TMGround>(engine, *this, x, y, code);
        else if (code >= 10 && code <= 15) MakeSprite<TMBlock>(engine, *this, x, y, code - 10);
        else if (code == 100 || code == 101) MakeSprite<TPriz>(engine, *this, code - 100, x, y);
    });

    ForEachCell(image, kLayerDecor, x0, y0, [&](int32_t code, float x, float y) {
        if (code >= 20 && code <= 24) MakeSprite<TMPaint>(engine, *this, x, y, code - 20);
    });

    TreasureTotal = 0;
    TreasureTaken = 0;
    ForEachCell(image, kLayerTreasure, x0, y0, [&](int32_t code, float x, float y) {
        // Every treasure code counts, even one that makes no sprite.
        if (code > 0) ++TreasureTotal;
        if (code >= 40 && code <= 43) MakeSprite<TMBonus>(engine, *this, 0, x, y);
        else if (code == 44) MakeSprite<TMBonus>(engine, *this, 1, x, y);
        else if (code == 45 || code == 46) MakeSprite<TMBonus>(engine, *this, 2, x, y);
    });
}
