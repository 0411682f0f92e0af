/*
 * Serializes an XmModule into extended-module bytes. EncodeXm first checks the module-wide limits,
 * then appends to one ByteWriter in this order: the song header with its fixed 256-entry order
 * table, every pattern in packed form, and every instrument followed by its single sample header
 * and delta-coded 16-bit data. Any failing Check throws std::invalid_argument with an "XM: "
 * prefix, so no bytes are returned for a module the format cannot hold. TuneSample stands apart:
 * it sets a sample's relative note and finetune from its recording rate and pitch.
 */
#include "content/audio/XmWriter.h"

#include <cmath>
#include <stdexcept>

#include "content/audio/ByteWriter.h"
#include "content/audio/Synth.h"

namespace content::audio {

namespace {

constexpr size_t MaxOrders = 256;
constexpr size_t MaxEnvelopePoints = 12;
constexpr uint32_t InstrumentHeaderSize = 263;
constexpr uint32_t SampleHeaderSize = 40;

void Check(bool condition, const char* what) {
    if (!condition) throw std::invalid_argument(std::string("XM: ") + what);
}

void WriteHeader(ByteWriter& w, const XmModule& m) {
    w.Text("Extended Module: ");
    w.Fixed(m.name, 20, ' ');
    w.U8(0x1A);
    w.Fixed("Tidewick assetbuild", 20, ' ');
    w.U16(0x0104);
    w.U32(276);  // header size, counted from this field
    w.U16(static_cast<uint16_t>(m.orders.size()));
    w.U16(static_cast<uint16_t>(m.restartPosition));
    w.U16(static_cast<uint16_t>(m.channels));
    w.U16(static_cast<uint16_t>(m.patterns.size()));
    w.U16(static_cast<uint16_t>(m.instruments.size()));
    w.U16(1);  // linear frequency table
    w.U16(static_cast<uint16_t>(m.tempo));
    w.U16(static_cast<uint16_t>(m.bpm));
    // The order table is always 256 bytes; entries past the module's own orders are written as 0.
    for (size_t i = 0; i < MaxOrders; ++i) w.U8(i < m.orders.size() ? m.orders[i] : 0);
}

// A cell in the packed form: a flag byte naming the fields that follow.
void WritePackedCell(ByteWriter& w, const XmCell& c) {
    // Bit 0x80 marks a packed cell, and each lower bit announces one nonzero field. A field equal
    // to 0 is left out, which matches 0 meaning none in every column. An empty cell costs one byte
    // (0x80); note 49 with instrument 1 gives 0x83, 49, 1.
    uint8_t flags = 0x80;
    if (c.note) flags |= 0x01;
    if (c.instrument) flags |= 0x02;
    if (c.volume) flags |= 0x04;
    if (c.effect) flags |= 0x08;
    if (c.param) flags |= 0x10;
    if (flags == 0x9F) {
        // All five present: the unpacked form is one byte shorter.
        w.U8(c.note);
    } else {
        w.U8(flags);
        if (c.note) w.U8(c.note);
    }
    if (c.instrument) w.U8(c.instrument);
    if (c.volume) w.U8(c.volume);
    if (c.effect) w.U8(c.effect);
    if (c.param) w.U8(c.param);
}

void WritePattern(ByteWriter& w, const XmPattern& p, int channels) {
    Check(p.channels == channels, "pattern channel count differs from the module's");
    Check(p.rows >= 1 && p.rows <= 256, "pattern rows out of range");
    // The pattern header holds its own length (9), packing type 0, the row count and a 16-bit
    // packed size. That size is only known after the cells are written, hence the placeholder that
    // is patched below.
    w.U32(9);
    w.U8(0);
    w.U16(static_cast<uint16_t>(p.rows));
    const size_t sizeAt = w.Size();
    w.U16(0);
    const size_t start = w.Size();
    // Cells go out in the vector's row-major order, and their count is whatever the pattern holds,
    // so it must be rows times channels, as the XmPattern constructor makes it.
    for (const XmCell& c : p.cells) {
        Check(c.note <= XmKeyOff, "note out of range");
        WritePackedCell(w, c);
    }
    const size_t packed = w.Size() - start;
    Check(packed <= 0xFFFF, "pattern too large");
    w.PatchU16(sizeAt, static_cast<uint16_t>(packed));
}

void WriteEnvelopePoints(ByteWriter& w, const XmEnvelope& e) {
    Check(e.points.size() <= MaxEnvelopePoints, "too many envelope points");
    // Always 12 points (48 bytes) are written; unused slots are zero points, which pass the 64
    // check.
    for (size_t i = 0; i < MaxEnvelopePoints; ++i) {
        const XmEnvelopePoint p = i < e.points.size() ? e.points[i] : XmEnvelopePoint{};
        Check(p.value <= 64, "envelope value above 64");
        w.U16(p.tick);
        w.U16(p.value);
    }
}

uint8_t EnvelopeType(const XmEnvelope& e) {
    // Fewer than two points switch the envelope off (type 0). The sustain and loop bits are set
    // only for an index of 0 or more, and the loop bit only when its end is not before its start.
    if (!e.Enabled()) return 0;
    uint8_t type = 1;
    if (e.sustainPoint >= 0) type |= 2;
    if (e.loopStart >= 0 && e.loopEnd >= e.loopStart) type |= 4;
    return type;
}

// -1 (none) is written as 0; the type bits from EnvelopeType tell the player whether an index is
// used.
uint8_t Index(int i) { return static_cast<uint8_t>(i < 0 ? 0 : i); }

void WriteInstrument(ByteWriter& w, const XmInstrument& ins) {
    const XmSample& s = ins.sample;
    Check(s.loopStart + s.loopLength <= s.data.size(), "sample loop beyond its data");
    w.U32(InstrumentHeaderSize);
    // start is the offset of the size field itself, so the 263 bytes include that field. The
    // padding below fills whatever the fixed fields leave up to that size.
    const size_t start = w.Size() - 4;
    w.Fixed(ins.name, 22);
    w.U8(0);
    w.U16(1);  // one sample
    w.U32(SampleHeaderSize);
    w.Zeros(96);  // every note uses sample 0
    WriteEnvelopePoints(w, ins.volumeEnvelope);
    WriteEnvelopePoints(w, ins.panningEnvelope);
    w.U8(static_cast<uint8_t>(ins.volumeEnvelope.points.size()));
    w.U8(static_cast<uint8_t>(ins.panningEnvelope.points.size()));
    for (const XmEnvelope* e : {&ins.volumeEnvelope, &ins.panningEnvelope}) {
        w.U8(Index(e->sustainPoint));
        w.U8(Index(e->loopStart));
        w.U8(Index(e->loopEnd));
    }
    w.U8(EnvelopeType(ins.volumeEnvelope));
    w.U8(EnvelopeType(ins.panningEnvelope));
    w.U8(ins.vibratoType);
    w.U8(ins.vibratoSweep);
    w.U8(ins.vibratoDepth);
    w.U8(ins.vibratoRate);
    w.U16(ins.fadeout);
    w.Zeros(InstrumentHeaderSize - (w.Size() - start));

    // Sample header; lengths are in bytes.
    const bool looped = s.loopLength > 0 && s.loop != XmLoop::None;
    // Lengths are doubled because each 16-bit sample is two bytes: 1000 samples are written as
    // 2000.
    w.U32(static_cast<uint32_t>(s.data.size() * 2));
    w.U32(looped ? s.loopStart * 2 : 0);
    w.U32(looped ? s.loopLength * 2 : 0);
    w.U8(s.volume > 64 ? 64 : s.volume);
    w.U8(static_cast<uint8_t>(s.finetune));
    // The loop type (1 forward, 2 ping-pong) sits in the low bits only when a loop is used. 0x10
    // is set on every sample, marking its data as 16-bit, which matches the deltas below.
    w.U8(static_cast<uint8_t>((looped ? static_cast<uint8_t>(s.loop) : 0) | 0x10));
    w.U8(s.panning);
    w.U8(static_cast<uint8_t>(s.relativeNote));
    w.U8(0);
    w.Fixed(s.name, 22);

    // Sample data as differences from the previous sample.
    int16_t previous = 0;
    for (int16_t v : s.data) {
        // The difference is taken in int and wrapped to 16 bits, so a decoder that adds the deltas
        // with the same wrap restores the values. For example, 100, 300, -200 are written as 100,
        // 200, -500, and a jump from -30000 to 30000 becomes -5536.
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(v - previous)));
        previous = v;
    }
}

}  // namespace

