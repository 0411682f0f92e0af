/*
 * Turns float channel buffers into a complete 16-bit PCM WAV file. It checks for one or two
 * equal-length channels, writes the RIFF, fmt and data headers through a ByteWriter, then writes
 * the samples interleaved frame by frame.
 */
#include "content/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/audio/ByteWriter.h"

namespace content::audio {

int16_t ToPcm16(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767 and -1.0 gives -32767. 0.5 gives
    // 16383.5, which lround takes away from zero to 16384.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::string EncodeWav(const std::vector<Samples>& channels, int sampleRate) {
    if (channels.empty() || channels.size() > 2) throw std::invalid_argument("WAV: 1 or 2 channels");
    const size_t frames = channels[0].size();
    for (const Samples& c : channels)
        if (c.size() != frames) throw std::invalid_argument("WAV: channels differ in length");
    const uint16_t channelCount = static_cast<uint16_t>(channels.size());
    const uint32_t blockAlign = channelCount * 2u;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);

    ByteWriter w;
    w.Text("RIFF");
    // Counts everything after this field, so stereo with 100 frames gives blockAlign 4, 400 data
    // bytes and 436 here.
    w.U32(36 + dataBytes);
    w.Text("WAVE");
    w.Text("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(channelCount);
    w.U32(static_cast<uint32_t>(sampleRate));
    w.U32(static_cast<uint32_t>(sampleRate) * blockAlign);
    w.U16(static_cast<uint16_t>(blockAlign));
    w.U16(16);
    w.Text("data");
    w.U32(dataBytes);
    for (size_t i = 0; i < frames; ++i)
        for (const Samples& c : channels) w.U16(static_cast<uint16_t>(ToPcm16(c[i])));
    return w.Take();
}

}  // namespace content::audio
