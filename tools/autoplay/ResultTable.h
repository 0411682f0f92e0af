#pragma once
#include <string>
#include <vector>

#include "tools/autoplay/LevelRun.h"

// The bot's figures as a Markdown table, one row a level.
std::string ResultTable(const std::vector<TLevelResult>& results);
// "(3,9) (4,6) ...": cells in the order taken.
std::string TreasureOrderText(const std::vector<std::pair<int, int>>& order);
