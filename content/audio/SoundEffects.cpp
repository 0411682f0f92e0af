#include "content/audio/SoundEffects.h"

#include <cmath>
#include <functional>

namespace content::audio {

namespace {

constexpr int Rate = EffectRate;

Samples Render(double seconds, const std::function<double(double)>& voice) {
    Samples out(SecondsToFrames(seconds, Rate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(voice(static_cast<double>(i) / Rate));
    return out;
}

// A part that ends at silence: the last third fades out, so cutting it off
// where the next part begins makes no click.
Samples Tapered(Samples s) {
    FadeEdges(s, Rate, 0.0, static_cast<double>(s.size()) / Rate / 3);
    return s;
}

// A struck tone: a few harmonics decaying at their own speeds.
Samples Chime(double frequency, double seconds, double decay, double brightness) {
    return Tapered(Render(seconds, [=](double t) {
        double v = std::sin(2 * Pi * frequency * t) * ExpDecay(t, 0.002, decay);
        v += brightness * 0.5 * std::sin(2 * Pi * frequency * 2 * t) * ExpDecay(t, 0.001, decay * 0.5);
        v += brightness * 0.25 * std::sin(2 * Pi * frequency * 3 * t) * ExpDecay(t, 0.001, decay * 0.3);
        return v;
    }));
}

// A soft tick: a short damped tone with a touch of filtered noise.
Samples Tick(double frequency, uint32_t seed) {
    Noise noise(seed);
    Biquad band = Biquad::BandPass(Rate, frequency * 2.2, 1.5);
    return Render(0.05, [&](double t) {
        const double tone = std::sin(2 * Pi * frequency * t) * ExpDecay(t, 0.0008, 0.009);
        const double grain = 0.5 * band.Process(noise.Next()) * ExpDecay(t, 0.0003, 0.003);
        return tone + grain;
    });
}

size_t At(double seconds) { return SecondsToFrames(seconds, Rate); }

void Finish(Samples& s) {
    RemoveDc(s, Rate);
    FadeEdges(s, Rate, 0.001, 0.01);
    NormalizePeak(s, EffectPeakDb);
}

}  // namespace

Samples ButtonClick() { return Tick(1350, 11); }

Samples ToggleClick() {
    Samples s;
    MixInto(s, Tick(1100, 21), 0);
    MixInto(s, Tick(1650, 22), At(0.045), 0.85f);
    return s;
}

Samples CoinPickup() {
    // B5 then E6, the second longer, with a little shimmer of echo.
    Samples dry;
    MixInto(dry, Chime(987.77, 0.09, 0.05, 0.8), 0, 0.8f);
    MixInto(dry, Chime(1318.51, 0.34, 0.12, 0.8), At(0.07));
    FadeEdges(dry, Rate, 0.0005, 0.03);
    return Echo(dry, Rate, 0.06, 0.3, 0.25, 0.08);
}

Samples LevelFanfare() {
    // C5 E5 G5, then a held C major chord with C6 on top.
    Samples dry;
    const double notes[] = {523.25, 659.26, 783.99};
    for (int i = 0; i < 3; ++i) MixInto(dry, Chime(notes[i], 0.5, 0.18, 0.9), At(0.11 * i), 0.7f);
    for (double f : {523.25, 659.26, 783.99, 1046.5})
        MixInto(dry, Chime(f, 1.1, 0.38, 0.7), At(0.36), f > 1000 ? 0.55f : 0.35f);
    // A soft low C under the chord.
    MixInto(dry, Tapered(Render(1.1, [](double t) { return std::sin(2 * Pi * 130.81 * t) * ExpDecay(t, 0.01, 0.4); })),
            At(0.36), 0.5f);
    return Echo(dry, Rate, 0.14, 0.35, 0.3, 0.35);
}

Samples GetReady() {
    // Three bubbles rising in pitch, then a two-note chime (G5, D6).
    Samples s;
    for (int i = 0; i < 3; ++i) {
        const double base = 420.0 + 220.0 * i;
        double phase = 0;
        Samples bubble = Render(0.09, [&](double t) {
            phase += (base + 2600.0 * t * t / 0.09) / Rate;
            return std::sin(2 * Pi * phase) * std::sin(Pi * t / 0.09);
        });
        MixInto(s, bubble, At(0.1 * i), 0.6f);
    }
    MixInto(s, Chime(783.99, 0.6, 0.2, 0.5), At(0.32), 0.7f);
    MixInto(s, Chime(1174.66, 0.6, 0.22, 0.5), At(0.32), 0.5f);
    return s;
}

Samples Bite() {
    Noise noise(666);
    Biquad snapFilter = Biquad::HighPass(Rate, 2500, 0.9);
    Biquad thudFilter = Biquad::LowPass(Rate, 400, 0.8);
    double phase = 0;
    return Render(0.32, [&](double t) {
        // The jaws: a very short bright crack, doubled 25 ms later.
        const double snap =
            snapFilter.Process(noise.Next()) * (ExpDecay(t, 0.0003, 0.006) + 0.6 * ExpDecay(t - 0.025, 0.0003, 0.005));
        // The body blow: a falling low sine.
        phase += (55.0 + 70.0 * std::exp(-t / 0.04)) / Rate;
        const double thud = thudFilter.Process(static_cast<float>(std::sin(2 * Pi * phase))) * ExpDecay(t, 0.002, 0.09);
        return 0.9 * snap + 1.1 * thud;
    });
}

Samples BackSwoosh() {
    // Noise through a band-pass falling from 3 kHz to 500 Hz, swelling then fading.
    Noise noise(4711);
    Biquad band;
    constexpr double Length = 0.26;
    return Render(Length, [&](double t) {
        const double x = t / Length;
        band.SetBandPass(Rate, 3000.0 * std::pow(500.0 / 3000.0, x), 2.0);
        const double envelope = std::sin(Pi * std::pow(x, 0.6));
        return band.Process(noise.Next()) * envelope;
    });
}

std::vector<SoundEffect> GameSoundEffects() {
    std::vector<SoundEffect> effects = {
        {"check1", "s1.wav", ButtonClick()},    {"check2", "s2.wav", ToggleClick()}, {"coin", "s3.wav", CoinPickup()},
        {"levcompl", "s4.wav", LevelFanfare()}, {"begin", "s5.wav", GetReady()},     {"bite", "s6.wav", Bite()},
        {"back", "s7.wav", BackSwoosh()},
    };
    for (SoundEffect& e : effects) Finish(e.samples);
    return effects;
}

}  // namespace content::audio