void TuneSample(XmSample& sample, double sampleRate, double frequency) {
    // The format plays note C-4 at 8363 Hz: find how many semitones above that
    // the sample's own rate must be shifted so that C-4 sounds as middle C.
    const double rateAtNote = sampleRate * NoteFrequency(60) / frequency;
    // Example: a 44100 Hz recording of middle C itself gives rateAtNote 44100 and 12 × log2(44100
    // / 8363) ≈ 28.78 semitones. That makes relative note 29 and finetune -0.216 × 128, rounded to
    // -28.
    const double semitones = 12.0 * std::log2(rateAtNote / 8363.0);
    int relative = static_cast<int>(std::lround(semitones));
    int fine = static_cast<int>(std::lround((semitones - relative) * 128.0));
    if (fine > 127) {
        fine -= 128;
        ++relative;
    }
    if (fine < -128) {
        fine += 128;
        --relative;
    }
    sample.relativeNote = static_cast<int8_t>(relative);
    sample.finetune = static_cast<int8_t>(fine);
}

std::string EncodeXm(const XmModule& m) {
    Check(m.channels >= 1 && m.channels <= 32, "channel count out of range");
    Check(!m.orders.empty() && m.orders.size() <= MaxOrders, "order count out of range");
    Check(m.patterns.size() <= 256 && m.instruments.size() <= 128, "too many patterns or instruments");
    // Only module-wide limits are checked up front. Pattern, envelope and loop checks run while
    // writing, and a throw there simply discards the partly filled writer.
    for (uint8_t o : m.orders) Check(o < m.patterns.size(), "order names a missing pattern");
    ByteWriter w;
    WriteHeader(w, m);
    for (const XmPattern& p : m.patterns) WritePattern(w, p, m.channels);
    for (const XmInstrument& i : m.instruments) WriteInstrument(w, i);
    return w.Take();
}

}  // namespace content::audio
