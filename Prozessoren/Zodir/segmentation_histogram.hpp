#pragma once
// "Histo Segmentation": the grey-value histogram of an image in 256 bins, smoothed by a moving
// average and searched for valleys, given out as a picture or as the vector format
// `Histogrammvector mit Minima` (x 1, y 256, planes 1: row r the count of grey value r after
// smoothing, -1 where a minimum was marked; the contour processor splits the grey range there).
//
//   HistoCounts h;
//   h.count(view);                        // single-plane image
//   h.smooth(10, 2);                      // half width, passes
//   std::vector<int32_t> found = h.markMinima(10, 10);
//   h.storeVector(out) / drawHistogram(h.smoothed(), out)
//
// Bin of an element: the element truncated toward zero, its magnitude modulo 256 (256 counts in
// bin 0, 300 in bin 44, -3 in bin 3, -0.7 and 0.9 in bin 0). This holds for every finite value,
// also beyond the 32-bit range and for the long -2147483648 (bin 0); NaN and infinities count in
// bin 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "minima_vector.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace zodir {

// Input and output BYTE, LONG, float or double (short is refused although the records admit it).
using HistoPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

inline constexpr int kBins = 256;
// The histogram picture: one column per bin, this many rows.
inline constexpr int32_t kPictureRows = 384;

template <class T>
inline uint32_t histoBin(T v) {
  if constexpr (std::is_same_v<T, BYTE>) {
    return v;
  } else if constexpr (std::is_integral_v<T>) {
    const uint32_t u = static_cast<uint32_t>(v);
    return (v < 0 ? 0u - u : u) & 0xffu;
  } else {
    const double d = static_cast<double>(v);
    if (std::fabs(d) < 2147483648.0) {
      const int32_t t = static_cast<int32_t>(d);
      return static_cast<uint32_t>(t < 0 ? -t : t) & 0xffu;
    }
    if (!std::isfinite(d)) return 0;
    return static_cast<uint32_t>(std::fmod(std::fabs(std::trunc(d)), 256.0));
  }
}

class HistoCounts {
 public:
  using Bins = std::array<int32_t, kBins>;

  // Counts every element of a single-plane image; the counts of an earlier image are dropped.
  template <class T>
  void count(const zkMatrixView<const T>& in) {
    raw_.fill(0);
    for (int32_t y = 0; y < in.height; ++y) {
      const T* row = in.row(y);
      for (int32_t x = 0; x < in.width; ++x) ++raw_[histoBin(row[x])];
    }
    smoothed_ = raw_;
  }

  // `passes` passes of a moving average over 2 x halfWidth + 1 bins, the window cut at the ends
  // of the histogram and the divisor with it; the quotient truncated. Each pass averages the
  // result of the one before. halfWidth must be 0 or more (0 leaves the counts as they are).
  // The passes end early once the counts have settled, with the same result, so the time is
  // bounded by the image's counts, not by `passes`.
  void smooth(int32_t halfWidth, int32_t passes);

  // Searches the smoothed counts for valleys of at least `down` falling steps followed by at
  // least `up` rising steps, marks each valley's minimum with -1 and returns the marked bins in
  // the order they were found. The mark names the lowest bin after the valley's last falling
  // step, and the middle of a flat floor (half its equal steps, rounded down); a valley ending on
  // the bin just marked is not counted again. Marks are set once the search is over, so no
  // comparison reads one.
  std::vector<int32_t> markMinima(int32_t down, int32_t up);

  const Bins& smoothed() const { return smoothed_; }

  // The vector output: 256 elements, the smoothed counts and marks converted into TOut
  // (minima_vector.hpp: a BYTE vector keeps 255 for the marks alone).
  template <class TOut>
  void storeVector(TOut* out) const {
    for (int b = 0; b < kBins; ++b) out[b] = minimaVectorElement<TOut>(smoothed_[b]);
  }

 private:
  Bins raw_{};
  Bins smoothed_{};
};

// The scale of the histogram picture: the largest square root of a smoothed count (0 when every
// count is 0 or a mark). A picture needs a scale above 0.
float histogramPeak(const HistoCounts::Bins& s);

// The histogram picture, 256 columns by kPictureRows rows: every pixel 0, then per bin a bar of
// 255 from the bottom row up, as many rows as 384 x sqrt(count) / peak rounded up (the largest
// count fills the column), and a column of 100 over the whole height for a marked bin.
template <class TOut>
void drawHistogram(const HistoCounts::Bins& s, float peak, const zkMatrixView<TOut>& out) {
  const TOut bar = zk::convert<TOut>(255);
  const TOut mark = zk::convert<TOut>(100);
  for (int32_t y = 0; y < out.height; ++y) std::fill_n(out.row(y), out.width, TOut{});
  for (int b = 0; b < kBins; ++b) {
    const float v = s[b] < 0 ? -1.0f : static_cast<float>(std::sqrt(static_cast<double>(s[b])));
    const float height = static_cast<float>(kPictureRows) * v;
    const float q = std::min(height / peak, static_cast<float>(kPictureRows));
    if (q < 0.0f) {
      for (int32_t y = 0; y < kPictureRows; ++y) out.row(y)[b] = mark;
      continue;
    }
    for (int32_t k = 0; static_cast<float>(k) < q; ++k) out.row(kPictureRows - 1 - k)[b] = bar;
  }
}

}  // namespace zodir
