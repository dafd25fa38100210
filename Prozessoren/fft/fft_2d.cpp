// The two-dimensional transform of a real plane (Fft2D): the row transforms of two image rows per
// complex line, the split into the rows' own half spectra, the column transforms strip by strip,
// and the spectrum rows rebuilt from the half by conjugate symmetry; the inverse the other way.
#include <algorithm>
#include <cstddef>

#include "fft_kernels.hpp"
#include "fft_plan.hpp"

namespace fftlib {

namespace {

constexpr size_t L = Fft2D::kLanes;

}  // namespace

void toCells(const double* re, const double* im, double scale, double* out, size_t n) {
  for (size_t u = kernels::toCellsVector(re, im, scale, out, n); u < n; ++u) {
    out[2 * u] = re[u] * scale;
    out[2 * u + 1] = im[u] * scale;
  }
}

void fromCells(const double* cells, double* re, double* im, size_t n) {
  for (size_t u = kernels::fromCellsVector(cells, re, im, n); u < n; ++u) {
    re[u] = cells[2 * u];
    im[u] = cells[2 * u + 1];
  }
}

// The members below hand the strips of whole columns to the strip kernels (fft_kernels.hpp) and
// keep the scalar rule for the others: strip 0 with the zero column, the strips at and past
// column W/2 and, in the row passes, a last block of fewer rows. The kernels keep the rule's
// operations, so both give the same bits.

void Fft2D::forwardRows(size_t r0, size_t rows, Lines& lines) {
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* lr = lines.re;
  double* li = lines.im;
  const bool inWork = rows_.transform(lr, li, L, Direction::Forward, lines.workRe, lines.workIm);
  const double* __restrict zr = inWork ? lines.workRe : lr;
  const double* __restrict zi = inWork ? lines.workIm : li;
  // With Z = A + iB for real rows a and b: A[k] = (Z[k] + conj Z[-k]) / 2 and
  // B[k] = (Z[k] - conj Z[-k]) / 2i; all lanes at once for a block of kLanes values of k, then
  // lane by lane into the rows of the strip.
  const auto scalarStrip = [&](size_t s) {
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
  };
  scalarStrip(0);
  const size_t whole = rows == 2 * L ? hw / L : 0;
  const kernels::Strips strips{stripRe(0), stripIm(0), stripSize_};
  for (size_t s = kernels::splitStrips(zr, zi, w, r0, strips, 1, whole); s < strips_; ++s) scalarStrip(s);
}

void Fft2D::transformStrips(Direction d) {
  const size_t count = static_cast<size_t>(height_) * kLanes;
  zk::forRowBands(0, static_cast<ptrdiff_t>(strips_), 6.0 * static_cast<double>(count) * log2Of(height_), [&](ptrdiff_t s0, ptrdiff_t s1) {
    const zk::Scratch<double> work(2 * count);
    double* workRe = work.get();
    double* workIm = workRe + count;
    for (auto s = static_cast<size_t>(s0); s < static_cast<size_t>(s1); ++s)
      if (columnPlan().transform(stripRe(s), stripIm(s), kLanes, d, workRe, workIm)) {
        std::copy_n(workRe, count, stripRe(s));
        std::copy_n(workIm, count, stripIm(s));
      }
  });
}

void Fft2D::spectrumRows(size_t v, double* re, double* im) {
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  // Columns 0 .. W/2 of a row from its strip row; column W - u is the conjugate of column u in
  // the mirrored row.
  double* __restrict ar = re;
  double* __restrict ai = im;
  double* __restrict br = ar + w;
  double* __restrict bi = ai + w;
  const auto scalarStrip = [&](size_t s) {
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
  };
  scalarStrip(0);
  const kernels::Strips strips{stripRe(0), stripIm(0), stripSize_};
  for (size_t s = kernels::spectrumStrips(strips, v, mirrorRow, w, ar, ai, br, bi, 1, w / 2 / L); s < strips_; ++s)
    scalarStrip(s);
}

void Fft2D::hermitianRows(size_t v, const double* re, const double* im) {
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_), hw = half();
  const size_t mirrorRow = (h - v) & (h - 1);
  const double* ar = re;
  const double* ai = im;
  const double* br = mirrorRow == v ? ar : ar + w;
  const double* bi = mirrorRow == v ? ai : ai + w;
  const auto scalarStrip = [&](size_t s) {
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
  };
  scalarStrip(0);
  const kernels::Strips strips{stripRe(0), stripIm(0), stripSize_};
  for (size_t s = kernels::hermitianStrips(ar, ai, br, bi, w, v, mirrorRow, strips, 1, hw / L); s < strips_; ++s)
    scalarStrip(s);
}

bool Fft2D::inverseRows(size_t r0, size_t rows, Lines& lines) {
  const size_t w = static_cast<size_t>(width_), hw = half();
  double* __restrict lr = lines.re;
  double* __restrict li = lines.im;
  // Every row r holds the half spectrum Y_r of a real line; two of them travel as
  // Z = Y_a + i Y_b, completed by Y[-k] = conj Y[k]. The imaginary parts at k = 0 and W/2 of a
  // real line's spectrum are 0: what rounding left there is dropped. Rows past the last are 0.
  const auto scalarStrip = [&](size_t s) {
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
  };
  scalarStrip(0);
  const size_t whole = rows == 2 * L ? w / 2 / L : 0;
  const kernels::Strips strips{stripRe(0), stripIm(0), stripSize_};
  for (size_t s = kernels::unsplitStrips(strips, r0, w, lr, li, 1, whole); s < strips_; ++s) scalarStrip(s);
  return rows_.transform(lr, li, L, Direction::Inverse, lines.workRe, lines.workIm);
}

void Fft2D::resize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  rows_ = FftPlan(width);
  cols_ = height == width ? FftPlan() : FftPlan(height);
  strips_ = (half() + kLanes - 1) / kLanes;
  const size_t h = static_cast<size_t>(height);
  // One spare row between strips keeps them from falling on the same cache sets.
  stripSize_ = (h + 1) * kLanes;
  halfRe_.assign(strips_ * stripSize_, 0.0);
  halfIm_.assign(halfRe_.size(), 0.0);
}

}  // namespace fftlib
