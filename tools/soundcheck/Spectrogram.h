#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a spectrogram of interleaved 16-bit audio as a PNG: time to the
// right, pitch upwards on a logarithmic scale, level as brightness.
bool WriteSpectrogram(const std::string& pngPath, const std::vector<int16_t>& interleaved, int channels, int sampleRate,
                      int pixelsPerSecond);
