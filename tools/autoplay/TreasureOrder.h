#pragma once
#include <vector>

// The order to collect treasures in: `fromStart[k]` ticks from the start to
// treasure k, `between[a][b]` from treasure a to b. Nearest first, then
// improved by reversing stretches of the route while that shortens it.
std::vector<int> PlanTreasureOrder(const std::vector<int>& fromStart, const std::vector<std::vector<int>>& between);

// Ticks of the whole route in that order.
long RouteTicks(const std::vector<int>& order, const std::vector<int>& fromStart,
                const std::vector<std::vector<int>>& between);
