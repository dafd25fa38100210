// The kernel table, the passes and the row kernels of "Gradienten".
//
// The row kernels handle whole vectors; the last part of a row goes through the same vector code
// on a padded copy, so every element of a row is formed by the same operations.
#include <cmath>
#include <limits>

#include "gradient.hpp"
#include "simd.hpp"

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

GradientPass horizontalPass(const GradientKernel& k) {
  GradientPass p;
  p.halfX = k.cols / 2;
  p.halfY = k.rows / 2;
  for (int i = -p.halfX; i <= p.halfX; ++i)
    for (int j = -p.halfY; j <= p.halfY; ++j)
      if (k.at(p.halfY + j, p.halfX + i) != 0.0) p.taps.push_back({i, j, k.at(p.halfY + j, p.halfX + i)});
  return p;
}

GradientPass verticalPass(const GradientKernel& k) {
  GradientPass p;
  p.halfX = k.rows / 2;
  p.halfY = k.cols / 2;
  for (int i = -p.halfX; i <= p.halfX; ++i)
    for (int j = -p.halfY; j <= p.halfY; ++j)
      if (k.at(p.halfX + i, p.halfY + j) != 0.0) p.taps.push_back({i, j, k.at(p.halfX + i, p.halfY + j)});
  return p;
}

namespace {

using namespace simd;

// Blocks of A vectors of L lanes; the tail is summed in the same order, one element at a time.
template <int L, int A>
OPTAVEL_INLINE void correlateWith(const double* const* src, const GradientTap* taps, size_t count, size_t n,
                                  double* out) {
  using V = VecOf<double, L>;
  constexpr size_t kBlock = static_cast<size_t>(L) * A;
  size_t c = 0;
  for (; c + kBlock <= n; c += kBlock) {
    V acc[A] = {};
    for (size_t s = 0; s < count; ++s) {
      V w;
      splat(w, taps[s].w);
      const double* p = src[s] + c;
#pragma GCC unroll 8
      for (int a = 0; a < A; ++a) {
        V v;
        load(v, p + a * L);
        acc[a] += w * v;
      }
    }
#pragma GCC unroll 8
    for (int a = 0; a < A; ++a) store(out + c + a * L, acc[a]);
  }
  for (; c < n; ++c) {
    double acc = 0.0;
    for (size_t s = 0; s < count; ++s) acc += taps[s].w * src[s][c];
    out[c] = acc;
  }
}

constexpr int64_t kSign = std::numeric_limits<int64_t>::min();
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSixthPi = 0.5235987755982989;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTan15 = 0.2679491924311227;

// atan2(y, x) lane by lane: the ratio of the smaller to the larger magnitude, reduced by 30
// degrees above tan 15 degrees, then the arc tangent's series to the 29th power (its remainder
// lies far below a unit in the last place there), unfolded to the octant and quadrant.
template <int L>
OPTAVEL_INLINE void atan2With(const VecOf<double, L>& y, const VecOf<double, L>& x, VecOf<double, L>& angle) {
  using V = VecOf<double, L>;
  using I = VecOf<int64_t, L>;
  I by, bx;
  bitcast(by, y);
  bitcast(bx, x);
  V ay, ax;
  bitcast(ay, by & ~kSign);
  bitcast(ax, bx & ~kSign);
  const I swap = ay > ax;
  const V num = swap ? ax : ay, den = swap ? ay : ax;
  const I big = num > den * kTan15;
  const V top = big ? num * kSqrt3 - den : num;
  const V bottom = big ? num + den * kSqrt3 : den;
  const V zero = V{} * 0.0;
  const V u = bottom == zero ? zero : top / bottom;
  const V z = u * u;
  V p;
  splat(p, 1.0 / 29);
  p = p * z - 1.0 / 27;
  p = p * z + 1.0 / 25;
  p = p * z - 1.0 / 23;
  p = p * z + 1.0 / 21;
  p = p * z - 1.0 / 19;
  p = p * z + 1.0 / 17;
  p = p * z - 1.0 / 15;
  p = p * z + 1.0 / 13;
  p = p * z - 1.0 / 11;
  p = p * z + 1.0 / 9;
  p = p * z - 1.0 / 7;
  p = p * z + 1.0 / 5;
  p = p * z - 1.0 / 3;
  V r = u + u * (z * p);
  r = big ? r + kSixthPi : r;
  r = swap ? kHalfPi - r : r;
  r = (bx & kSign) != 0 ? kPi - r : r;
  I bits;
  bitcast(bits, r);
  bitcast(angle, bits | (by & kSign));
}

template <int L>
OPTAVEL_INLINE void sqrtWith(VecOf<double, L>& v) {
#pragma GCC unroll 16
  for (int k = 0; k < L; ++k) v[k] = __builtin_sqrt(v[k]);
}

// One vector of polarRow; returns the lanes' largest m into top.
template <int L>
OPTAVEL_INLINE void polarVector(const double* a, const double* b, double threshold, double* m, double* d,
                                VecOf<double, L>& top) {
  using V = VecOf<double, L>;
  V va, vb;
  load(va, a);
  load(vb, b);
  V vm = va * va + vb * vb;
  sqrtWith<L>(vm);
  V angle;
  atan2With<L>(va, vb, angle);
  const V code = (angle + kGradientPi) / kGradientPi * 90.0;
  const V zero = V{} * 0.0;
  const V vd = (vm > threshold) & (code >= kDirectionMin) & (code <= kDirectionMax) ? code : zero;
  top = vm > top ? vm : top;
  store(m, vm);
  store(d, vd);
}

template <int L>
OPTAVEL_INLINE double polarWith(const double* a, const double* b, size_t n, double threshold, double* m, double* d,
                                double mmax) {
  using V = VecOf<double, L>;
  V top;
  splat(top, mmax);
  size_t c = 0;
  for (; c + L <= n; c += L) polarVector<L>(a + c, b + c, threshold, m + c, d + c, top);
  if (c < n) {
    double pa[L] = {}, pb[L] = {}, pm[L], pd[L];
    std::memcpy(pa, a + c, (n - c) * sizeof(double));
    std::memcpy(pb, b + c, (n - c) * sizeof(double));
    polarVector<L>(pa, pb, threshold, pm, pd, top);
    std::memcpy(m + c, pm, (n - c) * sizeof(double));
    std::memcpy(d + c, pd, (n - c) * sizeof(double));
  }
  double result = mmax;
  for (int k = 0; k < L; ++k) result = top[k] > result ? top[k] : result;
  return result;
}

// L values to L elements of TOut at out, out + step, ...; integer types via 32-bit truncation
// (the values lie within 0 to 255), NaN to 0.
template <class TOut, int L>
OPTAVEL_INLINE void storeVector(const double* v, double divisor, double offset, double factor, TOut* out,
                                ptrdiff_t step) {
  using V = VecOf<double, L>;
  V q;
  load(q, v);
  q = (q / divisor + offset) * factor;
  if constexpr (std::is_integral_v<TOut>) {
    q = q == q ? q : V{} * 0.0;
    const VecOf<int32_t, L> i = __builtin_convertvector(q, VecOf<int32_t, L>);
#pragma GCC unroll 16
    for (int k = 0; k < L; ++k) out[k * step] = static_cast<TOut>(i[k]);
  } else {
#pragma GCC unroll 16
    for (int k = 0; k < L; ++k) out[k * step] = static_cast<TOut>(q[k]);
  }
}

template <class TOut, int L>
OPTAVEL_INLINE void storeWith(const double* v, size_t n, double divisor, double offset, double factor, TOut* out,
                              ptrdiff_t step) {
  size_t c = 0;
  for (; c + L <= n; c += L) storeVector<TOut, L>(v + c, divisor, offset, factor, out + c * step, step);
  if (c < n) {
    double pv[L] = {};
    TOut po[L];
    std::memcpy(pv, v + c, (n - c) * sizeof(double));
    storeVector<TOut, L>(pv, divisor, offset, factor, po, 1);
    for (size_t k = 0; k < n - c; ++k) out[(c + k) * step] = po[k];
  }
}

#define OPTAVEL_GRADIENT_ISA(suffix, target, lanes)                                                                 \
  target void correlate##suffix(const double* const* src, const GradientTap* taps, size_t count, size_t n,           \
                                double* out) {                                                                     \
    correlateWith<lanes, 4>(src, taps, count, n, out);                                                             \
  }                                                                                                                \
  target double polar##suffix(const double* a, const double* b, size_t n, double threshold, double* m, double* d,   \
                              double mmax) {                                                                       \
    return polarWith<lanes>(a, b, n, threshold, m, d, mmax);                                                       \
  }                                                                                                                \
  template <class TOut>                                                                                            \
  target void store##suffix(const double* v, size_t n, double divisor, double offset, double factor, TOut* out,    \
                            ptrdiff_t step) {                                                                      \
    storeWith<TOut, lanes>(v, n, divisor, offset, factor, out, step);                                              \
  }
