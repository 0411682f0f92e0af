#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The world table as the score server gives it (the table address with
// "&format=json"): its ranked, verified entries, best first. Every text is
// UTF-8, as the server writes it.
struct TWorldEntry {
    int Rank = 0;
    int64_t Id = 0;
    std::string Name;
    long Score = 0;
    std::string Run;  // the run's address on the server, empty when it has none
    std::string Date;

    bool operator==(const TWorldEntry&) const = default;
};

struct TWorldTable {
    std::vector<TWorldEntry> Entries;
    int64_t Fetched = 0;  // when it came from the server, seconds since 1970
};

// The most entries kept (the server sends its best hundred).
inline constexpr size_t kMostWorldEntries = 100;
inline constexpr const char* kWorldTableFileName = "WorldTable.cache";

// The server's JSON (outside input): null when it is not an array of entries
// with a positive rank, a name and a score; fields it does not know are
// skipped, texts longer than any the server keeps are cut.
std::optional<std::vector<TWorldEntry>> ParseWorldTableJson(std::string_view json);

// The table kept on disk for when the server cannot be reached:
//   tidewick world table 1
//   fetched SECONDS
//   <the server's JSON>
std::string FormatWorldTableFile(const TWorldTable& table, std::string_view json);
std::optional<TWorldTable> ParseWorldTableFile(std::string_view text);

// The address of the table as JSON on the server `server` ("http://host:port").
std::string WorldTableAddress(const std::string& server);

// The place of the best entry under `name` (UTF-8, the same letters and case), or none.
std::optional<int> BestRankOf(const TWorldTable& table, std::string_view name);
