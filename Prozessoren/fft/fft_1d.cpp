#include "fft_1d.hpp"

#include <cmath>
#include <utility>

namespace fftlib {
namespace {

// The step factor of a stage is (cos theta, sign * sin theta): sign -1 forward, +1 inverse.
void radix2(double* re, double* im, int32_t n, double sign) {
  if (n < 2) return;
  for (int32_t i = 1, j = 1; i < n; ++i) {  // bit reversal with 1-based counters
    if (i < j) {
      std::swap(re[i - 1], re[j - 1]);
      std::swap(im[i - 1], im[j - 1]);
    }
    int32_t k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  constexpr double kPi = 3.141592653589793;
  for (int32_t le = 2; le <= n; le *= 2) {
    const int32_t half = le / 2;
    const double theta = kPi / half;
    const double wRe = std::cos(theta), wIm = sign * std::sin(theta);
    double uRe = 1.0, uIm = 0.0;
    for (int32_t j = 0; j < half; ++j) {
      for (int32_t a = j; a < n; a += le) {
        const int32_t b = a + half;
        const double tRe = uRe * re[b] - uIm * im[b];
        const double tIm = uIm * re[b] + uRe * im[b];
        re[b] = re[a] - tRe;
        im[b] = im[a] - tIm;
        re[a] += tRe;
        im[a] += tIm;
      }
      const double next = uRe * wRe - uIm * wIm;
      uIm = uRe * wIm + uIm * wRe;
      uRe = next;
    }
  }
}

}  // namespace

void fft1D(double* re, double* im, int32_t n) { radix2(re, im, n, -1.0); }
void ifft1D(double* re, double* im, int32_t n) { radix2(re, im, n, 1.0); }

}  // namespace fftlib
