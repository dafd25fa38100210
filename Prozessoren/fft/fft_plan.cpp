#include "fft_plan.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fftlib {

namespace {

// The butterflies work on groups of adjacent lanes held in vector registers: four doubles with
// AVX2, two with the base instruction set, one for the lanes left over. Every lane sees the same
// operations in the same order, so the width changes the speed only, never the bits.
using Vec4 = double __attribute__((vector_size(32)));
using Vec2 = double __attribute__((vector_size(16)));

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
// The discrete Fourier transform of R = 2 or 4 values, in place, natural order.
template <size_t R, bool Inverse, class V>
[[gnu::always_inline]] inline void dft(Cx<V>* x) {
  if constexpr (R == 2) {
    const Cx<V> a = x[0];
    x[0] = a + x[1];
    x[1] = a - x[1];
  } else {
    static_assert(R == 4);
    const Cx<V> apc = x[0] + x[2], amc = x[0] - x[2], bpd = x[1] + x[3], bmd = quarter<Inverse>(x[1] - x[3]);
    x[0] = apc + bpd;
    x[1] = amc + bmd;
    x[2] = apc - bpd;
    x[3] = amc - bmd;
  }
}

// By reference, not by value: vector values never cross a call boundary of the base path.
template <class V>
[[gnu::always_inline]] inline void load(V& v, const double* p) {
  __builtin_memcpy(&v, p, sizeof v);
}
template <class V>
[[gnu::always_inline]] inline void store(double* p, const V& v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// The butterflies of one p at offset k of the blocks: inputs x + (p + l m) len, outputs
// y + (R p + r) len, output r times factor r - 1 of w unless Twiddled is false (p = 0).
template <size_t R, bool Inverse, bool Twiddled, class V>
[[gnu::always_inline]] inline void butterfly(const double* xr, const double* xi, size_t step, double* yr, double* yi,
                                             size_t len, const double* w, size_t k) {
  Cx<V> x[R];
#pragma GCC unroll 4
  for (size_t l = 0; l < R; ++l) load(x[l].re, xr + l * step + k), load(x[l].im, xi + l * step + k);
  dft<R, Inverse>(x);
#pragma GCC unroll 4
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
  if (radix == 4)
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

void runBase(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  runStages<Vec2>(run, re, im, workRe, workIm);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void runAvx2(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  runStages<Vec4>(run, re, im, workRe, workIm);
}
bool hasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
void runAvx2(const Run& run, double* re, double* im, double* workRe, double* workIm) {
  runStages<Vec2>(run, re, im, workRe, workIm);
}
bool hasAvx2() { return false; }
#endif

const bool kAvx2 = hasAvx2();
bool baseOnly = false;

}  // namespace

void useBaseInstructionsOnly(bool on) { baseOnly = on; }

FftPlan::FftPlan(int32_t n) : n_(n) {
  // Radix 4, and one radix-2 stage last for an odd power of two.
  size_t bits = 0;
  while ((size_t{1} << bits) < static_cast<size_t>(n)) ++bits;
  std::vector<size_t> radices(bits / 2, 4);
  if (bits % 2) radices.push_back(2);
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
  if (kAvx2 && !baseOnly)
    runAvx2(run, re, im, workRe, workIm);
  else
    runBase(run, re, im, workRe, workIm);
  return stages_.size() % 2 == 1;
}

void FftPlan::columns(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const {
  if (transform(re, im, lanes, d, workRe, workIm)) {
    const size_t count = static_cast<size_t>(n_) * lanes;
    std::copy_n(workRe, count, re);
    std::copy_n(workIm, count, im);
  }
}

void Fft2D::forwardRows(size_t r0, size_t rows) {
  constexpr size_t L = kLanes;
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* lr = lineRe_.data();
  double* li = lineIm_.data();
  const bool inWork = rows_.transform(lr, li, L, Direction::Forward, workRe_.data(), workIm_.data());
  const double* __restrict zr = inWork ? workRe_.data() : lr;
  const double* __restrict zi = inWork ? workIm_.data() : li;
  // With Z = A + iB for real rows a and b: A[k] = (Z[k] + conj Z[-k]) / 2 and
  // B[k] = (Z[k] - conj Z[-k]) / 2i; all lanes at once for a block of kLanes values of k, then
  // lane by lane into the rows of the strip.
  for (size_t s = 0; s < strips_; ++s) {
    const size_t k0 = s * L, count = hw - k0 < L ? hw - k0 : L;
    double ar[L][L], ai[L][L], br[L][L], bi[L][L];
    for (size_t j = 0; j < count; ++j) {
      const size_t k = k0 + j, m = (w - k) & (w - 1);
      const double* kr = zr + k * L;
      const double* ki = zi + k * L;
      const double* mr = zr + m * L;
      const double* mi = zi + m * L;
      for (size_t l = 0; l < L; ++l) {
        ar[j][l] = 0.5 * (kr[l] + mr[l]);
        ai[j][l] = 0.5 * (ki[l] - mi[l]);
        br[j][l] = 0.5 * (ki[l] + mi[l]);
        bi[j][l] = 0.5 * (mr[l] - kr[l]);
      }
    }
    double* dr = stripRe(s) + r0 * L;
    double* di = stripIm(s) + r0 * L;
    for (size_t l = 0; 2 * l < rows; ++l) {
      for (size_t j = 0; j < count; ++j) {
        dr[2 * l * L + j] = ar[j][l];
        di[2 * l * L + j] = ai[j][l];
      }
      if (2 * l + 1 < rows)
        for (size_t j = 0; j < count; ++j) {
          dr[(2 * l + 1) * L + j] = br[j][l];
          di[(2 * l + 1) * L + j] = bi[j][l];
        }
    }
  }
}

void Fft2D::transformStrips(Direction d) {
  const size_t count = static_cast<size_t>(height_) * kLanes;
  for (size_t s = 0; s < strips_; ++s)
    if (columnPlan().transform(stripRe(s), stripIm(s), kLanes, d, workRe_.data(), workIm_.data())) {
      std::copy_n(workRe_.data(), count, stripRe(s));
      std::copy_n(workIm_.data(), count, stripIm(s));
    }
}

void Fft2D::spectrumRows(size_t v) {
  constexpr size_t L = kLanes;
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  // Columns 0 .. W/2 of a row from its strip row; column W - u is the conjugate of column u in
  // the mirrored row.
  double* __restrict ar = rowsRe_.data();
  double* __restrict ai = rowsIm_.data();
  double* __restrict br = ar + w;
  double* __restrict bi = ai + w;
  for (size_t s = 0; s < strips_; ++s) {
    const size_t u0 = s * L, count = hw - u0 < L ? hw - u0 : L;
    const double* vr = stripRe(s) + v * L;
    const double* vi = stripIm(s) + v * L;
    const double* mr = stripRe(s) + mirrorRow * L;
    const double* mi = stripIm(s) + mirrorRow * L;
    for (size_t j = 0; j < count; ++j) {
      ar[u0 + j] = vr[j];
      ai[u0 + j] = vi[j];
      br[u0 + j] = mr[j];
      bi[u0 + j] = mi[j];
    }
    for (size_t j = u0 == 0 ? 1 : 0; j < count && 2 * (u0 + j) < w; ++j) {
      ar[w - u0 - j] = mr[j];
      ai[w - u0 - j] = -mi[j];
      br[w - u0 - j] = vr[j];
      bi[w - u0 - j] = -vi[j];
    }
  }
}

void Fft2D::hermitianRows(size_t v) {
  constexpr size_t L = kLanes;
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  const double* ar = rowsRe_.data();
  const double* ai = rowsIm_.data();
  const double* br = mirrorRow == v ? ar : ar + w;
  const double* bi = mirrorRow == v ? ai : ai + w;
  for (size_t s = 0; s < strips_; ++s) {
    const size_t u0 = s * L, count = hw - u0 < L ? hw - u0 : L;
    double* dr = stripRe(s);
    double* di = stripIm(s);
    for (size_t j = 0; j < count; ++j) {
      const size_t u = u0 + j, mu = (w - u) & (w - 1);
      dr[v * L + j] = 0.5 * (ar[u] + br[mu]);
      di[v * L + j] = 0.5 * (ai[u] - bi[mu]);
      dr[mirrorRow * L + j] = 0.5 * (br[u] + ar[mu]);
      di[mirrorRow * L + j] = 0.5 * (bi[u] - ai[mu]);
    }
  }
}

bool Fft2D::inverseRows(size_t r0, size_t rows) {
  constexpr size_t L = kLanes;
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* __restrict lr = lineRe_.data();
  double* __restrict li = lineIm_.data();
  // Every row r holds the half spectrum Y_r of a real line; two of them travel as
  // Z = Y_a + i Y_b, completed by Y[-k] = conj Y[k]. The imaginary parts at k = 0 and W/2 of a
  // real line's spectrum are 0: what rounding left there is dropped. Rows past the last are 0.
  for (size_t s = 0; s < strips_; ++s) {
    const size_t k0 = s * L, count = hw - k0 < L ? hw - k0 : L;
    for (size_t l = 0; l < L; ++l) {
      const double* yar = 2 * l < rows ? stripRe(s) + (r0 + 2 * l) * L : zeros_;
      const double* yai = 2 * l < rows ? stripIm(s) + (r0 + 2 * l) * L : zeros_;
      const double* ybr = 2 * l + 1 < rows ? stripRe(s) + (r0 + 2 * l + 1) * L : zeros_;
      const double* ybi = 2 * l + 1 < rows ? stripIm(s) + (r0 + 2 * l + 1) * L : zeros_;
      for (size_t j = 0; j < count; ++j) {
        const size_t k = k0 + j;
        lr[((w - k) & (w - 1)) * L + l] = yar[j] + ybi[j];
        li[((w - k) & (w - 1)) * L + l] = ybr[j] - yai[j];
        lr[k * L + l] = yar[j] - ybi[j];
        li[k * L + l] = yai[j] + ybr[j];
      }
      if (s == 0) {  // k = 0 and W/2 mirror onto themselves: real parts only
        lr[l] = yar[0];
        li[l] = ybr[0];
      }
      if (k0 <= w / 2 && w / 2 < k0 + count && w >= 2) {
        lr[w / 2 * L + l] = yar[w / 2 - k0];
        li[w / 2 * L + l] = ybr[w / 2 - k0];
      }
    }
  }
  return rows_.transform(lr, li, L, Direction::Inverse, workRe_.data(), workIm_.data());
}

void Fft2D::resize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  rows_ = FftPlan(width);
  cols_ = height == width ? FftPlan() : FftPlan(height);
  strips_ = (half() + kLanes - 1) / kLanes;
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // One spare row between strips keeps them from falling on the same cache sets.
  stripSize_ = (h + 1) * kLanes;
  halfRe_.assign(strips_ * stripSize_, 0.0);
  halfIm_.assign(halfRe_.size(), 0.0);
  rowsRe_.assign(2 * w, 0.0);
  rowsIm_.assign(2 * w, 0.0);
  const size_t lines = std::max(w, h) * kLanes;
  lineRe_.assign(lines, 0.0);
  lineIm_.assign(lines, 0.0);
  workRe_.assign(lines, 0.0);
  workIm_.assign(lines, 0.0);
}

}  // namespace fftlib
