#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Level and spectrum figures of rendered audio, for checking content.
namespace content::audio {

struct AudioStats {
    double seconds = 0;
    double peakDb = -200;  // highest absolute sample, dBFS
    double rmsDb = -200;  // over the whole sound
    double loudestRmsDb = -200;  // loudest 400 ms window
    double dcOffset = 0;  // mean sample, full scale = 1
    size_t clipped = 0;  // samples at or beyond full scale
    // Energy share of the spectrum in bands: <150, 150-600, 600-2400, 2400-6000, >6000 Hz.
    std::array<double, 5> bandShare{};
    double startLevel = 0;  // |first sample|, |last sample| of the first channel
    double endLevel = 0;
};

// `interleaved` signed 16-bit samples with `channels` channels.
AudioStats MeasureAudio(const std::vector<int16_t>& interleaved, int channels, int sampleRate);

// RMS level (dBFS) of a stretch of frames, all channels together.
double RmsDbOf(const std::vector<int16_t>& interleaved, int channels, size_t firstFrame, size_t frames);

std::string DescribeStats(const AudioStats& stats);

}  // namespace content::audio
