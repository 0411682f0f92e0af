// tidewick-data config FILE: a Config.cfg as the game reads it at start-up, as JSON.
#include <cstdio>
#include <string>

#include "game/store/ConfigFile.h"
#include "tools/tidewick-data/Command.h"
#include "tools/tidewick-data/Json.h"

namespace {

constexpr const char* kUsage = "tidewick-data config FILE";

// Builds the JSON by concatenation in a fixed key order: text goes through JsonCp1251String,
// numbers through to_string and flags as bare true or false.
std::string ConfigJson(const TConfigValues& v) {
    std::string out = "{";
    out += "\"FullScreenOption\":" + std::string(JsonBool(v.FullScreenOption));
    out += ",\"MusicOn\":" + std::string(JsonBool(v.MusicOn));
    out += ",\"SoundLevel\":" + std::to_string(v.SoundLevel);
    out += ",\"UploadExtra\":" + JsonCp1251String(v.UploadExtra);
    out += ",\"PlayerName\":" + JsonCp1251String(v.PlayerName);
    out += ",\"HiScores\":[";
    // Every entry in the score table is written, whatever its length.
    for (size_t i = 0; i < v.HiScores.size(); ++i) {
        const THiScoreEntry& e = v.HiScores[i];
        if (i > 0) out += ",";
        out += "{\"Rank\":" + JsonCp1251String(e.Rank) + ",\"Name\":" + JsonCp1251String(e.Name) +
               ",\"ScoreText\":" + JsonCp1251String(e.ScoreText) + "}";
    }
    out += "],\"PlayerCount\":" + std::to_string(v.PlayerCount);
    out += ",\"PlayerIndex\":" + std::to_string(v.PlayerIndex);
    out += ",\"Players\":[";
    // Only the first PlayerCount players are written, so PlayerCount must not exceed the size of
    // Players.
    for (int p = 0; p < v.PlayerCount; ++p) {
        if (p > 0) out += ",";
        out += "{\"Name\":" + JsonCp1251String(v.Players[p].Name) +
               ",\"LevelReached\":" + std::to_string(v.Players[p].LevelReached) + "}";
    }
    out += "]}";
    return out;
}

int RunConfig(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError(kUsage);
    TConfigValues values;
    // Any failure of ReadConfigFile is reported as "cannot open" with status 1.
    if (!ReadConfigFile(args[0], values)) {
        std::fprintf(stderr, "tidewick-data: cannot open %s\n", args[0].c_str());
        return 1;
    }
    std::printf("%s\n", ConfigJson(values).c_str());
    return 0;
}

// Registers the command at static initialisation, like the other commands.
const DataCommandRegistrar kRegistrar(DataCommand{
    "config", kUsage,
    "Reads FILE as the game reads Config.cfg at start-up (starting from the defaults) and prints\n"
    "one JSON object with the settings, the score table and the players in use. PlayerName is\n"
    "line 5 as stored. Text is converted from Windows-1251 to UTF-8.",
    RunConfig});

}  // namespace
