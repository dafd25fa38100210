// The strip kernels of Fft2D (fft_2d.cpp) and the cell copies of toCells and fromCells, one
// source for every instruction set (zkHighway.h, fft_kernels.hpp).
//
// A strip kernel moves blocks of 4 x 4 values between the lanes of the row transform (element
// k of 4 lanes side by side) and the strips (4 columns side by side), through a transposition
// in registers. A row of 4 adjacent values is a Quad: one vector of 4 lanes, or 2 or 4 narrower
// vectors where the instruction set's vectors are narrower.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fft_2d_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <utility>

#include "fft_kernels.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace fftlib::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

constexpr size_t L = Fft2D::kLanes;
static_assert(L == 4, "the strip kernels move 4 x 4 blocks");

using D4 = hn::CappedTag<double, L>;
constexpr size_t kLanes4 = hn::MaxLanes(D4());
constexpr size_t kParts = L / kLanes4;
using V4 = hn::VFromD<D4>;

struct Quad {
  V4 v[kParts];
};

HWY_INLINE Quad LoadQuad(const double* p) {
  Quad q;
  for (size_t g = 0; g < kParts; ++g) q.v[g] = hn::LoadU(D4(), p + g * kLanes4);
  return q;
}
HWY_INLINE void StoreQuad(const Quad& q, double* p) {
  for (size_t g = 0; g < kParts; ++g) hn::StoreU(q.v[g], D4(), p + g * kLanes4);
}
HWY_INLINE Quad operator+(const Quad& a, const Quad& b) {
  Quad r;
  for (size_t g = 0; g < kParts; ++g) r.v[g] = hn::Add(a.v[g], b.v[g]);
  return r;
}
HWY_INLINE Quad operator-(const Quad& a, const Quad& b) {
  Quad r;
  for (size_t g = 0; g < kParts; ++g) r.v[g] = hn::Sub(a.v[g], b.v[g]);
  return r;
}
HWY_INLINE Quad operator-(const Quad& a) {
  Quad r;
  for (size_t g = 0; g < kParts; ++g) r.v[g] = hn::Neg(a.v[g]);
  return r;
}
// The scalar rule's 0.5 * (x), with the factor first.
HWY_INLINE Quad HalfOf(const Quad& a) {
  Quad r;
  for (size_t g = 0; g < kParts; ++g) r.v[g] = hn::Mul(hn::Set(D4(), 0.5), a.v[g]);
  return r;
}

// (a[3], a[2], a[1], a[0]).
HWY_INLINE Quad Reverse(const Quad& a) {
  Quad r;
  for (size_t g = 0; g < kParts; ++g) r.v[g] = hn::Reverse(D4(), a.v[kParts - 1 - g]);
  return r;
}

// a[j][l] := a[l][j] for a 4 x 4 block held as four rows.
HWY_INLINE void Transpose(Quad* a) {
#if HWY_TARGET == HWY_SCALAR
  for (size_t j = 0; j < L; ++j)
    for (size_t l = j + 1; l < L; ++l) std::swap(a[j].v[l], a[l].v[j]);
#else
  const D4 d;
  if constexpr (kParts == 1) {
    const V4 t0 = hn::InterleaveLower(d, a[0].v[0], a[1].v[0]), t1 = hn::InterleaveUpper(d, a[0].v[0], a[1].v[0]);
    const V4 t2 = hn::InterleaveLower(d, a[2].v[0], a[3].v[0]), t3 = hn::InterleaveUpper(d, a[2].v[0], a[3].v[0]);
    a[0].v[0] = hn::ConcatLowerLower(d, t2, t0);
    a[1].v[0] = hn::ConcatLowerLower(d, t3, t1);
    a[2].v[0] = hn::ConcatUpperUpper(d, t2, t0);
    a[3].v[0] = hn::ConcatUpperUpper(d, t3, t1);
  } else {  // two parts
    // Row l = 2g + e, half h holds lane e of part g of rows 2h and 2h + 1.
    Quad t[L];
    for (size_t g = 0; g < 2; ++g)
      for (size_t h = 0; h < 2; ++h) {
        t[2 * g].v[h] = hn::InterleaveLower(d, a[2 * h].v[g], a[2 * h + 1].v[g]);
        t[2 * g + 1].v[h] = hn::InterleaveUpper(d, a[2 * h].v[g], a[2 * h + 1].v[g]);
      }
    for (size_t l = 0; l < L; ++l) a[l] = t[l];
  }
#endif
}

