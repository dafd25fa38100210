#pragma once
// "Cooc": grey-level co-occurrence texture on a grid of windows of a grey-value image.
//
// A pixel's level is q = ((t mod 256) >> (8 - depth)) AND (L - 1), L = 2^depth, where t is the
// value truncated toward zero (NaN as 0) and t mod 256 its low 8 bits: 300 gives 44, -1 gives
// 255 before the shift. Every input type is read as its own type; nothing is read beyond the
// image.
//
// A window counts, for each reference pixel (columns left .. left + w - 1, rows top .. top + h - 1)
// and each of the displacements (+d, 0), (+d, -d), (0, -d), (-d, -d) (right, upper right, up,
// upper left), M(i, j) += 1 with i the displaced pixel's level and j the reference pixel's. The
// matrix is normalised to p = M / (number of pairs) and written either as seven Haralick
// features, or as p(i, j) x 255 / (largest p) at row i, column j (the most frequent pair 255).
//
// Features: 0 angular second moment sum p^2; 1 contrast sum (i - j)^2 p; 2 variance
// sum over j of (j - mu)^2 py(j), mu = (sum p) / L^2; 3 inverse difference moment
// sum p / (1 + (j - i)^2); 4 entropy HXY = -sum p ln p; 5 (HXY1 - HXY) / max(HX, HY), 0 when that
// maximum is 0; 6 sqrt(1 - exp(-2 (HXY2 - HXY))), with px, py the row and column sums,
// HX = -sum px ln px, HY = -sum py ln py, HXY1 = -sum p ln(px py), HXY2 = -sum px py ln(px py).
// Terms whose p (or px py) is 0 are left out, so a window's sums run over its pairs only: the
// counts of a window are sparse, and the work per window follows its pairs, not L^2. HXY2 is
// formed as HX x (sum py) + HY x (sum px), its value over the products; a rounding excess of HXY
// over HXY2 gives feature 6 the value 0.
//
//   CoocGrid grid = coocGrid(params, x, y);          // from the first matrix
//   coocLevels(in, depth, levels);                   // per matrix
//   CoocMatrix window(depth);                        // once per call
//   window.count(levels.data(), x, left, top, w, h, dist);
//   window.storeFeatures(out) or window.storeMatrix(out);
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "cooc_params.hpp"
#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace optavel {

// Input and output BYTE, LONG, float or double. The record declares double alone for the input;
// the other types are served by converting each element.
using CoocPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

inline constexpr int32_t kCoocFeatures = 7;

// The windows' left and top edges, in the order they are written (rows of windows top to
// bottom, each left to right). Valid parameters (CoocParams::check) keep every pixel a window
// reads inside a width x height image.
struct CoocGrid {
  std::vector<int32_t> lefts, tops;
  size_t size() const { return lefts.size() * tops.size(); }
};
CoocGrid coocGrid(const CoocParams& p, int32_t width, int32_t height);

// The level of every pixel of in (one plane) into levels, row by row (in.width x in.height).
template <class T>
void coocLevels(const zkMatrixView<const T>& in, int32_t depth, std::vector<uint8_t>& levels) {
  levels.resize(static_cast<size_t>(in.width) * static_cast<size_t>(in.height));
  const int shift = 8 - depth;
  const unsigned mask = (1u << depth) - 1u;
  zk::forRowBands(0, in.height, 4.0 * in.width, [&](ptrdiff_t r0, ptrdiff_t r1) {
    uint8_t* out = levels.data() + static_cast<size_t>(r0) * static_cast<size_t>(in.width);
    for (auto r = static_cast<int32_t>(r0); r < r1; ++r) {
      const T* row = in.row(r);
      for (int32_t c = 0; c < in.width; ++c) {
        uint8_t low;
        if constexpr (std::is_integral_v<T>)
          low = static_cast<uint8_t>(row[c]);
        else
          low = plat::truncTo<uint8_t>(static_cast<double>(row[c]));
        *out++ = static_cast<uint8_t>((low >> shift) & mask);
      }
    }
  });
}

class CoocMatrix {
 public:
  explicit CoocMatrix(int32_t depth);

  int32_t levels() const { return levels_; }
  // Counts one window; the counts of the window before are dropped.
  void count(const uint8_t* image, ptrdiff_t stride, int32_t left, int32_t top, int32_t width, int32_t height,
             int32_t dist);
  // The seven features.
  void features(double (&out)[kCoocFeatures]) const;
  // The count at row i (displaced level), column j (reference level).
  uint32_t at(int32_t i, int32_t j) const { return counts_[static_cast<size_t>(i) * levels_ + j]; }

  template <class TOut>
  void storeFeatures(TOut* out) const {
    double f[kCoocFeatures];
    features(f);
    for (int k = 0; k < kCoocFeatures; ++k) out[k] = zk::convert<TOut>(f[k]);
  }
  // L x L elements, row by row.
  template <class TOut>
  void storeMatrix(TOut* out) const {
    const double total = static_cast<double>(pairs_);
    double largest = 0.0;
    for (uint32_t cell : touched_) largest = std::max(largest, counts_[cell] / total);
    const size_t n = static_cast<size_t>(levels_) * levels_;
    for (size_t k = 0; k < n; ++k) out[k] = TOut{};
    for (uint32_t cell : touched_) out[cell] = zk::convert<TOut>(counts_[cell] / total * 255.0 / largest);
  }

 private:
  int32_t levels_;
  uint64_t pairs_ = 0;
  std::vector<uint32_t> counts_;   // L x L, zero but for the touched cells
  std::vector<uint32_t> touched_;  // cells counted in this window, in the order first met
  mutable std::vector<uint32_t> rowCounts_, colCounts_;  // zero between calls of features()
};

}  // namespace optavel
