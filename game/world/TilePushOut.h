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

// What a tile's push-out reads of the diver: its top-left, its contact
// outline (as last recomputed) and its vertical steering (+1 up, -1 down).
struct TDiverContact {
    float X = 0;
    float Y = 0;
    TContactQuad Quad{};
    int VertDir = 0;
};

// Where a diver's top-left ends up after a tile's push-out.
struct TDiverPlace {
    float X = 0;
    float Y = 0;
};

// Ground and brick tiles push a diver whose outline touches them one small
// step away from their centre each tick. Nothing happens when the step would
// take the diver outside its position limits.

// Ground: a whole pixel sideways when the tile's top edge lies between the
// diver's top and bottom corners; up or down by a whole pixel (half while the
// diver is not steering up or down).
TDiverPlace PushedOutOfGround(const TDiverContact& diver, const TTileBox& tile);
void PushOutOfGround(TPlayer& diver, const TTileBox& tile);

// Brick: a pixel sideways when the diver is clearly beside it; up or down only
// near the sea bed and when the diver overlaps the brick's width.
TDiverPlace PushedOutOfBrick(const TDiverContact& diver, const TTileBox& tile);
void PushOutOfBrick(TPlayer& diver, const TTileBox& tile);
