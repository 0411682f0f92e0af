/*
 * Turns interleaved 16-bit PCM into a PNG image with one column per hop of rate / pixelsPerSecond
 * frames and 360 rows that span 40 Hz to 11 kHz on a logarithmic scale. For each column, the
 * channels are mixed to mono and 4096 frames centred on the column are windowed with a Hann window
 * and transformed. Each row then reads one bin's magnitude in decibels and maps it to a colour.
 * libpng writes the finished rows from top to bottom.
 */
#include "tools/soundcheck/Spectrogram.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <complex>
#include <cstdio>

#include "content/audio/Fft.h"

namespace {

constexpr int Height = 360;
constexpr double LowHz = 40, HighHz = 11000;

// Dark blue through green to yellow.
void Colour(double level, png_byte* rgb) {
    // Red starts above t = 0.4, green above about 0.13, and blue peaks at t = 0.35 with a value of
    // 204.
    const double t = std::clamp(level, 0.0, 1.0);
    rgb[0] = static_cast<png_byte>(255 * std::clamp(2 * t - 0.8, 0.0, 1.0));
    rgb[1] = static_cast<png_byte>(255 * std::clamp(1.5 * t - 0.2, 0.0, 1.0));
    rgb[2] = static_cast<png_byte>(255 * std::clamp(0.5 - std::abs(t - 0.35), 0.0, 1.0) * 1.6);
}

}  // namespace

bool WriteSpectrogram(const std::string& path, const std::vector<int16_t>& pcm, int channels, int rate,
                      int pixelsPerSecond) {
    constexpr size_t N = 4096;
    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    // Example: 44100 Hz at 20 columns per second gives a hop of 2205 frames per column.
    const size_t hop = static_cast<size_t>(rate / pixelsPerSecond);
    const int width = static_cast<int>(frames / hop);
    // Audio shorter than one hop gives no image and returns false before any file is opened.
    if (width < 1) return false;
    std::vector<png_byte> image(static_cast<size_t>(width) * Height * 3);
    std::vector<std::complex<double>> buffer(N);
    for (int x = 0; x < width; ++x) {
        const size_t centre = static_cast<size_t>(x) * hop;
        for (size_t i = 0; i < N; ++i) {
            // The window starts N/2 frames before the column's frame; frames before the start or
            // past the end count as silence.
            const long f = static_cast<long>(centre + i) - static_cast<long>(N / 2);
            double v = 0;
            if (f >= 0 && static_cast<size_t>(f) < frames)
                for (int c = 0; c < channels; ++c) v += pcm[static_cast<size_t>(f) * channels + c];
            buffer[i] =
                v / 32768.0 / channels * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / N));
        }
        content::audio::Fft(buffer);
        for (int y = 0; y < Height; ++y) {
            // Row 0 at the top is 11000 Hz and row 359 at the bottom is 40 Hz, spaced evenly in
            // log frequency.
            const double hz = LowHz * std::pow(HighHz / LowHz, static_cast<double>(Height - 1 - y) / (Height - 1));
            // Example: 1000 Hz at 44100 Hz falls in bin 92; bins are capped just below half the
            // rate.
            const size_t bin = std::min(N / 2 - 1, static_cast<size_t>(hz * N / rate));
            // Dividing by N/4 makes a full-scale sine read about 0 dB after the Hann window, and
            // 1e-9 keeps log10 away from zero; the colour level then maps -80 dB to 0 and -10 dB
            // to 1.
            const double db = 20 * std::log10(std::abs(buffer[bin]) / (N / 4) + 1e-9);
            Colour((db + 80) / 70, &image[(static_cast<size_t>(y) * width + x) * 3]);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a write error, and the structs and file are released before
    // returning false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < Height; ++y) png_write_row(png, &image[static_cast<size_t>(y) * width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}
