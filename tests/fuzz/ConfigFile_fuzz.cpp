// libFuzzer target: the Config.cfg reader. Whatever the bytes, every count and
// index comes out inside its table, and the values written back read again
// as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/store/ConfigFile.h"

namespace {

bool InsideTheTables(const TConfigValues& v) {
    if (v.SoundLevel < 0 || v.SoundLevel > 6) return false;
    if (v.PlayerCount < 0 || v.PlayerCount > kMaxPlayers) return false;
    if (v.PlayerIndex < 0 || v.PlayerIndex >= kMaxPlayers) return false;
    if (v.PlayerCount > 0 && v.PlayerIndex >= v.PlayerCount) return false;
    for (const TGamePlayer& p : v.Players)
        if (p.LevelReached < 1 || p.LevelReached > 10) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TConfigValues values;
    ParseConfig(std::string_view(reinterpret_cast<const char*>(data), size), values);
    if (!InsideTheTables(values)) std::abort();

    // The file the game writes reads back as the same values. A score-table
    // field that reads as empty is the exception the format makes: written
    // back, it is an empty line, which keeps the default entry.
    for (const THiScoreEntry& entry : values.HiScores)
        if (entry.Name.empty() || entry.ScoreText.empty()) return 0;
    TConfigValues again;
    ParseConfig(FormatConfig(values), again);
    if (FormatConfig(again) != FormatConfig(values)) std::abort();
    return 0;
}
