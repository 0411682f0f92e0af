#pragma once
#include <string>
#include <vector>

#include "content/audio/Synth.h"

namespace content::audio {

// Encodes 16-bit PCM WAV bytes. `channels` holds one buffer per channel
// (one for mono, two for stereo, equal lengths); samples are clamped to -1..1
// and rounded, so the same input always gives the same bytes.
std::string EncodeWav(const std::vector<Samples>& channels, int sampleRate);
inline std::string EncodeMonoWav(const Samples& samples, int sampleRate) { return EncodeWav({samples}, sampleRate); }

// Converts a float sample to 16-bit PCM with rounding and clamping.
int16_t ToPcm16(float sample);

}  // namespace content::audio
