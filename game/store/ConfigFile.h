#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "game/store/Profiles.h"

// Everything Config.cfg stores: settings, player profiles and the score table.
struct TConfigValues {
    bool FullScreenOption = false;
    bool MusicOn = true;
    int SoundLevel = 6;
    std::string UploadExtra;
    std::string PlayerName;  // as stored; start-up replaces it with the current player's name
    THiScoreTable HiScores = DefaultHiScores();
    int PlayerCount = 0;
    int PlayerIndex = 0;
    TPlayerTable Players{};
};

inline constexpr const char* kConfigFileName = "Config.cfg";

// Parses the bytes of a Config.cfg over `values`: every line that can be read
// replaces its value; a missing line or a number that is not a number keeps
// what `values` held. Counts and indices are clamped to the tables.
void ParseConfig(std::string_view bytes, TConfigValues& values);

// The bytes of a Config.cfg for `values`: one encoded line per value, CR LF.
std::string FormatConfig(const TConfigValues& values);

// Reads the file over `values`; false (values untouched) when it cannot be opened.
bool ReadConfigFile(const std::filesystem::path& path, TConfigValues& values);

// Writes the file safely: the bytes go to a temporary file in the same folder,
// which then replaces the old file, so an interrupted write never leaves a
// half-written Config.cfg. Returns false with a reason in `error`.
bool WriteConfigFile(const std::filesystem::path& path, const TConfigValues& values, std::string& error);

// The temporary file WriteConfigFile renames over Config.cfg.
std::filesystem::path ConfigTempPath(const std::filesystem::path& path);

// Removes trailing "%" padding.
std::string StripPadding(std::string text);
// Appends "%" until the length is a multiple of `multiple`.
std::string PadTo(std::string text, size_t multiple);
