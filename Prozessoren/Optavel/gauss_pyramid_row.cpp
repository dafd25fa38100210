// The sizes and the reduction step of "GaussPyr".
//
// The reduction of a BYTE level runs its interior in vectors of 16-bit integers: the five rows of
// a window are combined column by column (at most 16 x 255), the combined row is split into its
// even and odd columns, and each sample takes its five columns from those (at most 256 x 255, so
// 16 bits hold every sum). Border samples, and all samples of the other types, are formed one by
// one with the kernel cut to the level.
#include "gauss_pyramid.hpp"
#include "simd.hpp"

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
    double sum = 0.0;
    int weights = 0;
    for (int i = i0; i <= i1; ++i) {
      const T* row = src + (2 * R + i) * stride + 2 * C;
      for (int j = j0; j <= j1; ++j) {
        const int w = kB[i + 2] * kB[j + 2];
        sum += static_cast<double>(w) * static_cast<double>(row[j]);
        weights += w;
      }
    }
    return static_cast<T>(sum / weights);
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

using namespace simd;

// The interior samples C = 1 .. last of row R (window rows 2R - 2 .. 2R + 2 inside the level) of
// a BYTE level, L 16-bit lanes at a time; returns the first C it did not form.
template <int L>
OPTAVEL_INLINE int32_t byteRowWith(const BYTE* src, ptrdiff_t stride, int32_t cols, int32_t R, BYTE* dst,
                                   uint16_t* even, uint16_t* odd) {
  using U = VecOf<uint16_t, L>;
  using B = VecOf<BYTE, L>;
  const BYTE* r0 = src + (2 * R - 2) * stride;
  // Vertical sums of columns 0 .. 2L - 1 per block, split into even and odd columns.
  U evenIndex, oddIndex;
  for (int k = 0; k < L; ++k) {
    evenIndex[k] = static_cast<uint16_t>(2 * k);
    oddIndex[k] = static_cast<uint16_t>(2 * k + 1);
  }
  int32_t c = 0;
  for (; c + 2 * L <= cols; c += 2 * L) {
    U part[2];
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      const int32_t at = c + h * L;
      B rows[5];
#pragma GCC unroll 5
      for (int i = 0; i < 5; ++i) load(rows[i], r0 + i * stride + at);
      const U a = __builtin_convertvector(rows[0], U), b = __builtin_convertvector(rows[1], U);
      const U m = __builtin_convertvector(rows[2], U), d = __builtin_convertvector(rows[3], U);
      const U e = __builtin_convertvector(rows[4], U);
      part[h] = a + e + m * 6 + (b + d) * 4;
    }
    store(even + c / 2, __builtin_shuffle(part[0], part[1], evenIndex));
    store(odd + c / 2, __builtin_shuffle(part[0], part[1], oddIndex));
  }
  for (; c < cols; ++c) {
    const uint16_t v = static_cast<uint16_t>(r0[c] + r0[4 * stride + c] + 6 * r0[2 * stride + c] +
                                             4 * (r0[stride + c] + r0[3 * stride + c]));
    (c % 2 == 0 ? even : odd)[c / 2] = v;
  }
  // Sample C takes even C - 1, C, C + 1 and odd C - 1, C: inside while 2C + 2 <= cols - 1.
  const int32_t end = (cols - 3) / 2 + 1;  // samples 1 .. end - 1 are inside
  int32_t C = 1;
  for (; C + L <= end; C += L) {
    U e0, e1, e2, o0, o1;
    load(e0, even + C - 1);
    load(e1, even + C);
    load(e2, even + C + 1);
    load(o0, odd + C - 1);
    load(o1, odd + C);
    const U s = e0 + e2 + e1 * 6 + (o0 + o1) * 4;
    store(dst + C, __builtin_convertvector(s >> 8, B));
  }
  for (; C < end; ++C)
    dst[C] = static_cast<BYTE>((even[C - 1] + even[C + 1] + 6 * even[C] + 4 * (odd[C - 1] + odd[C])) >> 8);
  return C;
}

#define OPTAVEL_PYRAMID_ISA(suffix, target, bytes)                                                            \
  target int32_t byteRow##suffix(const BYTE* src, ptrdiff_t stride, int32_t cols, int32_t R, BYTE* dst,         \
                                 uint16_t* even, uint16_t* odd) {                                             \
    return byteRowWith<bytes / 2>(src, stride, cols, R, dst, even, odd);                                     \
  }
OPTAVEL_PYRAMID_ISA(Avx512, OPTAVEL_AVX512, 64)
OPTAVEL_PYRAMID_ISA(Avx2, OPTAVEL_AVX2, 32)
OPTAVEL_PYRAMID_ISA(Base, , 16)
#undef OPTAVEL_PYRAMID_ISA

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
        static const auto row = pick(byteRowAvx512, byteRowAvx2, byteRowBase);
        from = 1;
        to = row(src, stride, cols, R, out, even.data(), odd.data());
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
