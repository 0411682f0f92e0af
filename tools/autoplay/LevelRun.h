#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/autoplay/LevelMeasures.h"

// Ticks of play after which the bot gives up on a level: two minutes of game time.
inline constexpr long kMostTicksPerLevel = 15000;

// What the bot measured on one level.
struct TLevelResult {
    int Level = 0;
    bool Completed = false;
    std::string Failure;  // why not, when not completed
    long Ticks = 0;  // ticks of play until the last treasure (or until it gave up)
    int Bites = 0;  // bites that took the heart or a life
    int LivesLost = 0;
    double ClosestApproach = 0;  // least gap in pixels between the diver's and a fish's outline, bitable diver
    int TreasureTotal = 0;
    std::vector<std::pair<int, int>> TreasureOrder;  // cells (column, row) in the order collected
    long PlannedTicks = 0;  // length of the planned route without fish; -1 when a leg of it has no way found
    TLevelMeasures Measures;
    double Index = 0;  // the difficulty index (LevelMeasures.h)
};

class PlaySession;

// Plays one level through the game: starts it, looks at the world each tick,
// and holds the arrow keys it chooses until every treasure is taken, the game
// is over, or `mostTicks` ticks have passed.
TLevelResult PlayLevel(PlaySession& session, int level, long mostTicks = kMostTicksPerLevel);
// The same for a level already in play (the session's play ticks counted from its start).
TLevelResult PlayStartedLevel(PlaySession& session, int level, long mostTicks = kMostTicksPerLevel);
