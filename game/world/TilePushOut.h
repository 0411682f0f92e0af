#pragma once
#include "game/world/ContactGeometry.h"

class TPlayer;

// A solid tile's place and size in screen pixels.
struct TTileBox {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

// Ground and brick tiles push a diver whose outline touches them one small
// step away from their centre each tick. Nothing happens when the step would
// take the diver outside its position limits.

// Ground: a whole pixel sideways when the tile's top edge lies between the
// diver's top and bottom corners; up or down by a whole pixel (half while the
// diver is not steering up or down).
void PushOutOfGround(TPlayer& diver, const TTileBox& tile);

// Brick: a pixel sideways when the diver is clearly beside it; up or down only
// near the sea bed and when the diver overlaps the brick's width.
void PushOutOfBrick(TPlayer& diver, const TTileBox& tile);
