#pragma once
#include "game/world/LevelFile.h"

// What a level's treasure is worth in all: every crystal and coin the world
// lays out for it (the cells BuildWorld reads), each taken once. A game's
// score is at most the sum over the levels it can reach.
long LevelTreasurePoints(const TLevelImage& image);
