#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptToken;

// A run is the input script of one game, from the first level of a new game to
// game over or the end of the last level. Its "run" lines say what the script
// alone cannot: the game that played it, the player, how the game started and
// where it ended.
//
//   run game "0.1"
//   run player "Ann"
//   run start level 1 lives 3 heart yes groups 1 [speed 80]
//   seed 123456
//   0 mouse move 400 300
//   ...
//   run end 5400 score 150 level 1
//
// The seed is the game's random seed at the start of the game, ticks count
// from there, and "groups" is the player's open level groups (1..10). A game
// played slower than full speed says how slow (60 or 80 percent); a replay
// plays it at that speed.
struct TRunStart {
    int Level = 1;
    int Lives = 3;
    bool Heart = true;
    int Groups = 1;
    int Speed = 100;
    bool operator==(const TRunStart&) const = default;
};

struct TRunEnd {
    int64_t Tick = 0;  // the tick the score panel came up in
    long Score = 0;
    int Level = 1;
    bool operator==(const TRunEnd&) const = default;
};

struct TRunHeader {
    std::string Game;  // the game's version
    std::string Player;  // UTF-8
    TRunStart Start;
    std::optional<TRunEnd> End;
    bool operator==(const TRunHeader&) const = default;
};

// The longest game version and player name a run holds.
inline constexpr size_t kMaxRunGameLength = 32;
inline constexpr size_t kMaxRunPlayerLength = 64;

// The lines above the seed ("run game", "run player", "run start"), each with its newline.
std::string FormatRunHeaderLines(const TRunHeader& header);
// "run end 5400 score 150 level 1" with its newline.
std::string FormatRunEndLine(const TRunEnd& end);

// What the "run" lines of a script gave so far.
struct TRunLines {
    std::optional<std::string> Game;
    std::optional<std::string> Player;
    std::optional<TRunStart> Start;
    std::optional<TRunEnd> End;
    int FirstLine = 0;  // the first "run" line, 0 when there is none
};

// Reads one "run ..." line (its tokens, "run" first) into `lines`. Throws
// ScriptError for a fault: an unknown kind, a bad value, a kind given twice,
// a start that is not a new game's (3 lives and the heart, the first level of
// an open group).
void ParseRunLine(const std::vector<ScriptToken>& tokens, int line, TRunLines& lines);

// The header once every line is read: none without "run" lines; throws
// ScriptError when game, player or start is missing.
std::optional<TRunHeader> FinishRunLines(const TRunLines& lines);
