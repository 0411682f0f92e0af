#pragma once
#include <string>
#include <vector>

#include "tools/autoplay/LevelRun.h"

class PlaySession;

// One game played from the first level of a level group on, as a player plays
// it: through the introductions and the level ends, lives carried from level
// to level, until game over or the end of the last level. The game keeps its
// run as any game does.
struct TWholeGame {
    std::vector<TLevelResult> Levels;
    std::string Run;  // the game's run; empty when the game did not end
    std::string Failure;  // why it did not
    long Score = 0;
};

TWholeGame PlayWholeGame(PlaySession& session, int firstLevel);
