// The butterflies of FftPlan (fft_plan.hpp), one source for every instruction set
// (zkHighway.h, fft_kernels.hpp).
//
// A butterfly loads element l of a group of adjacent lanes from each of its R input blocks, so
// the lanes are lines of their own: the widest vectors serve while whole groups remain, then
// halves of them, down to one lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fft_plan_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <utility>

#include "fft_kernels.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace fftlib::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// A complex value of each lane of a group.
template <class V>
struct Cx {
  V re, im;
};
template <class V>
HWY_INLINE Cx<V> Plus(const Cx<V>& a, const Cx<V>& b) {
  return {hn::Add(a.re, b.re), hn::Add(a.im, b.im)};
}
template <class V>
HWY_INLINE Cx<V> Minus(const Cx<V>& a, const Cx<V>& b) {
  return {hn::Sub(a.re, b.re), hn::Sub(a.im, b.im)};
}
// a times the factor (wr, wi).
template <class D, class V>
HWY_INLINE Cx<V> Times(D d, const Cx<V>& a, double wr, double wi) {
  const V r = hn::Set(d, wr), i = hn::Set(d, wi);
  return {hn::Sub(hn::Mul(a.re, r), hn::Mul(a.im, i)), hn::Add(hn::Mul(a.re, i), hn::Mul(a.im, r))};
}
// a times -i (forward) or +i (inverse): exact.
template <bool Inverse, class V>
HWY_INLINE Cx<V> Quarter(const Cx<V>& a) {
  if constexpr (Inverse)
    return {hn::Neg(a.im), a.re};
  else
    return {a.im, hn::Neg(a.re)};
}
// a times the eighth turn exp(-i pi / 4) (forward) or exp(+i pi / 4) (inverse).
template <bool Inverse, class D, class V>
HWY_INLINE Cx<V> Eighth(D d, const Cx<V>& a) {
  const V h = hn::Set(d, 0.70710678118654752440);  // 1 / sqrt(2)
  if constexpr (Inverse)
    return {hn::Mul(hn::Sub(a.re, a.im), h), hn::Mul(hn::Add(a.re, a.im), h)};
  else
    return {hn::Mul(hn::Add(a.re, a.im), h), hn::Mul(hn::Sub(a.im, a.re), h)};
}
// a times three eighth turns exp(-3 i pi / 4) (forward) or exp(+3 i pi / 4) (inverse).
template <bool Inverse, class D, class V>
HWY_INLINE Cx<V> ThreeEighths(D d, const Cx<V>& a) {
  const V h = hn::Set(d, 0.70710678118654752440);
  if constexpr (Inverse)
    return {hn::Mul(hn::Sub(hn::Neg(a.re), a.im), h), hn::Mul(hn::Sub(a.re, a.im), h)};
  else
    return {hn::Mul(hn::Sub(a.im, a.re), h), hn::Mul(hn::Sub(hn::Neg(a.re), a.im), h)};
}

// The discrete Fourier transform of R = 2, 4 or 8 values, in place, natural order.
template <size_t R, bool Inverse, class D, class V>
HWY_INLINE void Dft(D d, Cx<V>* x) {
  if constexpr (R == 2) {
    const Cx<V> a = x[0];
    x[0] = Plus(a, x[1]);
    x[1] = Minus(a, x[1]);
  } else if constexpr (R == 4) {
    const Cx<V> apc = Plus(x[0], x[2]), amc = Minus(x[0], x[2]), bpd = Plus(x[1], x[3]);
    const Cx<V> bmd = Quarter<Inverse>(Minus(x[1], x[3]));
    x[0] = Plus(apc, bpd);
    x[1] = Plus(amc, bmd);
    x[2] = Minus(apc, bpd);
    x[3] = Minus(amc, bmd);
  } else {
    static_assert(R == 8);
    // Even and odd halves as two transforms of four, then X[k] = E[k] + w^k O[k] and
    // X[k + 4] = E[k] - w^k O[k] with w the eighth turn.
    Cx<V> e[4] = {x[0], x[2], x[4], x[6]}, o[4] = {x[1], x[3], x[5], x[7]};
    Dft<4, Inverse>(d, e);
    Dft<4, Inverse>(d, o);
    o[1] = Eighth<Inverse>(d, o[1]);
    o[2] = Quarter<Inverse>(o[2]);
    o[3] = ThreeEighths<Inverse>(d, o[3]);
    HWY_UNROLL(4)
    for (size_t k = 0; k < 4; ++k) {
      x[k] = Plus(e[k], o[k]);
      x[k + 4] = Minus(e[k], o[k]);
    }
  }
}

