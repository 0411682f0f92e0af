#pragma once
// Walking one layer of a level's grid, for the code that draws or counts a
// level's cells outside the game (the art's level scenes, the level preview).
#include <algorithm>
#include <cstdint>

#include "game/world/LevelFile.h"

// Calls `visit(code, col, row, x, y)` for every cell of `layer` that holds a
// code other than 0, row by row, over the columns and rows the level uses
// (MaxCol and MaxRow, kept within the grid); x and y are the cell's top-left
// corner in pixels from the grid's.
template <typename Visit>
void ForEachCell(const TLevelImage& image, int layer, Visit visit) {
    const int columns = std::clamp(image.MaxCol() + 1, 0, kGridSide);
    const int rows = std::clamp(image.MaxRow() + 1, 0, kGridSide);
    const double w = image.CellWidth(), h = image.CellHeight();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const int32_t code = image.Cell(layer, col, row);
            if (code != 0) visit(code, col, row, col * w, row * h);
        }
}
