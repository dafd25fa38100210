#include "fft_plan.hpp"

#include "fft_simd.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fftlib {

namespace {

// The butterflies work on groups of adjacent lanes, one lane at a time for the lanes left over.
using simd::load;
using simd::store;
using simd::Vec2;
using simd::Vec4;

// A complex value of each lane of a group.
template <class V>
struct Cx {
  V re, im;
};
template <class V>
[[gnu::always_inline]] inline Cx<V> operator+(const Cx<V>& a, const Cx<V>& b) {
  return {a.re + b.re, a.im + b.im};
}
template <class V>
[[gnu::always_inline]] inline Cx<V> operator-(const Cx<V>& a, const Cx<V>& b) {
  return {a.re - b.re, a.im - b.im};
}
// a times the factor (wr, wi).
template <class V>
[[gnu::always_inline]] inline Cx<V> times(const Cx<V>& a, double wr, double wi) {
  return {a.re * wr - a.im * wi, a.re * wi + a.im * wr};
}
// a times -i (forward) or +i (inverse): exact.
template <bool Inverse, class V>
[[gnu::always_inline]] inline Cx<V> quarter(const Cx<V>& a) {
  if constexpr (Inverse)
    return {-a.im, a.re};
  else
    return {a.im, -a.re};
}
// a times the eighth turn exp(-i pi / 4) (forward) or exp(+i pi / 4) (inverse).
template <bool Inverse, class V>
[[gnu::always_inline]] inline Cx<V> eighth(const Cx<V>& a) {
  constexpr double h = 0.70710678118654752440;  // 1 / sqrt(2)
  if constexpr (Inverse)
    return {(a.re - a.im) * h, (a.re + a.im) * h};
  else
    return {(a.re + a.im) * h, (a.im - a.re) * h};
}
// a times three eighth turns exp(-3 i pi / 4) (forward) or exp(+3 i pi / 4) (inverse).
template <bool Inverse, class V>
[[gnu::always_inline]] inline Cx<V> threeEighths(const Cx<V>& a) {
  constexpr double h = 0.70710678118654752440;
  if constexpr (Inverse)
    return {(-a.re - a.im) * h, (a.re - a.im) * h};
  else
    return {(a.im - a.re) * h, (-a.re - a.im) * h};
}

// The discrete Fourier transform of R = 2, 4 or 8 values, in place, natural order.
template <size_t R, bool Inverse, class V>
[[gnu::always_inline]] inline void dft(Cx<V>* x) {
  if constexpr (R == 2) {
    const Cx<V> a = x[0];
    x[0] = a + x[1];
    x[1] = a - x[1];
  } else if constexpr (R == 4) {
    const Cx<V> apc = x[0] + x[2], amc = x[0] - x[2], bpd = x[1] + x[3], bmd = quarter<Inverse>(x[1] - x[3]);
    x[0] = apc + bpd;
    x[1] = amc + bmd;
    x[2] = apc - bpd;
    x[3] = amc - bmd;
  } else {
    static_assert(R == 8);
    // Even and odd halves as two transforms of four, then X[k] = E[k] + w^k O[k] and
    // X[k + 4] = E[k] - w^k O[k] with w the eighth turn.
    Cx<V> e[4] = {x[0], x[2], x[4], x[6]}, o[4] = {x[1], x[3], x[5], x[7]};
    dft<4, Inverse>(e);
    dft<4, Inverse>(o);
    o[1] = eighth<Inverse>(o[1]);
    o[2] = quarter<Inverse>(o[2]);
    o[3] = threeEighths<Inverse>(o[3]);
#pragma GCC unroll 4
    for (size_t k = 0; k < 4; ++k) {
      x[k] = e[k] + o[k];
      x[k + 4] = e[k] - o[k];
    }
  }
}


// The butterflies of one p at offset k of the blocks: inputs x + (p + l m) len, outputs
// y + (R p + r) len, output r times factor r - 1 of w unless Twiddled is false (p = 0).
template <size_t R, bool Inverse, bool Twiddled, class V>
[[gnu::always_inline]] inline void butterfly(const double* xr, const double* xi, size_t step, double* yr, double* yi,
                                             size_t len, const double* w, size_t k) {
  Cx<V> x[R];
#pragma GCC unroll 8
  for (size_t l = 0; l < R; ++l) load(x[l].re, xr + l * step + k), load(x[l].im, xi + l * step + k);
  dft<R, Inverse>(x);
#pragma GCC unroll 8
  for (size_t r = 0; r < R; ++r) {
    const Cx<V> y = Twiddled && r > 0 ? times(x[r], w[2 * r - 2], w[2 * r - 1]) : x[r];
    store(yr + r * len + k, y.re);
    store(yi + r * len + k, y.im);
  }
}

template <size_t R, bool Inverse, bool Twiddled, class V>
[[gnu::always_inline]] inline void butterflies(const double* xr, const double* xi, size_t step, double* yr, double* yi,
                                               size_t len, const double* w) {
  constexpr size_t width = sizeof(V) / sizeof(double);
  size_t k = 0;
  for (; k + width <= len; k += width) butterfly<R, Inverse, Twiddled, V>(xr, xi, step, yr, yi, len, w, k);
  for (; k < len; ++k) butterfly<R, Inverse, Twiddled, double>(xr, xi, step, yr, yi, len, w, k);
}

// One stage of radix R: sub-transforms of length R m, each element a block of len doubles.
// Input blocks p + l m (l < R) give output blocks R p + r (r < R), the latter times w^(r p).
template <size_t R, bool Inverse, class V>
[[gnu::always_inline]] inline void stage(const double* xr, const double* xi, double* yr, double* yi, size_t m, size_t len,
                                         const double* tw) {
  const size_t step = m * len;
  butterflies<R, Inverse, false, V>(xr, xi, step, yr, yi, len, tw);
  for (size_t p = 1; p < m; ++p)
    butterflies<R, Inverse, true, V>(xr + p * len, xi + p * len, step, yr + R * p * len, yi + R * p * len, len,
                                     tw + p * 2 * (R - 1));
}

template <bool Inverse, class V>
[[gnu::always_inline]] inline void anyStage(size_t radix, const double* xr, const double* xi, double* yr, double* yi,
                                            size_t m, size_t len, const double* tw) {
  if (radix == 8)
    stage<8, Inverse, V>(xr, xi, yr, yi, m, len, tw);
  else if (radix == 4)
    stage<4, Inverse, V>(xr, xi, yr, yi, m, len, tw);
  else
    stage<2, Inverse, V>(xr, xi, yr, yi, m, len, tw);
}

struct Run {
  const FftPlan::Stage* stages;
  size_t stageCount;
  const double* twiddles;
  const double* inverseTwiddles;
  size_t n, lanes;
  bool inverse;
};

template <class V>
[[gnu::always_inline]] inline void runStages(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  double *xr = re, *xi = im, *yr = workRe, *yi = workIm;
  size_t length = run.n;  // of the sub-transforms
  for (size_t s = 0; s < run.stageCount; ++s) {
    const FftPlan::Stage& st = run.stages[s];
    const size_t m = length / st.radix, len = run.n / length * run.lanes;
    if (run.inverse)
      anyStage<true, V>(st.radix, xr, xi, yr, yi, m, len, run.inverseTwiddles + st.twiddle);
    else
      anyStage<false, V>(st.radix, xr, xi, yr, yi, m, len, run.twiddles + st.twiddle);
    length = m;
    std::swap(xr, yr);
    std::swap(xi, yi);
  }
}

#ifdef FFT_AVX2_KERNELS
__attribute__((target("avx2"))) void runAvx2(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  runStages<Vec4>(run, re, im, workRe, workIm);
}
bool hasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kAvx2 = hasAvx2();
#else
const bool kAvx2 = false;
#endif

bool baseOnly = false;

}  // namespace

