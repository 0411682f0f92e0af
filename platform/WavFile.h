#pragma once
#include "platform/GameFiles.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// PCM sound read from a RIFF WAVE file: 8- or 16-bit, mono or stereo, any
// rate. Samples are converted to signed 16-bit, interleaved.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // as stored in the file
    std::vector<int16_t> samples;
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// Parses WAVE bytes. Returns false with `error` set for anything that is not
// plain PCM of a supported form; never reads outside `bytes`.
bool ParseWav(std::string_view bytes, WavSound& sound, std::string& error);
// Reads and parses a file ('\' in the name works as '/').
bool LoadWavFile(const std::string& fileName, WavSound& sound, std::string& error);

}  // namespace platform