OPTAVEL_GRADIENT_ISA(Avx512, OPTAVEL_AVX512, 8)
OPTAVEL_GRADIENT_ISA(Avx2, OPTAVEL_AVX2, 4)
OPTAVEL_GRADIENT_ISA(Base, , 2)
#undef OPTAVEL_GRADIENT_ISA

}  // namespace

void correlateRow(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out) {
  static const auto f = pick(correlateAvx512, correlateAvx2, correlateBase);
  f(src, taps, count, n, out);
}

double polarRow(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax) {
  static const auto f = pick(polarAvx512, polarAvx2, polarBase);
  return f(a, b, n, threshold, m, d, mmax);
}

template <class TOut>
void storeScaled(const double* v, size_t n, double divisor, double offset, double factor, TOut* out, ptrdiff_t step) {
  static const auto f = pick(storeAvx512<TOut>, storeAvx2<TOut>, storeBase<TOut>);
  f(v, n, divisor, offset, factor, out, step);
}
template void storeScaled(const double*, size_t, double, double, double, BYTE*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, LONG*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, float*, ptrdiff_t);
template void storeScaled(const double*, size_t, double, double, double, double*, ptrdiff_t);

void correlateRowBase(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out) {
  correlateBase(src, taps, count, n, out);
}

double polarRowBase(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax) {
  return polarBase(a, b, n, threshold, m, d, mmax);
}

double gradientAtan2(double a, double b) {
  using V = VecOf<double, 2>;
  V angle;
  atan2With<2>(V{a, a}, V{b, b}, angle);
  return angle[0];
}

}  // namespace optavel
