#pragma once
// The pixel-wise novelty detector "NOVAS": its pixel distance, the training that writes the
// "Threshold Image" and the recall that judges new images against it.
//
// Pixel distance D(A, B; r, c) of two images of x columns, y rows and P planes:
//   - element difference: when both element types are integers (LONG, BYTE; bytes unsigned), a
//     32-bit signed difference (wrapping) made floating; otherwise both elements as double,
//     subtracted;
//   - without smoothing, per plane in turn d x d (Euclidean) or |d| (Manhattan) is added up;
//     with smoothing of half-size f, per plane the mean m of |d| over the window rows
//     r - f .. r + f and columns c - f .. c + f cut to the image (never padded) is formed, and
//     m x m (Euclidean) or m (Manhattan) is added up;
//   - D = sqrt(sum) / P (Euclidean) or sum / P (Manhattan).
// The window sums are block sums, along each row and then down each column, so their cost does
// not grow with f. Each adds only the values its window holds: for integer images it is exact,
// for floating ones it equals the window's own sum within its rounding, and a value that is not
// finite reaches only the windows that hold it.
//
// Every distance, and the threshold and deviation made of them, is the same multiple of the
// images scaled by a power of two. Floating images whose values reach 2^450, where differences,
// squares and sums would pass the double range, are compared scaled down by the power of two
// that brings the largest finite value of all of them near 2^450 (distanceScale), and their
// results scaled back (unscaled): values at the ends of the double range give what they give at
// ordinary scales, and a distance beyond the range is infinite.
//
// "Threshold Image": one double matrix of x, y and 2 planes: plane 0 the threshold (the largest
// leave-one-out nearest-neighbour distance of the training set, optionally max-filtered and
// limited to 255), plane 1 the deviation (the standard deviation of the distances over all
// ordered pairs of distinct training images, or 1.0).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/numeric.h"
#include "range_scale.hpp"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace optavel {

// "Images" BYTE, LONG, float or double; "Threshold Image" double.
using NovastPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::DoubleOnly>>;
// "Images" and "Training Images" BYTE, LONG, float or double; "Threshold Image" and "Novelty
// Images" double.
using NovasrPins =
    zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::In<2, zk::DoubleOnly>, zk::Out<0, zk::DoubleOnly>>;

inline constexpr double kFarthest = std::numeric_limits<double>::max();

// The element difference of the pixel distance.
template <class TA, class TB>
inline double elementDifference(TA a, TB b) {
  if constexpr (std::is_integral_v<TA> && std::is_integral_v<TB>)
    return static_cast<double>(plat::wrapTo<int32_t>(static_cast<int64_t>(a) - static_cast<int64_t>(b)));
  else
    return static_cast<double>(a) - static_cast<double>(b);
}

// Sums of `v` (width x height, row by row) over the windows of half-size f cut to the image,
// divided by the number of pixels in each window, into `mean`. `work` is work space.
void windowMeans(const double* v, int32_t width, int32_t height, int32_t f, double* mean, std::vector<double>& work);

// Largest of 0 and the values in each window of half-size h cut to the image, limited to 255.
void maxFilter(const double* v, int32_t width, int32_t height, int32_t h, double* out);

// The power of two the elements are scaled by before they are compared (range_scale.hpp): 1 below
// 2^450, else the one that brings the largest finite magnitude near 2^450.
inline double distanceScale(double largest) { return rangeScale(largest, 450); }

// A distance, threshold or deviation of scaled elements scaled back; kFarthest, "no image
// nearer", stays itself.
inline double unscaled(double v, double scale) { return scale == 1.0 || v == kFarthest ? v : v / scale; }

class PixelDistance {
 public:
  // smoothHalf < 0 turns smoothing off. Elements are multiplied by `scale` (distanceScale) before
  // their difference is formed, so every distance is `scale` times the images' own.
  PixelDistance(int32_t width, int32_t height, int32_t planes, int32_t smoothHalf, bool euclidean, double scale = 1.0)
      : w_(width), h_(height), p_(planes), f_(smoothHalf), euclidean_(euclidean), scale_(scale) {}

  // D(a, b) at every pixel into d (width x height, row by row), times the scale.
  template <class TA, class TB>
  void compute(const zkMatrixView<const TA>& a, const zkMatrixView<const TB>& b, double* d) {
    if (scale_ == 1.0)
      computeWith<false>(a, b, d);
    else
      computeWith<true>(a, b, d);
  }

 private:
  // The element difference, of the elements scaled when Scaled (integers are never scaled).
  template <bool Scaled, class TA, class TB>
  double difference(TA a, TB b) const {
    if constexpr (Scaled && !(std::is_integral_v<TA> && std::is_integral_v<TB>))
      return static_cast<double>(a) * scale_ - static_cast<double>(b) * scale_;
    else
      return elementDifference(a, b);
  }

