#pragma once
#include <array>
#include <string>

// A player profile.
struct TGamePlayer {
    std::string Name;  // Windows-1251
    int LevelReached = 1;  // highest unlocked level group, 1..10
    bool operator==(const TGamePlayer&) const = default;
};

// One line of the local score table; all three are strings.
struct THiScoreEntry {
    std::string Rank;
    std::string Name;
    std::string ScoreText;
    bool operator==(const THiScoreEntry&) const = default;
};

inline constexpr int kMaxPlayers = 10;
inline constexpr int kHiScoreCount = 10;

using THiScoreTable = std::array<THiScoreEntry, kHiScoreCount>;
using TPlayerTable = std::array<TGamePlayer, kMaxPlayers>;

// Ranks "1" to "10", names "Anonymous", scores "1000" down to "100".
inline THiScoreTable DefaultHiScores() {
    THiScoreTable table;
    for (int i = 0; i < kHiScoreCount; ++i) {
        table[i] = THiScoreEntry{std::to_string(i + 1), "Anonymous", std::to_string(1000 - 100 * i)};
    }
    return table;
}