size_t SplitStrips(const double* HWY_RESTRICT zr, const double* HWY_RESTRICT zi, size_t w, size_t r0,
                   kernels::Strips strips, size_t first, size_t last) {
  size_t s = first;
  for (; s < last; ++s) {
    const size_t k0 = s * L;
    Quad ar[L], ai[L], br[L], bi[L];
    HWY_UNROLL(4)
    for (size_t j = 0; j < L; ++j) {
      const size_t k = k0 + j, m = w - k;
      const Quad kr = LoadQuad(zr + k * L), ki = LoadQuad(zi + k * L);
      const Quad mr = LoadQuad(zr + m * L), mi = LoadQuad(zi + m * L);
      ar[j] = HalfOf(kr + mr);
      ai[j] = HalfOf(ki - mi);
      br[j] = HalfOf(ki + mi);
      bi[j] = HalfOf(mr - kr);
    }
    Transpose(ar);
    Transpose(ai);
    Transpose(br);
    Transpose(bi);
    double* dr = strips.re + s * strips.stripSize + r0 * L;
    double* di = strips.im + s * strips.stripSize + r0 * L;
    HWY_UNROLL(4)
    for (size_t l = 0; l < L; ++l) {
      StoreQuad(ar[l], dr + 2 * l * L);
      StoreQuad(ai[l], di + 2 * l * L);
      StoreQuad(br[l], dr + (2 * l + 1) * L);
      StoreQuad(bi[l], di + (2 * l + 1) * L);
    }
  }
  return s;
}

size_t SpectrumStrips(kernels::Strips strips, size_t row, size_t mirror, size_t w, double* HWY_RESTRICT ar,
                      double* HWY_RESTRICT ai, double* HWY_RESTRICT br, double* HWY_RESTRICT bi, size_t first,
                      size_t last) {
  size_t s = first;
  for (; s < last; ++s) {
    const size_t u0 = s * L, back = w - u0 - (L - 1);
    const double* strip = strips.re + s * strips.stripSize;
    const double* stripIm = strips.im + s * strips.stripSize;
    const Quad a = LoadQuad(strip + row * L), b = LoadQuad(stripIm + row * L);
    const Quad c = LoadQuad(strip + mirror * L), d = LoadQuad(stripIm + mirror * L);
    StoreQuad(a, ar + u0);
    StoreQuad(b, ai + u0);
    StoreQuad(c, br + u0);
    StoreQuad(d, bi + u0);
    StoreQuad(Reverse(c), ar + back);
    StoreQuad(-Reverse(d), ai + back);
    StoreQuad(Reverse(a), br + back);
    StoreQuad(-Reverse(b), bi + back);
  }
  return s;
}

size_t HermitianStrips(const double* HWY_RESTRICT ar, const double* HWY_RESTRICT ai, const double* HWY_RESTRICT br,
                       const double* HWY_RESTRICT bi, size_t w, size_t row, size_t mirror, kernels::Strips strips,
                       size_t first, size_t last) {
  size_t s = first;
  for (; s < last; ++s) {
    const size_t u0 = s * L, back = w - u0 - (L - 1);
    const Quad a = LoadQuad(ar + u0), b = LoadQuad(ai + u0), c = LoadQuad(br + u0), d = LoadQuad(bi + u0);
    const Quad ra = Reverse(LoadQuad(ar + back)), rb = Reverse(LoadQuad(ai + back));
    const Quad rc = Reverse(LoadQuad(br + back)), rd = Reverse(LoadQuad(bi + back));
    double* dr = strips.re + s * strips.stripSize;
    double* di = strips.im + s * strips.stripSize;
    StoreQuad(HalfOf(a + rc), dr + row * L);
    StoreQuad(HalfOf(b - rd), di + row * L);
    StoreQuad(HalfOf(c + ra), dr + mirror * L);
    StoreQuad(HalfOf(d - rb), di + mirror * L);
  }
  return s;
}

