/*
 * Builds sound from small pieces: pitch and level conversions, a seeded noise source, waveforms
 * that take their phase in cycles, envelopes, and stateful filters. It also holds whole-buffer
 * operations that mix, echo, fade, clean and normalize Samples. Noise and filters keep their
 * history between calls, so each instance must feed one stream, processed in order. PluckedString
 * joins the noise, the triangle wave, a one-pole filter and RemoveDc into a delay-line string.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

// MIDI 69 is 440 Hz, and each semitone multiplies the frequency by 2^(1/12): note 60 gives about
// 261.63 Hz.
double NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }
// Zero or negative gain has no logarithm, so it reports a floor of -200 dB.
double GainToDecibels(double gain) { return gain > 0 ? 20.0 * std::log10(gain) : -200.0; }

size_t SecondsToFrames(double seconds, int sampleRate) {
    // Rounds to the nearest frame, and zero or negative durations give no frames: 0.1 s at 44100
    // Hz is 4410 frames.
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * sampleRate));
}

float Noise::Next() {
    // xorshift32: small, fast and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing the 32-bit state by 2^31 and subtracting 1 maps it into [-1, 1).
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

float SineWave(double phase) { return static_cast<float>(std::sin(2.0 * Pi * phase)); }

float TriangleWave(double phase) {
    // Wraps any phase, negative ones too, into [0, 1): 0 gives -1, 0.25 gives 0 and 0.5 gives +1.
    const double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float SawWave(double phase, int maxHarmonic) {
    double sum = 0;
    // Adds the first maxHarmonic sine harmonics at 1/k amplitude, so no partial lies above the one
    // the caller allows.
    for (int k = 1; k <= maxHarmonic; ++k) sum += std::sin(2.0 * Pi * k * phase) / k;
    return static_cast<float>(sum * 2.0 / Pi);
}

float SquareWave(double phase, int maxHarmonic) {
    double sum = 0;
    // Uses odd harmonics only, each at 1/k.
    for (int k = 1; k <= maxHarmonic; k += 2) sum += std::sin(2.0 * Pi * k * phase) / k;
    return static_cast<float>(sum * 4.0 / Pi);
}

double Adsr::GainAt(double t) const {
    if (t < 0) return 0;
    double level;
    // A straight rise over attack, a straight fall to sustain over decay, then flat.
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t >= holdUntil) {
        // Release from the level reached at holdUntil.
        const double held = Adsr{attack, decay, sustain, 0, 1e30}.GainAt(holdUntil);
        // A zero release becomes 1e-6 s, a near-instant drop, instead of a division by zero.
        const double r = (t - holdUntil) / std::max(release, 1e-6);
        level = r >= 1 ? 0 : held * (1.0 - r);
    }
    return level;
}

double ExpDecay(double t, double attack, double timeConstant) {
    if (t < 0) return 0;
    // A straight ramp to 1 over attack, then a fall by a factor of e per time constant: at attack
    // + timeConstant the value is about 0.37.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / timeConstant);
}

// Dividing by a0 spares Process a division. The history is left as it is, so retuning mid-stream
// does not restart the filter.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(int sampleRate, double cutoff, double q) {
    // The frequency is clamped to 0.49 of the rate to stay below Nyquist; alpha sets the bandwidth
    // from q.
    const double w = 2.0 * Pi * std::min(cutoff, sampleRate * 0.49) / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(int sampleRate, double centre, double q) {
    const double w = 2.0 * Pi * std::min(centre, sampleRate * 0.49) / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // This form has gain 1 at the centre frequency.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(int sampleRate, double cutoff, double q) {
    Biquad f;
    f.SetLowPass(sampleRate, cutoff, q);
    return f;
}

Biquad Biquad::HighPass(int sampleRate, double cutoff, double q) {
    Biquad f;
    const double w = 2.0 * Pi * std::min(cutoff, sampleRate * 0.49) / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::BandPass(int sampleRate, double centre, double q) {
    Biquad f;
    f.SetBandPass(sampleRate, centre, q);
    return f;
}

float Biquad::Process(float x) {
    // Direct form I: the last two inputs and the last two outputs are the state.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// a = 1 - e^(-2 pi cutoff / rate); 12 Hz at 44100 Hz gives about 0.0017, a very slow follower.
OnePole::OnePole(int sampleRate, double cutoff) : a_(1.0 - std::exp(-2.0 * Pi * cutoff / sampleRate)) {}

float OnePole::LowPass(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

void MixInto(Samples& target, const Samples& source, size_t offset, float gain) {
    // The target grows with silence as needed, so mixing at an offset past its end leaves a gap of
    // zeros.
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

Samples Echo(const Samples& dry, int sampleRate, double delaySeconds, double feedback, double wet, double tailSeconds) {
    // At least one frame, so the circular index never takes a modulo of zero; 0.06 s at 44100 Hz
    // is 2646 frames.
    const size_t delay = std::max<size_t>(1, SecondsToFrames(delaySeconds, sampleRate));
    Samples out(dry.size() + SecondsToFrames(tailSeconds, sampleRate), 0.0f);
    std::vector<float> line(delay, 0.0f);
    OnePole damp(sampleRate, 3500);
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float in = i < dry.size() ? dry[i] : 0.0f;
        const float delayed = line[pos];
        // Feedback goes through a 3.5 kHz low-pass, so each repeat is duller than the one before,
        // while the dry input enters the line unfiltered.
        line[pos] = in + damp.LowPass(delayed) * static_cast<float>(feedback);
        pos = (pos + 1) % delay;
        // The dry signal stays at full level, plus the delayed signal scaled by wet; the output
        // runs tailSeconds past the input so the repeats can ring out.
        out[i] = in + delayed * static_cast<float>(wet);
    }
    return out;
}

void SoftSaturate(Samples& samples, float drive) {
    // Dividing by tanh(drive) sends ±1 back to ±1.
    const float norm = std::tanh(drive);
    for (float& s : samples) s = std::tanh(s * drive) / norm;
}

void RemoveDc(Samples& samples, int sampleRate) {
    // A 12 Hz corner takes out a constant offset while barely touching audible content.
    OnePole dc(sampleRate, 12.0);
    for (float& s : samples) s = dc.HighPass(s);
}

void FadeEdges(Samples& samples, int sampleRate, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = samples.size();
    const size_t in = std::min(n, SecondsToFrames(fadeInSeconds, sampleRate));
    const size_t out = std::min(n, SecondsToFrames(fadeOutSeconds, sampleRate));
    // Raised-cosine ramps turn the first and last samples to 0; each ramp is clamped to the buffer
    // length, so on short buffers the two can overlap.
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / in));
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / out));
}

float PeakOf(const Samples& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double RmsOf(const Samples& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / samples.size());
}

void NormalizePeak(Samples& samples, double decibels) {
    const float peak = PeakOf(samples);
    // Silent or empty buffers are left unchanged.
    if (peak <= 0) return;
    // For example, -3 dB sets the peak to about 0.708.
    const float scale = static_cast<float>(DecibelsToGain(decibels) / peak);
    for (float& s : samples) s *= scale;
}

Samples PluckedString(int sampleRate, double frequency, double seconds, double brightness, double decayPerSecond,
                      uint32_t seed) {
    // The loop holds period - 0.5 (averaging filter) - allpass delay samples.
    const double period = sampleRate / frequency;
    // Subtracting 0.6 rather than 0.5 keeps the fraction between 0.1 and 1.1, so the allpass
    // coefficient stays between about 0.82 and -0.05. Example: 220 Hz at 44100 Hz gives period
    // 200.45, length 199, fraction 0.95 and coefficient about 0.023.
    const size_t length = static_cast<size_t>(std::floor(period - 0.5 - 0.1));
    const double fraction = period - 0.5 - static_cast<double>(length);
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    std::vector<float> line(length);
    Noise noise(seed);
    // Brightness raises both the cutoff and the level of the noise in the excitation; the triangle
    // part is one period that starts at zero.
    OnePole soften(sampleRate, 800.0 + 9000.0 * brightness);
    // The excitation: a smooth pluck shape (strong fundamental) plus noise
    // for the bite of the attack.
    for (size_t i = 0; i < length; ++i) {
        const double shape = TriangleWave(static_cast<double>(i) / length + 0.25);
        line[i] = static_cast<float>(0.7 * shape + 0.5 * brightness * soften.LowPass(noise.Next()));
    }
    // Per-period loss that gives the wanted decay.
    const double loss = std::exp(-decayPerSecond / frequency);
    Samples out(SecondsToFrames(seconds, sampleRate));
    size_t pos = 0;
    float previous = 0;
    double apIn = 0, apOut = 0;
    for (float& o : out) {
        const float current = line[pos];
        // A two-point average of successive samples: a low-pass that lets high partials die first,
        // and half a sample of delay.
        const double averaged = 0.5 * (current + previous) * loss;
        previous = current;
        // A first-order allpass that supplies the fractional delay tuning the loop.
        const double tuned = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        apOut = tuned;
        line[pos] = static_cast<float>(tuned);
        // The output is the value read before that slot of the line is rewritten.
        o = current;
        pos = (pos + 1) % length;
    }
    RemoveDc(out, sampleRate);
    return out;
}

}  // namespace content::audio
