#pragma once
#include <complex>
#include <vector>

namespace content::audio {

// The discrete Fourier transform of `a`, in place (radix 2, no scaling):
// bin k becomes sum over n of a[n] * e^(-2 pi i k n / N). The size must be a
// power of two. Used to look at the spectrum of rendered sound.
void Fft(std::vector<std::complex<double>>& a);

}  // namespace content::audio
