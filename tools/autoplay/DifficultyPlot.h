#pragma once
#include <filesystem>
#include <vector>

#include "tools/autoplay/LevelRun.h"

// A PNG of the difficulty index per level: one bar a level, coloured by its
// group of three, with each group's mean drawn across its bars. Levels the
// bot did not complete are hatched. False when the file cannot be written.
bool WriteDifficultyPlot(const std::vector<TLevelResult>& results, const std::filesystem::path& png);
