// libFuzzer target: the Comfort.cfg reader. The input is a Config.cfg, a zero
// byte, then a Comfort.cfg (without a zero byte: the Comfort.cfg alone, with
// the shipped score table). Whatever the bytes, the speed is one the game
// offers, the volumes lie in 0..100, every place's speed is an offered one,
// and the options written back read again as the same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/store/ComfortFile.h"
#include "game/store/ConfigFile.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TConfigValues config;
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) {
        ParseConfig(text.substr(0, zero), config);
        text.remove_prefix(zero + 1);
    }
    const TComfort comfort = ParseComfort(text, config.HiScores);
    if (!InRange(comfort)) std::abort();
    if (!(ParseComfort(FormatComfort(comfort, config.HiScores), config.HiScores) == comfort)) std::abort();
    return 0;
}
