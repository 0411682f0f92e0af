#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the server reads of a run before any replay: the game version that
// played it (its "run game" line) and the end it claims ("run end TICK score
// N level N"). The rest is the verifier's to judge.
struct TRunSummary {
    std::string Game;
    std::optional<int64_t> EndTick;
    std::optional<long> EndScore;
    std::optional<int> EndLevel;
};

// The summary, or none (with `error` saying why) for text that is no run:
// no "run game" line with a quoted version of 1 to 32 printable characters.
std::optional<TRunSummary> ReadRunSummary(std::string_view run, std::string& error);

// Playing time of a run of `ticks` ticks (120 a second) as "m:ss" or "h:mm:ss".
std::string RunLengthText(int64_t ticks);
