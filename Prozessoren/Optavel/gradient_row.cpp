// The kernel table, the passes and the row kernels of "Gradienten".
//
// The row kernels handle whole vectors; the last part of a row goes through the same vector code
// on a padded copy, so every element of a row is formed by the same operations.
#include <cmath>
#include <limits>

#include "gradient.hpp"
#include "zkSimd.h"

namespace optavel {

namespace {

const double kKernel1x3[] = {1, 0, -1};
const double kKernel3x3[] = {0.107, 0, -0.107, 0.787, 0, -0.787, 0.107, 0, -0.107};
const double kKernel5x5[] = {0.004, 0.018, 0, -0.018, -0.004, 0.037, 0.192, 0, -0.192, -0.037, 0.08,  0.419, 0,
                             -0.419, -0.08, 0.037, 0.192, 0, -0.192, -0.037, 0.004, 0.018, 0, -0.018, -0.004};
const double kKernel5x7[] = {0.002, 0.016, 0.036, 0, -0.036, -0.016, -0.002, 0.009, 0.073, 0.163, 0, -0.163,
                             -0.073, -0.009, 0.015, 0.12,  0.268, 0, -0.268, -0.12, -0.015, 0.009, 0.073, 0.163,
                             0,     -0.163, -0.073, -0.009, 0.002, 0.016, 0.036, 0, -0.036, -0.016, -0.002};
const GradientKernel kKernels[] = {{1, 3, kKernel1x3}, {3, 3, kKernel3x3}, {5, 5, kKernel5x5}, {5, 7, kKernel5x7}};

}  // namespace

const GradientKernel* gradientKernel(int32_t choice) {
  return choice >= 0 && choice < 4 ? &kKernels[choice] : nullptr;
}

namespace {

// The taps of the kernel laid on the image as tabled or transposed, column offset i outer and row
// offset j inner, zero weights left out.
GradientPass makePass(const GradientKernel& k, bool transposed) {
  GradientPass p;
  p.halfX = (transposed ? k.rows : k.cols) / 2;
  p.halfY = (transposed ? k.cols : k.rows) / 2;
  for (int i = -p.halfX; i <= p.halfX; ++i)
    for (int j = -p.halfY; j <= p.halfY; ++j) {
      const double w = transposed ? k.at(p.halfX + i, p.halfY + j) : k.at(p.halfY + j, p.halfX + i);
      if (w != 0.0) p.taps.push_back({i, j, w});
    }
  return p;
}

}  // namespace

GradientPass horizontalPass(const GradientKernel& k) { return makePass(k, false); }
GradientPass verticalPass(const GradientKernel& k) { return makePass(k, true); }

namespace {

using namespace zk::simd;

constexpr int64_t kSign = std::numeric_limits<int64_t>::min();
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSixthPi = 0.5235987755982989;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTan15 = 0.2679491924311227;

}  // namespace

// The kernels for each instruction set, the same source compiled three times. The instruction
// sets are GCC's pragmas; clang (the fuzz tree) compiles all three for the base set, which gives
// the same results on the same lanes.
#if !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512dq,avx512vl")
#endif
namespace isa_avx512 {
using namespace zk::simd;
constexpr int kLanes = 8;
#include "gradient_kernels.inc"
}  // namespace isa_avx512
#if !defined(__clang__)
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace isa_avx2 {
using namespace zk::simd;
constexpr int kLanes = 4;
#include "gradient_kernels.inc"
}  // namespace isa_avx2
#if !defined(__clang__)
#pragma GCC pop_options
#endif

namespace isa_base {
using namespace zk::simd;
constexpr int kLanes = 2;
#include "gradient_kernels.inc"
}  // namespace isa_base

void correlateRow(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out) {
  static const auto f = zk::simd::pick(isa_avx512::correlate, isa_avx2::correlate, isa_base::correlate);
  f(src, taps, count, n, out);
}

double polarRow(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax) {
  static const auto f = zk::simd::pick(isa_avx512::polar, isa_avx2::polar, isa_base::polar);
  return f(a, b, n, threshold, m, d, mmax);
}

template <class TOut>
void storeScaled(const double* v, size_t n, double divisor, double offset, double factor, TOut* out, ptrdiff_t step) {
  static const auto f =
      zk::simd::pick(isa_avx512::storeRow<TOut>, isa_avx2::storeRow<TOut>, isa_base::storeRow<TOut>);
  f(v, n, divisor, offset, factor, out, step);
}
template void storeScaled(const double*, size_t, double, double, double, BYTE*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, LONG*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, float*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, double*, ptrdiff_t);

void correlateRowBase(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out) {
  isa_base::correlate(src, taps, count, n, out);
}

double polarRowBase(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax) {
  return isa_base::polar(a, b, n, threshold, m, d, mmax);
}

double gradientAtan2(double a, double b) {
  using V = zk::simd::VecOf<double, 2>;
  V angle;
  isa_base::atan2With<2>(V{a, a}, V{b, b}, angle);
  return angle[0];
}

}  // namespace optavel
