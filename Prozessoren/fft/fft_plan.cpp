#include "fft_plan.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fftlib {

namespace {

// The butterfly loops are built twice, for the base instruction set and for AVX2 (without fused
// multiply-add, so both give the same bits); the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define FFT_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define FFT_KERNEL
#endif

// Stages of half-length 1 and 2 of one line: their factors are 1 and -i (+i inverse), applied
// exactly. sign is +1 forward, -1 inverse.
FFT_KERNEL void firstStages(double* re, double* im, size_t n, double sign) {
  for (size_t a = 0; a + 1 < n; a += 2) {
    const double br = re[a + 1], bi = im[a + 1];
    re[a + 1] = re[a] - br;
    im[a + 1] = im[a] - bi;
    re[a] += br;
    im[a] += bi;
  }
  if (n < 4) return;
  for (size_t a = 0; a < n; a += 4) {
    double br = re[a + 2], bi = im[a + 2];
    re[a + 2] = re[a] - br;
    im[a + 2] = im[a] - bi;
    re[a] += br;
    im[a] += bi;
    // t = w * x[b] with w = (0, -sign)
    br = sign * im[a + 3];
    bi = -sign * re[a + 3];
    re[a + 3] = re[a + 1] - br;
    im[a + 3] = im[a + 1] - bi;
    re[a + 1] += br;
    im[a + 1] += bi;
  }
}

// One stage of half-length h >= 4 of one line; wr, wi the stage's h factors.
FFT_KERNEL void lineStage(double* re, double* im, size_t n, size_t h, const double* wr, const double* wi) {
  for (size_t blk = 0; blk < n; blk += 2 * h) {
    double* __restrict ar = re + blk;
    double* __restrict ai = im + blk;
    double* __restrict br = re + blk + h;
    double* __restrict bi = im + blk + h;
    for (size_t j = 0; j < h; ++j) {
      const double tr = wr[j] * br[j] - wi[j] * bi[j];
      const double ti = wr[j] * bi[j] + wi[j] * br[j];
      br[j] = ar[j] - tr;
      bi[j] = ai[j] - ti;
      ar[j] += tr;
      ai[j] += ti;
    }
  }
}

// One butterfly between rows a and b of `width` lines side by side, factor (wr, wi).
FFT_KERNEL void rowButterfly(double* __restrict ar, double* __restrict ai, double* __restrict br,
                             double* __restrict bi, size_t width, double wr, double wi) {
  for (size_t k = 0; k < width; ++k) {
    const double tr = wr * br[k] - wi * bi[k];
    const double ti = wr * bi[k] + wi * br[k];
    br[k] = ar[k] - tr;
    bi[k] = ai[k] - ti;
    ar[k] += tr;
    ai[k] += ti;
  }
}

}  // namespace

FftPlan::FftPlan(int32_t n) : n_(n) {
  const uint32_t un = static_cast<uint32_t>(n);
  for (uint32_t i = 1, j = 0; i < un; ++i) {
    uint32_t bit = un >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      swaps_.push_back(i);
      swaps_.push_back(j);
    }
  }
  // Factors of stage h at offset h - 1: exp(-i pi j / h).
  const double pi = 3.141592653589793;
  wr_.resize(un > 1 ? un - 1 : 0);
  wi_.resize(wr_.size());
  for (uint32_t h = 1; h < un; h *= 2) {
    for (uint32_t j = 0; j < h; ++j) {
      double c, s;
      if (4 * j == 2 * h) {
        c = 0.0, s = 1.0;
      } else {
        const double angle = pi * static_cast<double>(j) / static_cast<double>(h);
        c = std::cos(angle), s = std::sin(angle);
      }
      wr_[h - 1 + j] = c;
      wi_[h - 1 + j] = -s;
    }
  }
  wiInv_.resize(wi_.size());
  for (size_t i = 0; i < wi_.size(); ++i) wiInv_[i] = -wi_[i];
}

void FftPlan::line(double* re, double* im, Direction d) const {
  for (size_t s = 0; s < swaps_.size(); s += 2) {
    std::swap(re[swaps_[s]], re[swaps_[s + 1]]);
    std::swap(im[swaps_[s]], im[swaps_[s + 1]]);
  }
  const size_t n = static_cast<size_t>(n_);
  firstStages(re, im, n, d == Direction::Forward ? 1.0 : -1.0);
  const double* wi = d == Direction::Forward ? wi_.data() : wiInv_.data();
  for (size_t h = 4; h < n; h *= 2) lineStage(re, im, n, h, wr_.data() + h - 1, wi + h - 1);
}

void FftPlan::columns(double* re, double* im, size_t width, Direction d) const {
  for (size_t s = 0; s < swaps_.size(); s += 2) {
    std::swap_ranges(re + swaps_[s] * width, re + (swaps_[s] + 1) * width, re + swaps_[s + 1] * width);
    std::swap_ranges(im + swaps_[s] * width, im + (swaps_[s] + 1) * width, im + swaps_[s + 1] * width);
  }
  const size_t n = static_cast<size_t>(n_);
  const double* wi = d == Direction::Forward ? wi_.data() : wiInv_.data();
  for (size_t h = 1; h < n; h *= 2) {
    for (size_t blk = 0; blk < n; blk += 2 * h) {
      for (size_t j = 0; j < h; ++j) {
        const size_t a = (blk + j) * width, b = a + h * width;
        rowButterfly(re + a, im + a, re + b, im + b, width, wr_[h - 1 + j], wi[h - 1 + j]);
      }
    }
  }
}

void Fft2D::resize(int32_t width, int32_t height) {
  if (width == rows_.size() && height == cols_.size() && !re_.empty()) return;
  rows_ = FftPlan(width);
  cols_ = FftPlan(height);
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  re_.assign(w * h, 0.0);
  im_.assign(w * h, 0.0);
  stripRe_.assign(h * kStrip, 0.0);
  stripIm_.assign(h * kStrip, 0.0);
}

void Fft2D::gatherStrip(size_t u0, size_t count) {
  const size_t w = static_cast<size_t>(width()), h = static_cast<size_t>(height());
  for (size_t v = 0; v < h; ++v) {
    std::copy_n(re_.data() + v * w + u0, count, stripRe_.data() + v * count);
    std::copy_n(im_.data() + v * w + u0, count, stripIm_.data() + v * count);
  }
}

}  // namespace fftlib
