#pragma once
// The one-dimensional radix-2 transforms of one line, in place on split real and imaginary
// arrays of n doubles, n a power of two (1 included), unscaled:
//
//   fft1D:  X[k] = sum_t x[t] exp(-2 pi i k t / n)
//   ifft1D: x[t] = sum_k X[k] exp(+2 pi i k t / n)
//
// Decimation in time after a bit-reversal permutation; each stage takes one cosine and one sine
// and advances its twiddle factor by complex multiplication, so the results carry that rounding.
// The image transforms run on FftPlan (fft_plan.hpp), which is faster and tabulates its factors;
// these are the plain line transforms for single lines and as the reference of the textbook form.
#include <cstdint>

namespace fftlib {

void fft1D(double* re, double* im, int32_t n);
void ifft1D(double* re, double* im, int32_t n);

}  // namespace fftlib
