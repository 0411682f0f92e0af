#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/audio/Synth.h"
#include "content/audio/WavWriter.h"

namespace content::audio {

namespace {

constexpr int Rate = 44100;

// One partial of a periodic tone: `cycles` whole cycles per loop.
struct Partial {
    int cycles;
    double amplitude;
};

// A tone whose partials all complete whole cycles in `loopLength` frames, so
// that any stretch of exactly that length loops without a seam. `shape`
// gives each partial's gain over the head (partial index, seconds); after
// `headSeconds` every partial keeps its final gain.
Samples PeriodicTone(int loopLength, const std::vector<Partial>& partials, double headSeconds, int loopCount,
                     const std::function<double(size_t, double)>& shape) {
    const size_t headFrames = (SecondsToFrames(headSeconds, Rate) / loopLength + 1) * static_cast<size_t>(loopLength);
    Samples out(headFrames + static_cast<size_t>(loopLength) * loopCount, 0.0f);
    for (size_t p = 0; p < partials.size(); ++p) {
        const double step = 2.0 * Pi * partials[p].cycles / loopLength;
        const double endGain = shape(p, headSeconds);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double gain = i < headFrames ? shape(p, std::min(t, headSeconds)) : endGain;
            // Reduce the phase to one loop first so long samples keep full precision.
            const double phase = step * static_cast<double>(i % static_cast<size_t>(loopLength));
            out[i] += static_cast<float>(partials[p].amplitude * gain * std::sin(phase));
        }
    }
    return out;
}

std::vector<int16_t> ToPcm(const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    return pcm;
}

XmInstrument MakeInstrument(const char* name, Samples samples, double pitch, uint8_t panning) {
    NormalizePeak(samples, -1.0);
    XmInstrument ins;
    ins.name = name;
    ins.sample.name = name;
    ins.sample.data = ToPcm(samples);
    ins.sample.panning = panning;
    TuneSample(ins.sample, Rate, pitch);
    return ins;
}

// Loops the last `loopLength` frames forward.
void LoopTail(XmInstrument& ins, int loopLength) {
    ins.sample.loop = XmLoop::Forward;
    ins.sample.loopLength = static_cast<uint32_t>(loopLength);
    ins.sample.loopStart = static_cast<uint32_t>(ins.sample.data.size()) - ins.sample.loopLength;
}

XmEnvelope Envelope(std::vector<XmEnvelopePoint> points, int sustain = -1) {
    XmEnvelope e;
    e.points = std::move(points);
    e.sustainPoint = sustain;
    return e;
}

Samples DecayingTone(double seconds, const std::function<double(double)>& voice) {
    Samples out(SecondsToFrames(seconds, Rate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(voice(static_cast<double>(i) / Rate));
    return out;
}

XmInstrument Drum(const char* name, Samples samples, uint8_t panning) {
    FadeEdges(samples, Rate, 0.0005, 0.01);
    return MakeInstrument(name, std::move(samples), NoteFrequency(DrumNote), panning);
}

}  // namespace

XmInstrument SoftBass() {
    // 256 frames per cycle: 172 Hz. A little second and third harmonic give it
    // body on small speakers; a brighter onset fades into the round tone.
    constexpr int loop = 256;
    const std::vector<Partial> partials = {{1, 1.0}, {2, 0.45}, {3, 0.22}, {4, 0.10}, {5, 0.05}, {6, 0.03}};
    Samples s = PeriodicTone(loop, partials, 0.08, 4, [](size_t p, double t) {
        const double bright = 1.0 + 1.5 * p * std::exp(-t / 0.025);
        return std::min(1.0, t / 0.002) * bright;
    });
    XmInstrument ins = MakeInstrument("soft bass", std::move(s), static_cast<double>(Rate) / loop, 128);
    LoopTail(ins, loop);
    ins.volumeEnvelope = Envelope({{0, 64}, {10, 50}, {40, 36}, {80, 30}}, 3);
    ins.fadeout = 1200;
    return ins;
}

XmInstrument WarmPad() {
    // Three detuned saws whose partials all fit whole cycles in the loop, so
    // the slow beating repeats with the loop and never clicks.
    constexpr int loop = 32768;
    constexpr int base = 194;  // cycles per loop: about 261 Hz, middle C
    std::vector<Partial> partials;
    for (int detune : {-1, 0, 1}) {
        for (int k = 1; k <= 18; ++k) {
            const double rolloff = 1.0 / (k * (1.0 + 0.08 * k * k));
            partials.push_back({k * (base + detune), rolloff});
        }
    }
    Samples s = PeriodicTone(loop, partials, 0.0, 1, [](size_t, double) { return 1.0; });
    XmInstrument ins = MakeInstrument("warm pad", std::move(s), static_cast<double>(Rate) * base / loop, 128);
    LoopTail(ins, loop);
    ins.volumeEnvelope = Envelope({{0, 0}, {24, 52}, {60, 44}, {200, 40}}, 3);
    ins.fadeout = 300;
    ins.vibratoType = 0;
    ins.vibratoSweep = 40;
    ins.vibratoDepth = 2;
    ins.vibratoRate = 6;
    return ins;
}

XmInstrument MalletLead() {
    // A tuned bar: the fundamental, a woody partial near the fourth harmonic
    // that dies quickly, and a soft knock at the strike.
    const double f = NoteFrequency(72);
    Noise noise(1201);
    Biquad knockFilter = Biquad::BandPass(Rate, 2400, 1.2);
    Samples s = DecayingTone(1.6, [&](double t) {
        const double body = std::sin(2 * Pi * f * t) * ExpDecay(t, 0.002, 0.55);
        const double wood = 0.35 * std::sin(2 * Pi * f * 3.98 * t) * ExpDecay(t, 0.001, 0.07);
        const double ring = 0.12 * std::sin(2 * Pi * f * 2.0 * t) * ExpDecay(t, 0.002, 0.3);
        const double knock = 0.25 * knockFilter.Process(noise.Next()) * ExpDecay(t, 0.0005, 0.006);
        return body + wood + ring + knock;
    });
    FadeEdges(s, Rate, 0.0005, 0.08);
    return MakeInstrument("mallet", std::move(s), f, 128);
}

XmInstrument Pluck(float brightness, const char* name) {
    const double f = NoteFrequency(60);
    Samples s = PluckedString(Rate, f, 1.4, brightness, 2.6, 7001);
    Biquad body = Biquad::LowPass(Rate, 5200, 0.7);
    for (float& v : s) v = body.Process(v);
    FadeEdges(s, Rate, 0.0008, 0.1);
    return MakeInstrument(name, std::move(s), f, 104);
}

XmInstrument Bell() {
    // Glassy partials (slightly stretched) that decay at different speeds.
    const double f = NoteFrequency(72);
    struct P {
        double ratio, amp, decay;
    };
    const P parts[] = {{1.0, 1.0, 1.1}, {2.0, 0.35, 0.7}, {3.01, 0.18, 0.4}, {4.16, 0.12, 0.25}, {5.43, 0.06, 0.15}};
    Samples s = DecayingTone(2.2, [&](double t) {
        double v = 0;
        for (const P& p : parts) v += p.amp * std::sin(2 * Pi * f * p.ratio * t) * ExpDecay(t, 0.0015, p.decay);
        return v;
    });
    FadeEdges(s, Rate, 0.0005, 0.2);
    return MakeInstrument("bell", std::move(s), f, 150);
}

XmInstrument FluteLead() {
    // Mostly sine with a breathy onset; the loop is one cycle of the steady tone.
    constexpr int loop = 128;  // 344.5 Hz
    const std::vector<Partial> partials = {{1, 1.0}, {2, 0.18}, {3, 0.09}, {4, 0.03}};
    Samples s = PeriodicTone(loop, partials, 0.06, 8, [](size_t p, double t) {
        return std::min(1.0, t / 0.03) * (1.0 + 0.6 * p * std::exp(-t / 0.02));
    });
    Noise noise(4242);
    Biquad breath = Biquad::BandPass(Rate, 2500, 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        if (t < 0.06) s[i] += static_cast<float>(0.35 * breath.Process(noise.Next()) * (1.0 - t / 0.06));
    }
    XmInstrument ins = MakeInstrument("soft flute", std::move(s), static_cast<double>(Rate) / loop, 128);
    LoopTail(ins, loop);
    ins.volumeEnvelope = Envelope({{0, 48}, {8, 64}, {30, 54}}, 2);
    ins.fadeout = 900;
    ins.vibratoType = 0;
    ins.vibratoSweep = 60;
    ins.vibratoDepth = 6;
    ins.vibratoRate = 10;
    return ins;
}

XmInstrument SoftKick() {
    double phase = 0;
    Samples s = DecayingTone(0.45, [&](double t) {
        const double f = 46.0 + 90.0 * std::exp(-t / 0.035);
        phase += f / Rate;
        return std::sin(2 * Pi * phase) * ExpDecay(t, 0.001, 0.16);
    });
    OnePole round(Rate, 1800);
    for (float& v : s) v = round.LowPass(v);
    return Drum("soft kick", std::move(s), 128);
}

XmInstrument SoftSnare() {
    Noise noise(777);
    Biquad band = Biquad::BandPass(Rate, 1700, 0.6);
    double phase = 0;
    Samples s = DecayingTone(0.3, [&](double t) {
        phase += (185.0 + 40.0 * std::exp(-t / 0.01)) / Rate;
        const double tone = 0.6 * std::sin(2 * Pi * phase) * ExpDecay(t, 0.001, 0.045);
        const double rattle = band.Process(noise.Next()) * ExpDecay(t, 0.002, 0.09);
        return tone + 1.3 * rattle;
    });
    return Drum("soft snare", std::move(s), 120);
}

XmInstrument ClosedHat() {
    Noise noise(99);
    Biquad high = Biquad::HighPass(Rate, 6500, 0.8);
    Samples s = DecayingTone(0.12, [&](double t) { return high.Process(noise.Next()) * ExpDecay(t, 0.0005, 0.022); });
    return Drum("closed hat", std::move(s), 150);
}

XmInstrument Shaker() {
    Noise noise(5150);
    Biquad band = Biquad::BandPass(Rate, 5200, 1.1);
    Samples s = DecayingTone(0.16, [&](double t) {
        const double env = t < 0.015 ? t / 0.015 : std::exp(-(t - 0.015) / 0.035);
        return band.Process(noise.Next()) * env;
    });
    return Drum("shaker", std::move(s), 100);
}

XmInstrument Bubble() {
    double phase = 0;
    Samples s = DecayingTone(0.14, [&](double t) {
        const double f = 500.0 + 1400.0 * (t / 0.14) * (t / 0.14);
        phase += f / Rate;
        return std::sin(2 * Pi * phase) * std::sin(Pi * t / 0.14);
    });
    return Drum("bubble", std::move(s), 160);
}

}  // namespace content::audio