  template <bool Scaled, class TA, class TB>
  void computeWith(const zkMatrixView<const TA>& a, const zkMatrixView<const TB>& b, double* d) {
    const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    if (f_ < 0) {
      for (int32_t r = 0; r < h_; ++r) {
        const TA* ra = a.row(r);
        const TB* rb = b.row(r);
        double* o = d + static_cast<size_t>(r) * w_;
        for (int32_t c = 0; c < w_; ++c) {
          double sum = 0.0;
          for (int32_t p = 0; p < p_; ++p) {
            const double e = difference<Scaled>(ra[c * p_ + p], rb[c * p_ + p]);
            sum += euclidean_ ? e * e : std::fabs(e);
          }
          o[c] = sum;
        }
      }
    } else {
      std::fill(d, d + n, 0.0);
      diff_.resize(n);
      mean_.resize(n);
      for (int32_t p = 0; p < p_; ++p) {
        for (int32_t r = 0; r < h_; ++r) {
          const TA* ra = a.row(r);
          const TB* rb = b.row(r);
          double* o = diff_.data() + static_cast<size_t>(r) * w_;
          for (int32_t c = 0; c < w_; ++c) o[c] = std::fabs(difference<Scaled>(ra[c * p_ + p], rb[c * p_ + p]));
        }
        windowMeans(diff_.data(), w_, h_, f_, mean_.data(), row_);
        for (size_t k = 0; k < n; ++k) d[k] += euclidean_ ? mean_[k] * mean_[k] : mean_[k];
      }
    }
    const double planes = static_cast<double>(p_);
    for (size_t k = 0; k < n; ++k) d[k] = euclidean_ ? std::sqrt(d[k]) / planes : d[k] / planes;
  }

  int32_t w_, h_, p_, f_;
  bool euclidean_;
  double scale_;
  std::vector<double> diff_, mean_, row_;
};

// The training over N images of one size: plane 0 and plane 1 of the "Threshold Image" into
// theta and sigma (width x height each).
template <class T>
void trainNovelty(const std::vector<zkMatrixView<const T>>& images, PixelDistance& distance, bool slope,
                  double* theta, double* sigma) {
  const size_t n = static_cast<size_t>(images.empty() ? 0 : images[0].width) *
                   static_cast<size_t>(images.empty() ? 0 : images[0].height);
  const size_t count = images.size();
  std::vector<double> sum(n, 0.0), nearest(n), d(n);
  std::fill(theta, theta + n, 0.0);
  for (size_t i = 0; i < count; ++i) {
    std::fill(nearest.begin(), nearest.end(), kFarthest);
    for (size_t k = 0; k < count; ++k) {
      if (k == i) continue;
      distance.compute(images[i], images[k], d.data());
      for (size_t q = 0; q < n; ++q) {
        sum[q] += d[q];
        if (d[q] < nearest[q]) nearest[q] = d[q];
      }
    }
    for (size_t q = 0; q < n; ++q)
      if (nearest[q] > theta[q]) theta[q] = nearest[q];
  }
  if (!slope) {
    std::fill(sigma, sigma + n, 1.0);
    return;
  }
  // With fewer than two images there is no pair, and no spread: 0.
  const double pairs = static_cast<double>(count) * static_cast<double>(count > 0 ? count - 1 : 0);
  if (pairs == 0.0) {
    std::fill(sigma, sigma + n, 0.0);
    return;
  }
  for (size_t q = 0; q < n; ++q) {
    sum[q] /= pairs;
    nearest[q] = 0.0;
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < count; ++k) {
      if (k == i) continue;
      distance.compute(images[i], images[k], d.data());
      for (size_t q = 0; q < n; ++q) nearest[q] += (d[q] - sum[q]) * (d[q] - sum[q]);
    }
  for (size_t q = 0; q < n; ++q) sigma[q] = std::sqrt(nearest[q] / pairs);
}

// The nearest distance of `image` to the training images at every pixel into nearest.
template <class TI, class TT>
void nearestDistance(const zkMatrixView<const TI>& image, const std::vector<zkMatrixView<const TT>>& training,
                     PixelDistance& distance, double* nearest, std::vector<double>& d) {
  const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  d.resize(n);
  std::fill(nearest, nearest + n, kFarthest);
  for (const auto& t : training) {
    distance.compute(image, t, d.data());
    for (size_t q = 0; q < n; ++q)
      if (d[q] < nearest[q]) nearest[q] = d[q];
  }
}

// The novelty value of a pixel: 0 when d <= theta, else d (times 1 + 1 / (sigma + 0.001) with
// slope), at most 255.
inline double noveltyValue(double d, double theta, double sigma, bool slope) {
  if (d <= theta) return 0.0;
  const double v = slope ? d * (1.0 + 1.0 / (sigma + 0.001)) : d;
  return v <= 255.0 ? v : 255.0;
}

}  // namespace optavel
