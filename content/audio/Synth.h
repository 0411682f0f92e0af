#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A small synthesizer for the game's sounds and instrument samples:
// oscillators, deterministic noise, envelopes, filters and a few effects.
// Everything works on mono float buffers in the range -1..1.
namespace content::audio {

using Samples = std::vector<float>;

constexpr double Pi = 3.14159265358979323846;

// Frequency of a MIDI-style note number (69 = A4 = 440 Hz).
double NoteFrequency(double midiNote);
double DecibelsToGain(double decibels);
double GainToDecibels(double gain);

size_t SecondsToFrames(double seconds, int sampleRate);

// Deterministic white noise: the same seed always gives the same sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();  // -1..1
private:
    uint32_t state_;
};

// Oscillator shapes over one cycle, phase in cycles (0..1).
float SineWave(double phase);
float TriangleWave(double phase);
// Band-limited shapes: partials up to `maxHarmonic` only, so they do not alias.
float SawWave(double phase, int maxHarmonic);
float SquareWave(double phase, int maxHarmonic);

// Envelopes, as gain over time in seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    double holdUntil = 0.0;  // release starts here
    double GainAt(double t) const;
    double Length() const { return holdUntil + release; }
};
// exp(-t / timeConstant) after a short linear attack.
double ExpDecay(double t, double attack, double timeConstant);

// A two-pole resonant filter (the usual biquad forms).
class Biquad {
public:
    static Biquad LowPass(int sampleRate, double cutoff, double q = 0.7071);
    static Biquad HighPass(int sampleRate, double cutoff, double q = 0.7071);
    static Biquad BandPass(int sampleRate, double centre, double q);
    float Process(float x);
    // Retunes without clearing the filter's memory (for sweeps).
    void SetLowPass(int sampleRate, double cutoff, double q);
    void SetBandPass(int sampleRate, double centre, double q);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing filter.
class OnePole {
public:
    OnePole(int sampleRate, double cutoff);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

private:
    double a_;
    double y_ = 0;
};

// Effects and helpers on whole buffers.
void MixInto(Samples& target, const Samples& source, size_t offset, float gain = 1.0f);
Samples Echo(const Samples& dry, int sampleRate, double delaySeconds, double feedback, double wet, double tailSeconds);
void SoftSaturate(Samples& samples, float drive);
void RemoveDc(Samples& samples, int sampleRate);
// Short raised-cosine fades so the buffer starts and ends at silence.
void FadeEdges(Samples& samples, int sampleRate, double fadeInSeconds, double fadeOutSeconds);
// Scales the buffer so its highest absolute sample is `decibels` below full scale.
void NormalizePeak(Samples& samples, double decibels);
float PeakOf(const Samples& samples);
double RmsOf(const Samples& samples);

// A plucked string (Karplus-Strong with a fractional-delay tuning allpass).
Samples PluckedString(int sampleRate, double frequency, double seconds, double brightness, double decayPerSecond,
                      uint32_t seed);

}  // namespace content::audio
