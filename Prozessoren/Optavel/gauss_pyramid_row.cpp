// The sizes and the reduction step of "GaussPyr".
//
// The reduction of a BYTE level runs its interior in vectors of 16-bit integers: the five rows of
// a window are combined column by column (at most 16 x 255), the combined row is split into its
// even and odd columns, and each sample takes its five columns from those (at most 256 x 255, so
// 16 bits hold every sum). Border samples, and all samples of the other types, are formed one by
// one with the kernel cut to the level; a double sample whose sum passes the double range is
// summed again in long double.
#include <cmath>

#include "gauss_pyramid.hpp"

namespace optavel {

PyramidShape::PyramidShape(int32_t x_, int32_t y_, int32_t level_, int32_t lowest)
    : x(x_), y(y_), level(level_), lowestOnly(lowest == 0), laplace(lowest == 2 && y_ >= 2) {
  m = y >= 2 ? y & ~1 : 1;
  n = x >= 2 ? x & ~1 : 0;
  outX = lowestOnly ? x >> level : x;
  outY = lowestOnly ? (y == 1 ? y : y >> level) : y;
}

int32_t PyramidShape::rows(int32_t j) const {
  if (y < 2) return 1;
  return static_cast<int32_t>((static_cast<int64_t>(m) + (int64_t{1} << j) - 1) >> j);
}

int32_t PyramidShape::cols(int32_t j) const {
  return static_cast<int32_t>((static_cast<int64_t>(n) + (int64_t{1} << j) - 1) >> j);
}

namespace {

constexpr int kB[5] = {1, 4, 6, 4, 1};

// Sample (R, C) with the kernel cut to the level.
template <class T>
T cutSample(const T* src, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t R, int32_t C) {
  const int i0 = std::max(-2, -2 * R), i1 = std::min<int32_t>(2, rows - 1 - 2 * R);
  const int j0 = std::max(-2, -2 * C), j1 = std::min<int32_t>(2, cols - 1 - 2 * C);
  if constexpr (std::is_floating_point_v<T>) {
    const auto weighted = [&]<class S>(S sum) {
      int weights = 0;
      for (int i = i0; i <= i1; ++i) {
        const T* row = src + (2 * R + i) * stride + 2 * C;
        for (int j = j0; j <= j1; ++j) {
          const int w = kB[i + 2] * kB[j + 2];
          sum += static_cast<S>(w) * static_cast<S>(row[j]);
          weights += w;
        }
      }
      return static_cast<T>(sum / weights);
    };
    const T sample = weighted(0.0);
    // The weighted sum of doubles beyond a 256th of the largest one passes the double range,
    // their mean never: summed again in long double, whose range holds it.
    if constexpr (std::is_same_v<T, double>)
      if (!std::isfinite(sample)) return weighted(0.0L);
    return sample;
  } else {
    int64_t sum = 0;
    int64_t rowWeight = 0, colWeight = 0;
    for (int j = j0; j <= j1; ++j) colWeight += kB[j + 2];
    for (int i = i0; i <= i1; ++i) {
      const T* row = src + (2 * R + i) * stride + 2 * C;
      int64_t part = 0;
      for (int j = j0; j <= j1; ++j) part += kB[j + 2] * static_cast<int64_t>(row[j]);
      sum += kB[i + 2] * part;
      rowWeight += kB[i + 2];
    }
    return static_cast<T>(sum / (rowWeight * colWeight));
  }
}

}  // namespace

template <class T>
void reduceLevel(const T* src, ptrdiff_t stride, int32_t rows, int32_t cols, bool oneRow, T* dst,
                 ptrdiff_t dstStride) {
  const int32_t outRows = oneRow ? 1 : (rows + 1) / 2;
  const int32_t outCols = (cols + 1) / 2;
  std::vector<uint16_t> even, odd;
  if constexpr (std::is_same_v<T, BYTE>) {
    even.resize(static_cast<size_t>(outCols) + 1);
    odd.resize(static_cast<size_t>(outCols) + 1);
  }
  for (int32_t R = 0; R < outRows; ++R) {
    T* out = dst + R * dstStride;
    int32_t from = 0, to = 0;  // samples formed in the interior
    if constexpr (std::is_same_v<T, BYTE>) {
      if (2 * R - 2 >= 0 && 2 * R + 2 <= rows - 1 && cols >= 5) {
        from = 1;
        to = reduceByteRow(src, stride, cols, R, out, even.data(), odd.data());
      }
    }
    for (int32_t C = 0; C < outCols; ++C) {
      if (C == from && to > from) {
        C = to - 1;
        continue;
      }
      out[C] = cutSample(src, stride, rows, cols, R, C);
    }
  }
}

template void reduceLevel(const BYTE*, ptrdiff_t, int32_t, int32_t, bool, BYTE*, ptrdiff_t);
template void reduceLevel(const LONG*, ptrdiff_t, int32_t, int32_t, bool, LONG*, ptrdiff_t);
template void reduceLevel(const float*, ptrdiff_t, int32_t, int32_t, bool, float*, ptrdiff_t);
template void reduceLevel(const double*, ptrdiff_t, int32_t, int32_t, bool, double*, ptrdiff_t);

}  // namespace optavel
