// The two-dimensional transform of a real plane (Fft2D): the row transforms of two image rows per
// complex line, the split into the rows' own half spectra, the column transforms strip by strip,
// and the spectrum rows rebuilt from the half by conjugate symmetry; the inverse the other way.
#include <algorithm>
#include <cstddef>

#include "fft_plan.hpp"
#include "fft_simd.hpp"

namespace fftlib {

namespace {

using simd::load;
using simd::store;
using simd::Vec4;

constexpr size_t L = Fft2D::kLanes;
static_assert(L == 4, "the strip kernels move 4 x 4 blocks");

// The strip kernels: the whole strips of whole row blocks, four columns and four lanes at a
// time in vector registers. Each does what the scalar loops of its member do, operation for
// operation, so both give the same bits; the members keep the scalar loops for the edges (the
// zero and Nyquist columns, the last strip, a last block of fewer rows) and for processors
// without AVX2.
#ifdef FFT_AVX2_KERNELS

// Forward: columns k0 .. k0 + 3 of the eight rows carried by the lanes (zr, zi) as the rows'
// own spectra, into the eight strip rows at (dr, di).
__attribute__((target("avx2"))) void splitStrip(const double* zr, const double* zi, size_t k0, size_t w, double* dr,
                                                double* di) {
  Vec4 ar[L], ai[L], br[L], bi[L];
#pragma GCC unroll 4
  for (size_t j = 0; j < L; ++j) {
    const size_t k = k0 + j, m = w - k;
    Vec4 kr, ki, mr, mi;
    load(kr, zr + k * L);
    load(ki, zi + k * L);
    load(mr, zr + m * L);
    load(mi, zi + m * L);
    ar[j] = 0.5 * (kr + mr);
    ai[j] = 0.5 * (ki - mi);
    br[j] = 0.5 * (ki + mi);
    bi[j] = 0.5 * (mr - kr);
  }
  simd::transpose4(ar);
  simd::transpose4(ai);
  simd::transpose4(br);
  simd::transpose4(bi);
#pragma GCC unroll 4
  for (size_t l = 0; l < L; ++l) {
    store(dr + 2 * l * L, ar[l]);
    store(di + 2 * l * L, ai[l]);
    store(dr + (2 * l + 1) * L, br[l]);
    store(di + (2 * l + 1) * L, bi[l]);
  }
}

// Forward: strip row v (vr, vi) and its mirror row (mr, mi) into columns u0 .. u0 + 3 of the two
// spectrum rows, and as conjugates into columns W - u0 - 3 .. W - u0 of the other one.
__attribute__((target("avx2"))) void spectrumStrip(const double* vr, const double* vi, const double* mr,
                                                   const double* mi, size_t u0, size_t w, double* ar, double* ai,
                                                   double* br, double* bi) {
  Vec4 a, b, c, d;
  load(a, vr);
  load(b, vi);
  load(c, mr);
  load(d, mi);
  store(ar + u0, a);
  store(ai + u0, b);
  store(br + u0, c);
  store(bi + u0, d);
  const size_t back = w - u0 - (L - 1);
  simd::reverse(a);
  simd::reverse(b);
  simd::reverse(c);
  simd::reverse(d);
  store(ar + back, c);
  store(ai + back, Vec4(-d));
  store(br + back, a);
  store(bi + back, Vec4(-b));
}

// Inverse: columns u0 .. u0 + 3 of the Hermitian part of spectrum rows v (ar, ai) and -v
// (br, bi) into strip rows (vr, vi) and (mr, mi).
__attribute__((target("avx2"))) void hermitianStrip(const double* ar, const double* ai, const double* br,
                                                    const double* bi, size_t u0, size_t w, double* vr, double* vi,
                                                    double* mr, double* mi) {
  const size_t back = w - u0 - (L - 1);
  Vec4 a, b, c, d, ra, rb, rc, rd;
  load(a, ar + u0);
  load(b, ai + u0);
  load(c, br + u0);
  load(d, bi + u0);
  load(ra, ar + back);
  load(rb, ai + back);
  load(rc, br + back);
  load(rd, bi + back);
  simd::reverse(ra);
  simd::reverse(rb);
  simd::reverse(rc);
  simd::reverse(rd);
  store(vr, Vec4(0.5 * (a + rc)));
  store(vi, Vec4(0.5 * (b - rd)));
  store(mr, Vec4(0.5 * (c + ra)));
  store(mi, Vec4(0.5 * (d - rb)));
}

// Inverse: strip rows r0 .. r0 + 7 (sr, si, rows of L) as two half spectra per lane, completed by
// symmetry, into lane elements k0 .. k0 + 3 and W - k0 - 3 .. W - k0 of (lr, li).
__attribute__((target("avx2"))) void unsplitStrip(const double* sr, const double* si, size_t k0, size_t w, double* lr,
                                                  double* li) {
  Vec4 pr[L], pi[L], qr[L], qi[L];
#pragma GCC unroll 4
  for (size_t l = 0; l < L; ++l) {
    Vec4 yar, yai, ybr, ybi;
    load(yar, sr + 2 * l * L);
    load(yai, si + 2 * l * L);
    load(ybr, sr + (2 * l + 1) * L);
    load(ybi, si + (2 * l + 1) * L);
    pr[l] = yar + ybi;
    pi[l] = ybr - yai;
    qr[l] = yar - ybi;
    qi[l] = yai + ybr;
  }
  simd::transpose4(pr);
  simd::transpose4(pi);
  simd::transpose4(qr);
  simd::transpose4(qi);
#pragma GCC unroll 4
  for (size_t j = 0; j < L; ++j) {
    store(lr + (k0 + j) * L, qr[j]);
    store(li + (k0 + j) * L, qi[j]);
    store(lr + (w - k0 - j) * L, pr[j]);
    store(li + (w - k0 - j) * L, pi[j]);
  }
}

// The whole groups of four of toCells and fromCells; they return how many cells they did.
__attribute__((target("avx2"))) size_t toCellsWide(const double* re, const double* im, double scale, double* out,
                                                   size_t n) {
  size_t u = 0;
  for (; u + L <= n; u += L) {
    Vec4 a, b;
    load(a, re + u);
    load(b, im + u);
    a *= scale;
    b *= scale;
    store(out + 2 * u, Vec4(__builtin_shuffle(a, b, simd::Idx4{0, 4, 1, 5})));
    store(out + 2 * u + L, Vec4(__builtin_shuffle(a, b, simd::Idx4{2, 6, 3, 7})));
  }
  return u;
}

__attribute__((target("avx2"))) size_t fromCellsWide(const double* cells, double* re, double* im, size_t n) {
  size_t u = 0;
  for (; u + L <= n; u += L) {
    Vec4 a, b;
    load(a, cells + 2 * u);
    load(b, cells + 2 * u + L);
    store(re + u, Vec4(__builtin_shuffle(a, b, simd::Idx4{0, 2, 4, 6})));
    store(im + u, Vec4(__builtin_shuffle(a, b, simd::Idx4{1, 3, 5, 7})));
  }
  return u;
}
#endif

}  // namespace

void toCells(const double* re, const double* im, double scale, double* out, size_t n) {
  size_t u = 0;
#ifdef FFT_AVX2_KERNELS
  if (simd::wide()) u = toCellsWide(re, im, scale, out, n);
#endif
  for (; u < n; ++u) {
    out[2 * u] = re[u] * scale;
    out[2 * u + 1] = im[u] * scale;
  }
}

void fromCells(const double* cells, double* re, double* im, size_t n) {
  size_t u = 0;
#ifdef FFT_AVX2_KERNELS
  if (simd::wide()) u = fromCellsWide(cells, re, im, n);
#endif
  for (; u < n; ++u) {
    re[u] = cells[2 * u];
    im[u] = cells[2 * u + 1];
  }
}

void Fft2D::forwardRows(size_t r0, size_t rows) {
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* lr = lineRe_.data();
  double* li = lineIm_.data();
  const bool inWork = rows_.transform(lr, li, L, Direction::Forward, workRe_.data(), workIm_.data());
  const double* __restrict zr = inWork ? workRe_.data() : lr;
  const double* __restrict zi = inWork ? workIm_.data() : li;
  // With Z = A + iB for real rows a and b: A[k] = (Z[k] + conj Z[-k]) / 2 and
  // B[k] = (Z[k] - conj Z[-k]) / 2i; all lanes at once for a block of kLanes values of k, then
  // lane by lane into the rows of the strip.
  [[maybe_unused]] const bool wide = simd::wide() && rows == 2 * L;
  for (size_t s = 0; s < strips_; ++s) {
    const size_t k0 = s * L, count = hw - k0 < L ? hw - k0 : L;
#ifdef FFT_AVX2_KERNELS
    if (wide && s > 0 && count == L) {
      splitStrip(zr, zi, k0, w, stripRe(s) + r0 * L, stripIm(s) + r0 * L);
      continue;
    }
#endif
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
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  // Columns 0 .. W/2 of a row from its strip row; column W - u is the conjugate of column u in
  // the mirrored row.
  double* __restrict ar = rowsRe_.data();
  double* __restrict ai = rowsIm_.data();
  double* __restrict br = ar + w;
  double* __restrict bi = ai + w;
  [[maybe_unused]] const bool wide = simd::wide();
  for (size_t s = 0; s < strips_; ++s) {
    const size_t u0 = s * L, count = hw - u0 < L ? hw - u0 : L;
    const double* vr = stripRe(s) + v * L;
    const double* vi = stripIm(s) + v * L;
    const double* mr = stripRe(s) + mirrorRow * L;
    const double* mi = stripIm(s) + mirrorRow * L;
#ifdef FFT_AVX2_KERNELS
    if (wide && s > 0 && count == L && 2 * (u0 + L - 1) < w) {
      spectrumStrip(vr, vi, mr, mi, u0, w, ar, ai, br, bi);
      continue;
    }
#endif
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
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  const double* ar = rowsRe_.data();
  const double* ai = rowsIm_.data();
  const double* br = mirrorRow == v ? ar : ar + w;
  const double* bi = mirrorRow == v ? ai : ai + w;
  [[maybe_unused]] const bool wide = simd::wide();
  for (size_t s = 0; s < strips_; ++s) {
    const size_t u0 = s * L, count = hw - u0 < L ? hw - u0 : L;
    double* dr = stripRe(s);
    double* di = stripIm(s);
#ifdef FFT_AVX2_KERNELS
    if (wide && s > 0 && count == L) {
      hermitianStrip(ar, ai, br, bi, u0, w, dr + v * L, di + v * L, dr + mirrorRow * L, di + mirrorRow * L);
      continue;
    }
#endif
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
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* __restrict lr = lineRe_.data();
  double* __restrict li = lineIm_.data();
  // Every row r holds the half spectrum Y_r of a real line; two of them travel as
  // Z = Y_a + i Y_b, completed by Y[-k] = conj Y[k]. The imaginary parts at k = 0 and W/2 of a
  // real line's spectrum are 0: what rounding left there is dropped. Rows past the last are 0.
  [[maybe_unused]] const bool wide = simd::wide() && rows == 2 * L;
  for (size_t s = 0; s < strips_; ++s) {
    const size_t k0 = s * L, count = hw - k0 < L ? hw - k0 : L;
#ifdef FFT_AVX2_KERNELS
    if (wide && s > 0 && count == L && k0 + L - 1 < w / 2) {
      unsplitStrip(stripRe(s) + r0 * L, stripIm(s) + r0 * L, k0, w, lr, li);
      continue;
    }
#endif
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