// The butterflies of one p at offset k of the blocks: inputs x + (p + l m) len, outputs
// y + (R p + r) len, output r times factor r - 1 of w unless Twiddled is false (p = 0).
template <size_t R, bool Inverse, bool Twiddled, class D>
HWY_INLINE void Butterfly(D d, const double* xr, const double* xi, size_t step, double* yr, double* yi, size_t len,
                          const double* w, size_t k) {
  using V = hn::VFromD<D>;
  Cx<V> x[R];
  HWY_UNROLL(8)
  for (size_t l = 0; l < R; ++l) x[l] = {hn::LoadU(d, xr + l * step + k), hn::LoadU(d, xi + l * step + k)};
  Dft<R, Inverse>(d, x);
  HWY_UNROLL(8)
  for (size_t r = 0; r < R; ++r) {
    const Cx<V> y = Twiddled && r > 0 ? Times(d, x[r], w[2 * r - 2], w[2 * r - 1]) : x[r];
    hn::StoreU(y.re, d, yr + r * len + k);
    hn::StoreU(y.im, d, yi + r * len + k);
  }
}

// Offsets k .. len - 1 of the blocks: groups as wide as d while they fit, then narrower ones.
template <size_t R, bool Inverse, bool Twiddled, class D>
HWY_INLINE void Butterflies(D d, const double* xr, const double* xi, size_t step, double* yr, double* yi, size_t len,
                            const double* w, size_t k) {
  const size_t lanes = hn::Lanes(d);
  for (; k + lanes <= len; k += lanes) Butterfly<R, Inverse, Twiddled>(d, xr, xi, step, yr, yi, len, w, k);
  if constexpr (hn::MaxLanes(d) > 1)
    if (k < len) Butterflies<R, Inverse, Twiddled>(hn::Half<D>(), xr, xi, step, yr, yi, len, w, k);
}

// One stage of radix R: sub-transforms of length R m, each element a block of len doubles.
// Input blocks p + l m (l < R) give output blocks R p + r (r < R), the latter times w^(r p).
template <size_t R, bool Inverse>
HWY_INLINE void Stage(const double* xr, const double* xi, double* yr, double* yi, size_t m, size_t len,
                      const double* tw) {
  const hn::ScalableTag<double> d;
  const size_t step = m * len;
  Butterflies<R, Inverse, false>(d, xr, xi, step, yr, yi, len, tw, 0);
  for (size_t p = 1; p < m; ++p)
    Butterflies<R, Inverse, true>(d, xr + p * len, xi + p * len, step, yr + R * p * len, yi + R * p * len, len,
                                  tw + p * 2 * (R - 1), 0);
}

template <bool Inverse>
HWY_INLINE void AnyStage(size_t radix, const double* xr, const double* xi, double* yr, double* yi, size_t m, size_t len,
                         const double* tw) {
  if (radix == 8)
    Stage<8, Inverse>(xr, xi, yr, yi, m, len, tw);
  else if (radix == 4)
    Stage<4, Inverse>(xr, xi, yr, yi, m, len, tw);
  else
    Stage<2, Inverse>(xr, xi, yr, yi, m, len, tw);
}

void RunStages(const kernels::Run& run, double* re, double* im, double* workRe, double* workIm) {
  double *xr = re, *xi = im, *yr = workRe, *yi = workIm;
  size_t length = run.n;  // of the sub-transforms
  for (size_t s = 0; s < run.stageCount; ++s) {
    const FftPlan::Stage& st = run.stages[s];
    const size_t m = length / st.radix, len = run.n / length * run.lanes;
    if (run.inverse)
      AnyStage<true>(st.radix, xr, xi, yr, yi, m, len, run.inverseTwiddles + st.twiddle);
    else
      AnyStage<false>(st.radix, xr, xi, yr, yi, m, len, run.twiddles + st.twiddle);
    length = m;
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
}

}  // namespace fftlib::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fftlib::kernels {

void runStages(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  ZK_HWY_DISPATCH(RunStages)(run, re, im, workRe, workIm);
}

}  // namespace fftlib::kernels
#endif
