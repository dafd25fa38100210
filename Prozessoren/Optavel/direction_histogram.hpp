#pragma once
// "DirHisto": per gradient image (gradient_data.hpp: plane 0 magnitude, plane 1 direction
// code) a histogram of the magnitudes over 256 bins and one of the directions of the strong
// gradients over the codes 1 to 180.
//
// An element becomes an integer by truncation toward zero (float, double; NaN counts as 0) or as
// it is (LONG, BYTE). The magnitude a, clamped into 0..255, counts into magnitude bin a; when a
// is strictly greater than the threshold, the direction code, clamped into 1..180, counts into
// its direction bin. The magnitude bins are divided by the pixel count, the direction bins by the
// number of counted pixels (all 0 when no pixel was counted).
//
//   DirectionHistogram h;
//   h.count(in, threshold);          // in: x, y, 2 planes
//   h.store(out);                    // out: 256 pixels of 2 planes
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "gradient_data.hpp"
#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace optavel {

using DirHistoPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

inline constexpr int32_t kHistogramBins = 256;

class DirectionHistogram {
 public:
  template <class T>
  void count(const zkMatrixView<const T>& in, double threshold) {
    magnitude_.fill(0);
    direction_.fill(0);
    counted_ = 0;
    for (int32_t r = 0; r < in.height; ++r) {
      const T* row = in.row(r);
      for (int32_t c = 0; c < in.width; ++c) {
        const int64_t a = std::clamp<int64_t>(integer(row[c * kGradientPlanes + kMagnitudePlane]), 0, 255);
        ++magnitude_[static_cast<size_t>(a)];
        if (static_cast<double>(a) > threshold) {
          const int64_t d = std::clamp<int64_t>(integer(row[c * kGradientPlanes + kDirectionPlane]), 1, 180);
          ++direction_[static_cast<size_t>(d)];
          ++counted_;
        }
      }
    }
    pixels_ = static_cast<int64_t>(in.width) * in.height;
  }

  // Pixel i of out: plane 0 magnitude bin i, plane 1 direction bin i.
  template <class TOut>
  void store(TOut* out) const {
    for (int32_t i = 0; i < kHistogramBins; ++i) {
      const double m = pixels_ > 0 ? static_cast<double>(magnitude_[i]) / static_cast<double>(pixels_) : 0.0;
      const double d = counted_ > 0 ? static_cast<double>(direction_[i]) / static_cast<double>(counted_) : 0.0;
      out[i * kGradientPlanes + kMagnitudePlane] = zk::convert<TOut>(m);
      out[i * kGradientPlanes + kDirectionPlane] = zk::convert<TOut>(d);
    }
  }

 private:
  template <class T>
  static int64_t integer(T v) {
    if constexpr (std::is_integral_v<T>)
      return v;
    else
      return std::isnan(v) ? 0 : plat::truncToInt64(static_cast<double>(v));
  }

  std::array<int64_t, kHistogramBins> magnitude_{}, direction_{};
  int64_t counted_ = 0, pixels_ = 0;
};

}  // namespace optavel