void useBaseInstructionsOnly(bool on) { baseOnly = on; }

bool simd::wide() { return kAvx2 && !baseOnly; }

FftPlan::FftPlan(int32_t n) : n_(n) {
  // Radix 8, and one radix-4 or radix-2 stage last for the bits left over: fewer passes over
  // the data than radix 4.
  size_t bits = 0;
  while ((size_t{1} << bits) < static_cast<size_t>(n)) ++bits;
  std::vector<size_t> radices(bits / 3, 8);
  if (bits % 3) radices.push_back(size_t{1} << (bits % 3));
  const double pi = 3.141592653589793;
  size_t length = static_cast<size_t>(n);
  for (size_t radix : radices) {
    stages_.push_back({radix, twiddles_.size()});
    // exp(-2 pi i t / length) for t = r p, p < length / radix, 0 < r < radix; quarter turns exact.
    for (size_t p = 0; p < length / radix; ++p)
      for (size_t r = 1; r < radix; ++r) {
        const size_t t = r * p;
        double c, s;
        if (t == 0)
          c = 1.0, s = 0.0;
        else if (4 * t == length)
          c = 0.0, s = 1.0;
        else if (2 * t == length)
          c = -1.0, s = 0.0;
        else if (4 * t == 3 * length)
          c = 0.0, s = -1.0;
        else {
          const double angle = 2 * pi * static_cast<double>(t) / static_cast<double>(length);
          c = std::cos(angle), s = std::sin(angle);
        }
        twiddles_.push_back(c);
        twiddles_.push_back(-s);
      }
    length /= radix;
  }
  inverseTwiddles_ = twiddles_;
  for (size_t i = 1; i < inverseTwiddles_.size(); i += 2) inverseTwiddles_[i] = -inverseTwiddles_[i];
}

bool FftPlan::transform(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const {
  const Run run{stages_.data(), stages_.size(), twiddles_.data(), inverseTwiddles_.data(), static_cast<size_t>(n_), lanes,
                d == Direction::Inverse};
#ifdef FFT_AVX2_KERNELS
  if (simd::wide())
    runAvx2(run, re, im, workRe, workIm);
  else
#endif
    runStages<Vec2>(run, re, im, workRe, workIm);
  return stages_.size() % 2 == 1;
}

void FftPlan::columns(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const {
  if (transform(re, im, lanes, d, workRe, workIm)) {
    const size_t count = static_cast<size_t>(n_) * lanes;
    std::copy_n(workRe, count, re);
    std::copy_n(workIm, count, im);
  }
}

}  // namespace fftlib
