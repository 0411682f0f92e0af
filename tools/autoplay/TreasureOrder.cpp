/*
 * Orders treasure visits to keep total travel ticks low. First a greedy pass repeatedly takes the
 * untaken treasure that is cheapest to reach from where the route stands. Then a 2-opt pass tries
 * reversing every stretch of that order and keeps any reversal that RouteTicks scores shorter,
 * repeating full sweeps until one finds no gain.
 */
#include "tools/autoplay/TreasureOrder.h"

#include <algorithm>

long RouteTicks(const std::vector<int>& order, const std::vector<int>& fromStart,
                const std::vector<std::vector<int>>& between) {
    // An empty order costs nothing; otherwise the first leg comes from fromStart and each later
    // leg from between.
    if (order.empty()) return 0;
    long total = fromStart[static_cast<size_t>(order[0])];
    for (size_t k = 1; k < order.size(); ++k)
        total += between[static_cast<size_t>(order[k - 1])][static_cast<size_t>(order[k])];
    return total;
}

std::vector<int> PlanTreasureOrder(const std::vector<int>& fromStart, const std::vector<std::vector<int>>& between) {
    const size_t n = fromStart.size();
    std::vector<int> order;
    std::vector<bool> taken(n, false);
    for (size_t step = 0; step < n; ++step) {
        int best = -1;
        long bestTicks = 0;
        for (size_t k = 0; k < n; ++k) {
            if (taken[k]) continue;
            const long ticks = order.empty() ? fromStart[k] : between[static_cast<size_t>(order.back())][k];
            // Strict less-than keeps the lowest index among equal steps.
            if (best < 0 || ticks < bestTicks) {
                best = static_cast<int>(k);
                bestTicks = ticks;
            }
        }
        taken[static_cast<size_t>(best)] = true;
        order.push_back(best);
    }
    bool improved = true;
    long length = RouteTicks(order, fromStart, between);
    while (improved) {
        improved = false;
        for (size_t a = 0; a + 1 < n; ++a)
            for (size_t b = a + 1; b < n; ++b) {
                std::vector<int> tried = order;
                // Reverses positions a..b inclusive: order 0,1,2,3 with a=1, b=2 becomes 0,2,1,3,
                // which changes the legs into, out of and inside that stretch.
                std::reverse(tried.begin() + static_cast<long>(a), tried.begin() + static_cast<long>(b) + 1);
                const long ticks = RouteTicks(tried, fromStart, between);
                if (ticks < length) {
                    order = std::move(tried);
                    length = ticks;
                    improved = true;
                }
            }
    }
    return order;
}
