#pragma once
// "Gradienten": every grey-value image of a stream correlated twice with one of four fixed
// derivative kernels, once as tabled (the horizontal response a) and once transposed (the
// vertical response b), written as a two-plane image: the magnitude/phase form
// "Gradientendaten" (gradient_data.hpp) or the x/y form.
//
// Pass 1 (a) lays the kernel's R rows and C columns on the image: a(c, r) is, over the column
// offset i from -C/2 to C/2 (outer) and the row offset j from -R/2 to R/2 (inner), the sum of
// K[R/2 + j][C/2 + i] x I(c + i, r + j), for every pixel whose window lies inside the image.
// Pass 2 (b) does the same with the transposed kernel: b(c, r) sums over i from -R/2 to R/2
// (outer) and j from -C/2 to C/2 (inner) of K[R/2 + i][C/2 + j] x I(c + i, r + j). Elsewhere a
// and b are 0; no border is extended. Both are direct correlations in double, summed in exactly
// that order (zero weights, which add nothing, are left out), so every instruction set gives the
// same bits.
//
// The x/y form writes (a / M + 1) x 127 and (b / M + 1) x 127, M the largest magnitude of all a
// and b the passes computed (127 in both planes when M is 0). Both forms are the same for a
// picture scaled by a power of two: a double picture whose responses or their squares pass the
// double range is worked on scaled down (GradientWork::run), so that values at its ends give what
// they give at ordinary scales. Conversions to the output type:
// float rounds, LONG and BYTE truncate toward zero (the values lie within 0 to 255; NaN, from
// non-finite input, gives 0).
//
// The body works on plain views and knows neither the kernel library nor Qt:
//
//   GradientWork work(*gradientKernel(choice));     // once per call
//   work.run(in, out, polar, threshold);            // per matrix; out: x, y, 2 planes
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <vector>

#include "gradient_data.hpp"
#include "range_scale.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace optavel {

// Input and output BYTE, LONG, float or double (SHORT is refused although the record admits it).
using GradientPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// One of the four derivative kernels: rows x cols weights, row by row.
struct GradientKernel {
  int rows, cols;
  const double* weights;
  double at(int r, int c) const { return weights[r * cols + c]; }
};
// Kernel choice 0 ("1 x 3"), 1 ("3 x 3"), 2 ("5 x 5") or 3 ("5 x 7"); null for any other value.
const GradientKernel* gradientKernel(int32_t choice);

// One weighted input of a pass: pixel (c + dx, r + dy) for output pixel (c, r).
struct GradientTap {
  int dx, dy;
  double w;
};

// A pass: its taps in summation order, without zero weights; it computes the columns halfX to
// x - 1 - halfX of the rows halfY to y - 1 - halfY.
struct GradientPass {
  std::vector<GradientTap> taps;
  int halfX = 0, halfY = 0;
};
GradientPass horizontalPass(const GradientKernel& k);  // a: the kernel as tabled
GradientPass verticalPass(const GradientKernel& k);    // b: its transpose

// --- row kernels (gradient_kernels.inc), for the widest instruction set the processor offers
// out[c] = the sum over the taps, in order, of taps[s].w x src[s][c], for c from 0 to n - 1.
void correlateRow(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out);
// m[c] = sqrt(a[c]^2 + b[c]^2); d[c] = the direction code where m[c] > threshold and the code
// lies within 1 to 180, else 0. Returns the largest of mmax and the m[c] (NaN passed over).
double polarRow(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax);
// out[c x step] = (v[c] / divisor + offset) x factor converted to TOut, for c from 0 to n - 1.
// The values must lie within 0 to 255 or be NaN.
template <class TOut>
void storeScaled(const double* v, size_t n, double divisor, double offset, double factor, TOut* out, ptrdiff_t step);
// The arc tangent of a / b in the quadrant of (b, a), as polarRow computes it: within a few
// units in the last place of the exact value, and exact where a or b is 0 (0, +-pi/2, +-pi).
double gradientAtan2(double a, double b);
// For tests: correlateRow and polarRow on the base instruction set, whatever the processor offers.
void correlateRowBase(const double* const* src, const GradientTap* taps, size_t count, size_t n, double* out);
double polarRowBase(const double* a, const double* b, size_t n, double threshold, double* m, double* d, double mmax);

