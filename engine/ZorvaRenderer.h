#pragma once
#include <cmath>

// Rounds halves away from zero (2.5 -> 3, -2.5 -> -3); gives sprite pixel positions.
inline int RoundHalfAway(double value) {
    return static_cast<int>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}
