#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content::audio {

// A module in the extended tracker format, as our writer lays it out.
// Notes are 1..96 (1 = C-0, 49 = C-4), 97 is key-off, 0 is empty.
constexpr uint8_t XmKeyOff = 97;

struct XmCell {
    uint8_t note = 0;
    uint8_t instrument = 0;  // 1-based, 0 = none
    uint8_t volume = 0;  // volume column: 0x10..0x50 sets volume 0..64, 0 = none
    uint8_t effect = 0;
    uint8_t param = 0;
    bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct XmPattern {
    int rows = 64;
    int channels = 0;
    std::vector<XmCell> cells;  // row-major: rows x channels
    XmPattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount), cells(static_cast<size_t>(rowCount * channelCount)) {}
    XmCell& At(int row, int channel) { return cells[static_cast<size_t>(row * channels + channel)]; }
    const XmCell& At(int row, int channel) const { return cells[static_cast<size_t>(row * channels + channel)]; }
};

struct XmEnvelopePoint {
    uint16_t tick = 0;
    uint16_t value = 0;  // 0..64
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;  // at most 12
    int sustainPoint = -1;  // -1 = none
    int loopStart = -1;  // -1 = no loop
    int loopEnd = -1;
    bool Enabled() const { return points.size() >= 2; }
};

enum class XmLoop : uint8_t { None = 0, Forward = 1, PingPong = 2 };

struct XmSample {
    std::string name;
    std::vector<int16_t> data;  // 16-bit mono
    uint32_t loopStart = 0;  // in samples
    uint32_t loopLength = 0;  // in samples; 0 = no loop
    XmLoop loop = XmLoop::None;
    uint8_t volume = 64;
    int8_t finetune = 0;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
};

struct XmInstrument {
    std::string name;
    XmSample sample;  // one sample, used for every note
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    uint16_t fadeout = 0;
    uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct XmModule {
    std::string name;
    int channels = 8;
    int tempo = 6;  // ticks per row
    int bpm = 125;
    int restartPosition = 0;
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// XM note number of a MIDI-style note (60 = C4 = XM note 49).
constexpr uint8_t XmNote(int midiNote) { return static_cast<uint8_t>(midiNote - 11); }

// Tunes a sample recorded at `sampleRate` whose pitch is `frequency` so that
// every note sounds at its own pitch (relative note and finetune of the sample).
void TuneSample(XmSample& sample, double sampleRate, double frequency);

// The module's bytes; throws std::invalid_argument on a module the format cannot hold.
std::string EncodeXm(const XmModule& module);

}  // namespace content::audio
