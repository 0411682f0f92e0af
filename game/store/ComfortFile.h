#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/Profiles.h"

// Comfort options, kept in Comfort.cfg beside Config.cfg (text, one setting a line):
//     speed = 80          game speed in percent: 60, 80 or 100
//     music = 70          music volume in percent, 0..100
//     effects = 100       sound effects volume in percent, 0..100
//     flashes = fewer     "fewer": a bitten diver stays in sight, tinted, instead of blinking
//     slow = 3, 60, 560, Ann   a place of the score table won at a slower speed
//                              (place 1..10, speed, the entry's score and name, in Windows-1251;
//                              "%", ",", control characters and blanks at the ends as "%2C" and so on)
inline constexpr const char* kComfortFileName = "Comfort.cfg";
inline constexpr int kGameSpeeds[] = {60, 80, 100};

struct TComfort {
    int SpeedPercent = 100;
    int MusicVolume = 100;
    int EffectsVolume = 100;
    bool FewerFlashes = false;
    // For each place of the score table, the speed it was won at (100: full speed).
    std::array<int, kHiScoreCount> TableSpeeds = FullSpeedTable();
    bool operator==(const TComfort&) const = default;

    static std::array<int, kHiScoreCount> FullSpeedTable() {
        std::array<int, kHiScoreCount> speeds{};
        speeds.fill(100);
        return speeds;
    }
};

// Reads the file's text; unreadable lines keep their defaults. A table mark
// counts only while its place still holds the same name and score in `table`,
// so that a Config.cfg changed behind the game's back never marks another entry.
TComfort ParseComfort(std::string_view text, const THiScoreTable& table);
std::string FormatComfort(const TComfort& comfort, const THiScoreTable& table);

// The nearest allowed game speed at or below `percent` (60 at the least).
int AllowedSpeed(int percent);
