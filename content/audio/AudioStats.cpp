/*
 * Measures interleaved 16-bit audio. MeasureAudio makes one pass over every sample for the peak,
 * the clipped count, the mean and the mean square. It then slides RmsDbOf over 400 ms windows in
 * half-window steps to find the loudest stretch, and calls BandShares for the spectral split.
 * Every level goes through ToDb, whose silence value of -200 matches the AudioStats defaults.
 * DescribeStats turns the result into one line of text.
 */
#include "content/audio/AudioStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "content/audio/Fft.h"
#include "content/audio/Synth.h"

namespace content::audio {

namespace {

// Zero or less maps to a -200 dB floor instead of minus infinity; 0.5 of full scale gives about
// -6.02 dB.
double ToDb(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }

// Averages windowed spectra of the mono mix over the whole sound.
std::array<double, 5> BandShares(const std::vector<int16_t>& s, int channels, int sampleRate) {
    // A power of two, as Fft needs; at 44100 Hz each bin is about 10.8 Hz wide.
    constexpr size_t N = 4096;
    static constexpr double Edges[] = {150, 600, 2400, 6000};
    std::array<double, 5> energy{};
    const size_t frames = s.size() / static_cast<size_t>(channels);
    std::vector<std::complex<double>> buffer(N);
    for (size_t start = 0; start < frames; start += N) {
        for (size_t i = 0; i < N; ++i) {
            double v = 0;
            // Frames past the end of the last block stay zero, so the final partial block is
            // zero-padded.
            if (start + i < frames)
                for (int c = 0; c < channels; ++c)
                    v += s[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const double hann = 0.5 - 0.5 * std::cos(2 * Pi * static_cast<double>(i) / N);
            // The mix is averaged over channels, scaled so full scale is 1, then Hann-windowed to
            // cut spectral leakage.
            buffer[i] = v / 32768.0 / channels * hann;
        }
        Fft(buffer);
        // Starting at 1 skips the DC bin, and stopping below N/2 skips the mirrored half.
        for (size_t k = 1; k < N / 2; ++k) {
            const double f = static_cast<double>(k) * sampleRate / N;
            // upper_bound gives the band index: 1000 Hz lands in band 2 (600-2400), and exactly
            // 600 Hz also goes to band 2.
            const size_t band =
                static_cast<size_t>(std::upper_bound(std::begin(Edges), std::end(Edges), f) - std::begin(Edges));
            energy[band] += std::norm(buffer[k]);
        }
    }
    double total = 0;
    for (double e : energy) total += e;
    // The shares then sum to 1; silence leaves them all zero.
    if (total > 0)
        for (double& e : energy) e /= total;
    return energy;
}

}  // namespace

double RmsDbOf(const std::vector<int16_t>& s, int channels, size_t firstFrame, size_t frames) {
    const size_t begin = firstFrame * static_cast<size_t>(channels);
    // End is clamped to the data, so a stretch that starts past the end gives -200.
    const size_t end = std::min(s.size(), (firstFrame + frames) * static_cast<size_t>(channels));
    if (begin >= end) return -200;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return ToDb(std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0);
}

AudioStats MeasureAudio(const std::vector<int16_t>& s, int channels, int sampleRate) {
    AudioStats st;
    if (s.empty() || channels < 1 || sampleRate < 1) return st;
    const size_t frames = s.size() / static_cast<size_t>(channels);
    st.seconds = static_cast<double>(frames) / sampleRate;
    int peak = 0;
    double sum = 0, sumSquares = 0;
    for (int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        // -32768 also counts, because the test is at or beyond ±32767.
        if (v >= 32767 || v <= -32767) ++st.clipped;
        sum += v;
        sumSquares += static_cast<double>(v) * v;
    }
    st.peakDb = ToDb(peak / 32768.0);
    st.rmsDb = ToDb(std::sqrt(sumSquares / static_cast<double>(s.size())) / 32768.0);
    st.dcOffset = sum / static_cast<double>(s.size()) / 32768.0;
    // 0.4 s of frames, e.g. 17640 at 44100 Hz, so windows start every 8820 frames and overlap by
    // half.
    const size_t window = static_cast<size_t>(sampleRate) * 4 / 10;
    for (size_t f = 0; f < frames; f += window / 2)
        st.loudestRmsDb = std::max(st.loudestRmsDb, RmsDbOf(s, channels, f, window));
    st.bandShare = BandShares(s, channels, sampleRate);
    st.startLevel = std::abs(s.front()) / 32768.0;
    st.endLevel = std::abs(s[(frames - 1) * static_cast<size_t>(channels)]) / 32768.0;
    return st;
}

std::string DescribeStats(const AudioStats& st) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "%6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  loudest400ms %6.2f dBFS  dc %+.4f  clipped %zu  "
                  "bands(<150/-600/-2.4k/-6k/>6k) %2.0f/%2.0f/%2.0f/%2.0f/%2.0f %%  edges %.4f/%.4f",
                  st.seconds, st.peakDb, st.rmsDb, st.loudestRmsDb, st.dcOffset, st.clipped, st.bandShare[0] * 100,
                  st.bandShare[1] * 100, st.bandShare[2] * 100, st.bandShare[3] * 100, st.bandShare[4] * 100,
                  st.startLevel, st.endLevel);
    return text;
}

}  // namespace content::audio
