#pragma once
#include <string>

#include "content/levels/LevelSource.h"
#include "game/world/LevelFile.h"

// What the level loader must hold after reading the compiled file into a
// fresh (all zero) level: the header, the three layers and the fish table.
TLevelData IntendedLevel(const TLevelSource& level);

// The bytes of Data/data<N>.vdata for `level`. Every record carries the
// intended image at the place the loader copies it to, so however the
// records overlap, each cell ends up with its intended code.
std::string CompileLevel(const TLevelSource& level);
