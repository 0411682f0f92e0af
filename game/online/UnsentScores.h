#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Scores that could not reach the score server yet, kept in a file of their
// own beside the settings file until they are stored (or refused for good):
//
//   tidewick unsent scores 1
//   score IDENTITY SCORE NAME NOTE RUN-BYTES
//   <the run, RUN-BYTES bytes>
//
// NAME and NOTE are the Windows-1251 bytes in hexadecimal ("-" when empty), so
// no character of theirs can break a line; the run follows its line as it is
// and ends with a line break of its own.
struct TUnsentScore {
    std::string Identity;  // 32 hex digits: the server stores a score once
    std::string Name;  // Windows-1251
    int Score = 0;
    std::string UploadExtra;  // Windows-1251
    std::string Run;  // the run that made the score; empty when there is none

    bool operator==(const TUnsentScore&) const = default;
};

inline constexpr const char* kUnsentScoresFileName = "Unsent.cfg";
// The oldest go first when more are kept: a player offline for weeks keeps the latest.
inline constexpr size_t kMostUnsentScores = 20;
// The same bound as the runs the server takes.
inline constexpr size_t kMostUnsentRunBytes = 4u << 20;
inline constexpr size_t kMostUnsentTextBytes = 64;

std::string FormatUnsentScores(const std::vector<TUnsentScore>& scores);

struct TUnsentRead {
    std::vector<TUnsentScore> Scores;  // those read before a fault, if there was one
    std::string Error;  // empty when the whole text was sound
};
// Reads the file's text (outside input: any bytes at all); at most kMostUnsentScores are kept.
TUnsentRead ParseUnsentScores(std::string_view text);

// `scores` with `score` added at the end (the oldest dropped past the limit).
std::vector<TUnsentScore> WithUnsent(std::vector<TUnsentScore> scores, TUnsentScore score);
// `scores` without the one of `identity`.
std::vector<TUnsentScore> WithoutUnsent(std::vector<TUnsentScore> scores, std::string_view identity);