// The work data of one call: the passes, and per matrix the arrays the output stage reads after
// the passes. Arrays are sized for each matrix and grow only for a larger one. The passes and the
// output stage run in row bands over the program's threads, each band widening the input rows it
// reads into a ring of its own; the largest magnitude is the largest of the bands', whatever
// their order.
class GradientWork {
 public:
  explicit GradientWork(const GradientKernel& k) : pass1_(horizontalPass(k)), pass2_(verticalPass(k)) {
    halo_ = std::max(pass1_.halfY, pass2_.halfY);
  }

  // Fills out (in's x and y, 2 planes) from in (one plane).
  template <class TIn, class TOut>
  void run(const zkMatrixView<const TIn>& in, const zkMatrixView<TOut>& out, bool polar, double threshold) {
    [[maybe_unused]] const double top = passes(in, out, polar, threshold, 1.0);
    // Every output is a ratio of the responses or an angle, the same for the picture scaled by a
    // power of two. A double picture whose responses or their squares pass the double range
    // (values from about 1e153) is worked on again scaled down, its largest value near 2^480,
    // where the squares of the responses lie within it: the bits the picture gives at ordinary
    // scales. The threshold is scaled alike.
    if constexpr (std::is_same_v<TIn, double>)
      if (!std::isfinite(top))
        if (const double scale = downScale(in); scale != 1.0) passes(in, out, polar, threshold, scale);
    finish(out, polar);
  }

 private:
  // The passes and the direction plane: the arrays first_ (a, or m) and second_ (b), each value
  // times scale, and the largest magnitude (m, or of a and b) into top_; returns it.
  template <class TIn, class TOut>
  double passes(const zkMatrixView<const TIn>& in, const zkMatrixView<TOut>& out, bool polar, double threshold,
                double scale) {
    const int32_t x = in.width, y = in.height;
    const size_t w = static_cast<size_t>(x);
    first_.resize(w * static_cast<size_t>(y));
    if (!polar) second_.resize(w * static_cast<size_t>(y));
    const int ringRows = 2 * halo_ + 1;
    const double rowWork = static_cast<double>(w) * static_cast<double>(pass1_.taps.size() + pass2_.taps.size() + 4);
    // The input widened into a ring of rows, unless it is double and taken as it stands.
    const bool widen = !std::is_same_v<TIn, double> || scale != 1.0;
    const double limit = threshold * scale;

    std::mutex lock;
    double mmax = 0.0, top = 0.0;
    zk::forRowBands(0, y, rowWork, [&](ptrdiff_t r0, ptrdiff_t r1) {
      std::vector<double> ring, aRow(w, 0.0), bRow(w, 0.0), dRow(w, 0.0);
      std::vector<const double*> src;
      if (widen) ring.resize(w * static_cast<size_t>(ringRows));
      auto source = [&](int32_t r) -> const double* {
        if constexpr (std::is_same_v<TIn, double>)
          if (!widen) return in.row(r);
        return ring.data() + static_cast<size_t>(r % ringRows) * w;
      };
      int32_t widened = std::max<int32_t>(0, static_cast<int32_t>(r0) - halo_);
      double bandMax = 0.0, bandTop = 0.0;
      for (auto r = static_cast<int32_t>(r0); r < r1; ++r) {
        if (widen)
          for (; widened < std::min(y, r + halo_ + 1); ++widened) {
            double* row = ring.data() + static_cast<size_t>(widened % ringRows) * w;
            zk::convertRow(in.row(widened), row, w);
            if (scale != 1.0)
              for (size_t c = 0; c < w; ++c) row[c] *= scale;
          }
        const bool hasA = runPass(pass1_, source, x, y, r, aRow.data(), src);
        const bool hasB = runPass(pass2_, source, x, y, r, bRow.data(), src);
        double* row = first_.data() + static_cast<size_t>(r) * w;
        if (polar) {
          bandMax = polarRow(aRow.data(), bRow.data(), w, limit, row, dRow.data(), bandMax);
          storeScaled(dRow.data(), w, 1.0, 0.0, 1.0, out.row(r) + kDirectionPlane, kGradientPlanes);
        } else {
          std::copy(aRow.begin(), aRow.end(), row);
          std::copy(bRow.begin(), bRow.end(), second_.data() + static_cast<size_t>(r) * w);
          if (hasA) bandTop = std::max(bandTop, largestMagnitude(aRow.data() + pass1_.halfX, x - 2 * pass1_.halfX));
          if (hasB) bandTop = std::max(bandTop, largestMagnitude(bRow.data() + pass2_.halfX, x - 2 * pass2_.halfX));
        }
      }
      const std::lock_guard<std::mutex> guard(lock);
      mmax = std::max(mmax, bandMax);
      top = std::max(top, bandTop);
    });
    top_ = polar ? mmax : top;
    return top_;
  }

