#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/store/Profiles.h"

// The runs a player's games left behind: "Runs/" beside the settings file,
// one file a finished game, named by the local date and time the game ended
// and its score ("2024-05-01_12-30-05_12345.run"), so that the run of a score
// is easy to find. The folder keeps the last 50 runs and every run whose
// player and score stand in the local score table; older ones are removed.

inline constexpr const char* kRunsFolderName = "Runs";
inline constexpr int kRunsKept = 50;

// "2024-05-01_12-30-05_12345.run" for a game that ended at `when` (local time).
std::string RunFileName(std::time_t when, long score);
// True for names RunFileName makes: only those are ever removed.
bool IsRunFileName(const std::string& name);

// Who played a run and what it scored, from its "run player" and "run end"
// lines (read from the file's head and tail); none when the file says neither.
struct TRunIdentity {
    std::string Player;  // UTF-8
    long Score = 0;
};
std::optional<TRunIdentity> ReadRunIdentity(const std::filesystem::path& file);

// Saves a run into `folder` (made when missing) so that a crash never leaves
// half a file; the file's path, or none with `error` set.
std::optional<std::filesystem::path> SaveRun(const std::filesystem::path& folder, const std::string& run,
                                             std::time_t when, long score, std::string& error);

// Removes the runs that are neither among the newest `kept` nor the run of an
// entry of `table` (names Windows-1251). Returns the files removed.
std::vector<std::filesystem::path> PruneRuns(const std::filesystem::path& folder, const THiScoreTable& table,
                                             int kept = kRunsKept);

// The newest run in `folder` of `player` (UTF-8) that scored `score`; none when no run is kept for it.
std::optional<std::filesystem::path> FindRunOf(const std::filesystem::path& folder, const std::string& player,
                                               long score);
