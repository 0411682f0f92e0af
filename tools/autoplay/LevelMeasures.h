#pragma once
#include "game/world/LevelFile.h"

// What makes a level hard, measured from the level itself (its tiles,
// treasure and fish rounds), to go with what the bot met when it played.
struct TLevelMeasures {
    int FishCount = 0;
    double FastestFish = 0;  // pixels a tick
    double FishLoad = 0;  // sum over fish of speed x size (a small fish 1, a big one 3)
    double TreasureNearFish = 0;  // 0..1: how close fish rounds pass the treasure, averaged
    double Cramped = 0;  // 0..1: share of the play area the diver cannot swim in
};

// `openShare`: the share of the diver's places that are open water (SwimLattice::OpenShare).
TLevelMeasures MeasureLevel(const TLevelData& level, double openShare);

struct TDifficultyParts {
    TLevelMeasures Level;
    long Ticks = 0;  // the bot's ticks to complete
    int Bites = 0;  // bites the bot took
};

// The difficulty index: 2 x fish load + 4 x treasure near fish + 4 x cramped
// + ticks / 1000 + bites / 2. docs/levels.md explains the weights.
double DifficultyIndex(const TDifficultyParts& parts);
