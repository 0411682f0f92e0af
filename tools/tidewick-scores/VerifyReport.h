#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The fields of a `tidewick --verify` report the server decides by. The
// report comes from a replay of a stranger's run: it is read as outside text.
struct TVerifyReport {
    std::string Verdict;  // "complete", "incomplete" or "malformed"
    std::string Reason;
    std::optional<long> Score;
    std::optional<int> Level;
    std::optional<int64_t> Ticks;
    int Speed = 100;  // the game speed in percent the run was played at
    std::string Player;  // UTF-8
};

// None when the text is not one JSON object with a "verdict" string.
std::optional<TVerifyReport> ParseVerifyReport(std::string_view json);
