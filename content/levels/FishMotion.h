#pragma once
#include <vector>

#include "game/world/ContactGeometry.h"
#include "game/world/LevelFile.h"

// How a fish of the level file swims, for checks and previews: the same
// path-following rule the game uses, without the sprite.

struct TFishSize {
    int Width = 0;
    int Height = 0;
};

// The frame size of the picture "fish<kind>" that the art is drawn to;
// the contact outlines of the fish kinds fit inside it.
TFishSize FishPictureSize(int kind);

struct TFishPosition {
    double X = 0;  // top-left of the picture
    double Y = 0;
    bool Mirrored = false;  // swimming right; the pictures face left
};

// The fish's contact outline at `at`.
TContactQuad FishOutlineAt(int kind, const TFishPosition& at);

// Ticks enough to swim the whole path once and come back to its first point.
int FishLapTicks(const TFishRecord& fish);

// The fish's top-left at creation and after each of `ticks` ticks.
std::vector<TFishPosition> FishTrack(const TFishRecord& fish, int ticks);
