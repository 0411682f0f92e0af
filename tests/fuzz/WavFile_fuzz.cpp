// libFuzzer target: the WAVE reader of the sound effects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::WavSound sound;
    std::string error;
    const bool ok = platform::ParseWav(std::string_view(reinterpret_cast<const char*>(data), size), sound, error);
    if (ok) {
        // Whole frames of a channel count the mixer can play, at a real rate.
        if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0) std::abort();
        if (sound.samples.size() % static_cast<size_t>(sound.channels) != 0) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
