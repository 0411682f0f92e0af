/*
 * Parses RIFF WAVE bytes into signed 16-bit samples. It walks the chunks after the 12-byte header,
 * keeping the last format and data chunks it meets, then checks the format and converts the data.
 * Eight-bit samples are unsigned and get re-centred; sixteen-bit samples are read little-endian.
 * LoadWavFile only reads the file and passes its bytes on.
 */
#include "platform/WavFile.h"

#include "platform/GameFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Little-endian read; the caller must make sure four bytes exist at `at`.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
}

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;

}  // namespace

bool ParseWav(std::string_view bytes, WavSound& sound, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Fail(error, "not a WAVE file");
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    size_t at = 12;
    WavSound result;
    // Each chunk needs its 8-byte id and size header; a shorter tail is ignored.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (id == "fmt ") {
            // Requiring at least 16 bytes inside the file makes the reads below, up to body + 15,
            // stay in range.
            if (size < 16 || size > available) return Fail(error, "bad format chunk");
            const uint16_t format = U16(bytes, body);
            result.channels = U16(bytes, body + 2);
            result.sampleRate = static_cast<int>(U32(bytes, body + 4));
            result.bitsPerSample = U16(bytes, body + 14);
            if (format != FormatPcm && format != FormatExtensible) return Fail(error, "not PCM");
            haveFormat = true;
        } else if (id == "data") {
            // A truncated file keeps the frames that are there.
            data = bytes.substr(body, std::min<size_t>(size, available));
            haveData = true;
        }
        // A chunk that claims to run past the end is the last one, since nothing reliable can
        // follow it.
        if (size > available) break;
        // Chunks are padded to even length: a 13-byte chunk puts the next header 14 bytes after
        // its body.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    if (result.channels < 1 || result.channels > 2) return Fail(error, "unsupported channel count");
    if (result.bitsPerSample != 8 && result.bitsPerSample != 16) return Fail(error, "unsupported sample size");
    if (result.sampleRate < 1000 || result.sampleRate > 192000) return Fail(error, "unsupported sample rate");
    const size_t bytesPerSample = static_cast<size_t>(result.bitsPerSample / 8);
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(result.channels);
    // Trailing bytes that do not fill a whole frame are dropped: stereo 16-bit data of 10 bytes
    // gives 2 frames, which is 4 samples.
    const size_t count = data.size() / frameBytes * static_cast<size_t>(result.channels);
    result.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Re-centres 8-bit data: 0x80 becomes 0, 0x00 becomes -32768 and 0xFF becomes 32512.
        if (bytesPerSample == 1) result.samples[i] = static_cast<int16_t>((static_cast<uint8_t>(data[i]) - 128) << 8);
        else result.samples[i] = static_cast<int16_t>(U16(data, i * 2));
    }
    // `sound` is written only on success; any failure leaves it as the caller had it.
    sound = std::move(result);
    return true;
}

bool LoadWavFile(const std::string& fileName, WavSound& sound, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) return Fail(error, "cannot read the file");
    return ParseWav(bytes, sound, error);
}

}  // namespace platform
