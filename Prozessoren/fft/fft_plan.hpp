#pragma once
// The fast Fourier transform of this library: iterative radix 2, decimation in time, on split
// real and imaginary arrays of doubles.
//
//   FftPlan plan(n);                          // n a power of two, 1 included
//   fft1D(re, im, plan);                      // X[k] = sum_t x[t] exp(-2 pi i k t / n)
//   ifft1D(re, im, plan);                     // x[t] = sum_k X[k] exp(+2 pi i k t / n), unscaled
//
// A plan holds what does not depend on the data: the bit-reversal exchanges and the twiddle
// factors of every stage, each stage's factors contiguous, so that a transform allocates nothing
// and calls no trigonometric function. Results come in natural order. The factors at a quarter
// turn are exact (0, -1), and the others are correctly rounded cosines and sines, so a line of
// real values symmetric about its middle gives imaginary parts that cancel to rounding only.
//
// FftPlan::columns transforms `width` lines at once that lie side by side: n rows of `width`
// doubles each, row t holding element t of every line. Each butterfly then runs along a whole
// row, which keeps the column pass of a two-dimensional transform in contiguous memory.
//
// Fft2D is the two-dimensional transform of one plane, rows first, then columns in strips of a
// few columns copied into a small buffer that stays in the cache. It keeps its plans and buffers
// between matrices of equal size; the data enter and leave through the caller's row loader and
// strip store, so the element types of the caller never reach this code.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fftlib {

enum class Direction { Forward, Inverse };

// True for 1, 2, 4, ...; false for 0 and negatives.
inline bool isPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

class FftPlan {
 public:
  // n must be a power of two.
  explicit FftPlan(int32_t n = 1);
  int32_t size() const { return n_; }

  // One line of n values, in place.
  void line(double* re, double* im, Direction d) const;
  // `width` lines side by side (n rows of width doubles, row stride width), in place.
  void columns(double* re, double* im, size_t width, Direction d) const;

 private:
  int32_t n_ = 1;
  std::vector<uint32_t> swaps_;  // pairs (i, j), i < j, of the bit-reversal permutation
  std::vector<double> wr_;       // cos(pi j / h) of every stage h = 1, 2, 4, ..., j < h
  std::vector<double> wi_;       // -sin(pi j / h), the forward factors' imaginary parts
  std::vector<double> wiInv_;    // +sin(pi j / h), the inverse factors' imaginary parts
};

inline void fft1D(double* re, double* im, const FftPlan& plan) { plan.line(re, im, Direction::Forward); }
inline void ifft1D(double* re, double* im, const FftPlan& plan) { plan.line(re, im, Direction::Inverse); }

class Fft2D {
 public:
  // Columns per strip of the column pass.
  static constexpr size_t kStrip = 8;

  // Prepares plans and buffers for width x height (powers of two); keeps them when unchanged.
  void resize(int32_t width, int32_t height);
  int32_t width() const { return rows_.size(); }
  int32_t height() const { return cols_.size(); }

  // Transforms one plane. load(r, re, im) fills row r (width values each); after the row and
  // column passes store(u0, count, re, im) receives columns u0 .. u0 + count - 1 of the result,
  // laid out as height rows of count values (row v of the strip at re + v * count).
  template <class Load, class Store>
  void run(Direction d, Load&& load, Store&& store) {
    const size_t w = static_cast<size_t>(width()), h = static_cast<size_t>(height());
    for (size_t r = 0; r < h; ++r) {
      double* re = re_.data() + r * w;
      double* im = im_.data() + r * w;
      load(r, re, im);
      rows_.line(re, im, d);
    }
    for (size_t u0 = 0; u0 < w; u0 += kStrip) {
      const size_t count = w - u0 < kStrip ? w - u0 : kStrip;
      gatherStrip(u0, count);
      cols_.columns(stripRe_.data(), stripIm_.data(), count, d);
      store(u0, count, static_cast<const double*>(stripRe_.data()), static_cast<const double*>(stripIm_.data()));
    }
  }

 private:
  void gatherStrip(size_t u0, size_t count);

  FftPlan rows_;
  FftPlan cols_;
  std::vector<double> re_, im_;            // height rows of width values
  std::vector<double> stripRe_, stripIm_;  // height rows of up to kStrip values
};

}  // namespace fftlib