  // The output stage: plane 0 of the magnitude/phase form, or both planes of the x/y form.
  template <class TOut>
  void finish(const zkMatrixView<TOut>& out, bool polar) {
    const int32_t y = out.height;
    const size_t w = static_cast<size_t>(out.width);
    const double divisor = top_ == 0.0 ? 1.0 : top_;
    zk::forRowBands(0, y, 8.0 * static_cast<double>(w), [&](ptrdiff_t r0, ptrdiff_t r1) {
      for (auto r = static_cast<int32_t>(r0); r < r1; ++r) {
        const double* row = first_.data() + static_cast<size_t>(r) * w;
        if (polar) {
          storeScaled(row, w, divisor, 0.0, 255.0, out.row(r) + kMagnitudePlane, kGradientPlanes);
        } else {
          storeScaled(row, w, divisor, 1.0, 127.0, out.row(r), kGradientPlanes);
          storeScaled(second_.data() + static_cast<size_t>(r) * w, w, divisor, 1.0, 127.0, out.row(r) + 1,
                      kGradientPlanes);
        }
      }
    });
  }

  // The power of two that brings the largest finite magnitude of in down to about 2^480; 1 where
  // it lies below (the responses then passed the range only through infinite values).
  static double downScale(const zkMatrixView<const double>& in) {
    return rangeScale(optavel::largestMagnitude(std::vector<zkMatrixView<const double>>{in}), 480);
  }

  // Row r of a pass into dst (x values, 0 outside the pass's columns); false when the pass
  // computes nothing in that row. src holds the tap rows' pointers.
  template <class Source>
  static bool runPass(const GradientPass& p, Source& source, int32_t x, int32_t y, int32_t r, double* dst,
                      std::vector<const double*>& src) {
    const int32_t n = x - 2 * p.halfX;
    if (r < p.halfY || r >= y - p.halfY || n <= 0) {
      std::fill(dst, dst + x, 0.0);
      return false;
    }
    src.resize(p.taps.size());
    for (size_t s = 0; s < p.taps.size(); ++s) src[s] = source(r + p.taps[s].dy) + p.halfX + p.taps[s].dx;
    correlateRow(src.data(), p.taps.data(), p.taps.size(), static_cast<size_t>(n), dst + p.halfX);
    return true;
  }

  static double largestMagnitude(const double* v, int32_t n) {
    double top = 0.0;
    for (int32_t c = 0; c < n; ++c) top = std::max(top, std::fabs(v[c]));
    return top;
  }

  GradientPass pass1_, pass2_;
  int halo_ = 0;
  std::vector<double> first_, second_;
  double top_ = 0.0;
};

}  // namespace optavel
