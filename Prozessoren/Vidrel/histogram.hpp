#pragma once
// "Histogramm": one histogram per plane of a matrix, with 2^bits bins over the grey values 0 to
// 255, optionally cumulated and divided by the pixel count.
//
// An element becomes a grey value g as follows: BYTE as it is; LONG clamped into 0..255; float
// and double truncated toward zero and clamped into 0..255, NaN counting as 0. Grey value g falls
// into bin g >> (8 - bits). The body works in two steps over plain buffers:
//
//   HistogramCounts counts;
//   counts.count(view);                               // view: the input matrix
//   double top = counts.store(bits, cumulative, divisor, out);
//
// store() writes bin b of plane k at out[b * planes + k] (one output row of bins pixels with the
// input's planes) and returns the largest bin value before the division, the running sums in the
// cumulative case. Counting is exact; the bin values are those of counting in double.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace vidrel {

// Input and output BYTE, LONG, float or double (SHORT is refused although the records admit it).
using HistogramPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// BitResolution clamped into 0..8.
inline int32_t histogramBits(int32_t bitResolution) { return std::clamp(bitResolution, 0, 8); }
inline int32_t histogramBins(int32_t bits) { return int32_t{1} << bits; }

template <class T>
inline uint32_t greyValue(T v) {
  if constexpr (std::is_same_v<T, BYTE>) {
    return v;
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<uint32_t>(std::clamp<T>(v, 0, 255));
  } else {
    const double d = static_cast<double>(v);
    return d >= 255.0 ? 255u : (d > 0.0 ? static_cast<uint32_t>(d) : 0u);
  }
}

class HistogramCounts {
 public:
  // Counts every grey value of every plane of `in`; the counts of a previous matrix are dropped.
  template <class T>
  void count(const zkMatrixView<const T>& in) {
    planes_ = in.planes;
    counts_.assign(static_cast<size_t>(planes_) * 256, 0);
    if (planes_ == 1 && in.continuous()) {
      countRow(in.data, in.size());
      return;
    }
    const size_t pixels = static_cast<size_t>(in.width);
    for (int32_t y = 0; y < in.height; ++y) {
      const T* row = in.row(y);
      if (planes_ == 1)
        countRow(row, pixels);
      else
        for (size_t j = 0; j < pixels; ++j)
          for (int32_t k = 0; k < planes_; ++k) ++counts_[static_cast<size_t>(k) * 256 + greyValue(row[j * planes_ + k])];
    }
  }

  // Writes the bins of every plane divided by `divisor` and returns the largest value before the
  // division.
  template <class TOut>
  double store(int32_t bits, bool cumulative, double divisor, TOut* out) const {
    const int32_t bins = histogramBins(bits);
    const int32_t width = 256 / bins;
    double top = 0.0;
    for (int32_t k = 0; k < planes_; ++k) {
      const uint32_t* c = counts_.data() + static_cast<size_t>(k) * 256;
      double running = 0.0;
      for (int32_t b = 0; b < bins; ++b) {
        uint64_t n = 0;
        for (int32_t g = b * width; g < (b + 1) * width; ++g) n += c[g];
        const double value = cumulative ? (running += static_cast<double>(n)) : static_cast<double>(n);
        top = std::max(top, value);
        out[static_cast<size_t>(b) * planes_ + k] = zk::convert<TOut>(value / divisor);
      }
    }
    return top;
  }

 private:
  // One plane: four interleaved tables keep neighbouring equal values from waiting on each
  // other's increments.
  template <class T>
  void countRow(const T* row, size_t n) {
    uint32_t* c = counts_.data();
    uint32_t part[4][256] = {};
    size_t j = 0;
    for (; j + 4 <= n; j += 4) {
      ++part[0][greyValue(row[j])];
      ++part[1][greyValue(row[j + 1])];
      ++part[2][greyValue(row[j + 2])];
      ++part[3][greyValue(row[j + 3])];
    }
    for (; j < n; ++j) ++part[0][greyValue(row[j])];
    for (int g = 0; g < 256; ++g) c[g] += part[0][g] + part[1][g] + part[2][g] + part[3][g];
  }

  int32_t planes_ = 0;
  std::vector<uint32_t> counts_;
};

}  // namespace vidrel