size_t UnsplitStrips(kernels::Strips strips, size_t r0, size_t w, double* HWY_RESTRICT lr, double* HWY_RESTRICT li,
                     size_t first, size_t last) {
  size_t s = first;
  for (; s < last; ++s) {
    const size_t k0 = s * L;
    const double* sr = strips.re + s * strips.stripSize + r0 * L;
    const double* si = strips.im + s * strips.stripSize + r0 * L;
    Quad pr[L], pi[L], qr[L], qi[L];
    HWY_UNROLL(4)
    for (size_t l = 0; l < L; ++l) {
      const Quad yar = LoadQuad(sr + 2 * l * L), yai = LoadQuad(si + 2 * l * L);
      const Quad ybr = LoadQuad(sr + (2 * l + 1) * L), ybi = LoadQuad(si + (2 * l + 1) * L);
      pr[l] = yar + ybi;
      pi[l] = ybr - yai;
      qr[l] = yar - ybi;
      qi[l] = yai + ybr;
    }
    Transpose(pr);
    Transpose(pi);
    Transpose(qr);
    Transpose(qi);
    HWY_UNROLL(4)
    for (size_t j = 0; j < L; ++j) {
      StoreQuad(qr[j], lr + (k0 + j) * L);
      StoreQuad(qi[j], li + (k0 + j) * L);
      StoreQuad(pr[j], lr + (w - k0 - j) * L);
      StoreQuad(pi[j], li + (w - k0 - j) * L);
    }
  }
  return s;
}

size_t ToCells(const double* HWY_RESTRICT re, const double* HWY_RESTRICT im, double scale, double* HWY_RESTRICT out,
               size_t n) {
  const hn::ScalableTag<double> d;
  const size_t lanes = hn::Lanes(d);
  const auto factor = hn::Set(d, scale);
  size_t u = 0;
  for (; u + lanes <= n; u += lanes)
    hn::StoreInterleaved2(hn::Mul(hn::LoadU(d, re + u), factor), hn::Mul(hn::LoadU(d, im + u), factor), d,
                          out + 2 * u);
  return u;
}

size_t FromCells(const double* HWY_RESTRICT cells, double* HWY_RESTRICT re, double* HWY_RESTRICT im, size_t n) {
  const hn::ScalableTag<double> d;
  const size_t lanes = hn::Lanes(d);
  size_t u = 0;
  for (; u + lanes <= n; u += lanes) {
    hn::Vec<decltype(d)> a, b;
    hn::LoadInterleaved2(d, cells + 2 * u, a, b);
    hn::StoreU(a, d, re + u);
    hn::StoreU(b, d, im + u);
  }
  return u;
}

}  // namespace fftlib::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fftlib::kernels {

size_t splitStrips(const double* zr, const double* zi, size_t w, size_t r0, Strips strips, size_t first, size_t last) {
  return ZK_HWY_DISPATCH(SplitStrips)(zr, zi, w, r0, strips, first, last);
}

size_t spectrumStrips(Strips strips, size_t row, size_t mirror, size_t w, double* ar, double* ai, double* br,
                      double* bi, size_t first, size_t last) {
  return ZK_HWY_DISPATCH(SpectrumStrips)(strips, row, mirror, w, ar, ai, br, bi, first, last);
}

size_t hermitianStrips(const double* ar, const double* ai, const double* br, const double* bi, size_t w, size_t row,
                       size_t mirror, Strips strips, size_t first, size_t last) {
  return ZK_HWY_DISPATCH(HermitianStrips)(ar, ai, br, bi, w, row, mirror, strips, first, last);
}

size_t unsplitStrips(Strips strips, size_t r0, size_t w, double* lr, double* li, size_t first, size_t last) {
  return ZK_HWY_DISPATCH(UnsplitStrips)(strips, r0, w, lr, li, first, last);
}

size_t toCellsVector(const double* re, const double* im, double scale, double* out, size_t n) {
  return ZK_HWY_DISPATCH(ToCells)(re, im, scale, out, n);
}

size_t fromCellsVector(const double* cells, double* re, double* im, size_t n) {
  return ZK_HWY_DISPATCH(FromCells)(cells, re, im, n);
}

}  // namespace fftlib::kernels
#endif
