// libFuzzer target: the Comfort.cfg reader and writer. The input is split at
// zero bytes: every part but the last fills the score table, a name and a
// score a place (Config.cfg can hold any bytes there); the last part is the
// Comfort.cfg. Whatever the bytes, the speed is one the game offers, the
// volumes lie in 0..100, every place's speed is an offered one, and the
// options written back read again as the same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/store/ComfortFile.h"

namespace {

bool Offered(int speed) {
    for (int offered : kGameSpeeds)
        if (speed == offered) return true;
    return false;
}

bool InRange(const TComfort& c) {
    if (!Offered(c.SpeedPercent)) return false;
    if (c.MusicVolume < 0 || c.MusicVolume > 100 || c.EffectsVolume < 0 || c.EffectsVolume > 100) return false;
    for (int speed : c.TableSpeeds)
        if (!Offered(speed)) return false;
    return true;
}

// Takes the table's fields off the front of `text`, up to the last zero byte.
THiScoreTable TakeTable(std::string_view& text) {
    THiScoreTable table = DefaultHiScores();
    for (size_t field = 0;; ++field) {
        const size_t zero = text.find('\0');
        if (zero == std::string_view::npos) break;
        const std::string_view value = text.substr(0, zero);
        text.remove_prefix(zero + 1);
        if (field >= 2 * table.size()) continue;
        THiScoreEntry& entry = table[field / 2];
        (field % 2 == 0 ? entry.Name : entry.ScoreText) = std::string(value);
    }
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const THiScoreTable table = TakeTable(text);
    const TComfort comfort = ParseComfort(text, table);
    if (!InRange(comfort)) std::abort();
    if (!(ParseComfort(FormatComfort(comfort, table), table) == comfort)) std::abort();
    return 0;
}
