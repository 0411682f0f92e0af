// The spectrum transform the sound checks use: it matches the plain sum it stands for.
#include "content/audio/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

namespace {

using Spectrum = std::vector<std::complex<double>>;

// The transform written as its definition: bin k is sum over n of x[n] e^(-2 pi i k n / N).
Spectrum PlainSum(const Spectrum& x) {
    const size_t n = x.size();
    Spectrum out(n);
    for (size_t k = 0; k < n; ++k)
        for (size_t t = 0; t < n; ++t)
            out[k] += x[t] * std::polar(1.0, -2 * M_PI * static_cast<double>(k * t % n) / static_cast<double>(n));
    return out;
}

void ExpectNear(const Spectrum& got, const Spectrum& want, const char* label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].real(), want[k].real(), 1e-9) << label << " bin " << k;
        EXPECT_NEAR(got[k].imag(), want[k].imag(), 1e-9) << label << " bin " << k;
    }
}

TEST(Fft, MatchesThePlainSum) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> sample(-1, 1);
    for (size_t n : {1u, 2u, 8u, 64u}) {
        Spectrum x(n);
        for (auto& v : x) v = {sample(random), sample(random)};
        Spectrum transformed = x;
        content::audio::Fft(transformed);
        ExpectNear(transformed, PlainSum(x), ("size " + std::to_string(n)).c_str());
    }
}

TEST(Fft, PutsACosineInItsTwoBins) {
    constexpr size_t n = 32, bin = 5;
    Spectrum x(n);
    for (size_t t = 0; t < n; ++t) x[t] = std::cos(2 * M_PI * bin * t / n);
    content::audio::Fft(x);
    for (size_t k = 0; k < n; ++k) {
        const double expected = k == bin || k == n - bin ? n / 2.0 : 0.0;
        EXPECT_NEAR(std::abs(x[k]), expected, 1e-9) << "bin " << k;
    }
}

}  // namespace
