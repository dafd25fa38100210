#include <algorithm>
#include <cmath>
#include <limits>

#include "local_adaption.hpp"

namespace adaption {

PlaneBuffer NewPlaneBuffer(const void*, const zkMInfo& size) {
  if (size.x < 1 || size.y < 1 || size.planes < 1) return {};
  return PlaneBuffer(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(size.planes),
                     0.0);
}

PlaneBuffer DeletePlaneBuffer(PlaneBuffer& table, const zkMInfo&) {
  PlaneBuffer().swap(table);
  return {};
}

namespace {

// The values of a box window that no running sum can hold, NaN, +inf and -inf, counted as they
// enter and leave the window. Once in a sum they would never leave it (inf - inf is NaN), and
// every later window of the line would take them.
struct HeldApart {
  int64_t nan = 0, up = 0, down = 0;

  // Counts v by `step` (1 entering, -1 leaving) when it is not finite; whether it is finite.
  bool finite(double v, int64_t step) {
    if (std::isfinite(v)) [[likely]]
      return true;
    (std::isnan(v) ? nan : v > 0 ? up : down) += step;
    return false;
  }
  bool any() const { return (nan | up | down) != 0; }
  // The mean of a window that holds them: NaN with a NaN or with both infinities, else the
  // infinity it holds.
  double mean() const {
    if (nan > 0 || (up > 0 && down > 0)) return std::numeric_limits<double>::quiet_NaN();
    return up > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  }
};

// The plain running sums of a line; false when a value that is not finite entered the sum,
// which it never leaves (nor does an overflow): the line must then be summed with them held apart.
bool finiteBoxLine(const double* v, int32_t n, int64_t r, double* out) {
  double sum = 0;
  int64_t count = 0;
  for (int64_t k = 0; k <= r && k < n; ++k, ++count) sum += v[k];
  for (int64_t c = 0; c < n; ++c) {
    if (c > 0) {
      if (c + r < n) sum += v[c + r], ++count;
      if (c - r - 1 >= 0) sum -= v[c - r - 1], --count;
    }
    out[c] = sum / static_cast<double>(count);
  }
  return std::isfinite(sum);
}

}  // namespace

void boxLine(const double* v, int32_t n, int64_t r, double* out) {
  if (finiteBoxLine(v, n, r, out)) return;
  // Summed in long double, which holds the sum of every window of finite doubles: a sum beyond
  // the double range (values from a window's share of the largest double) gives the finite mean.
  long double sum = 0;
  int64_t count = 0;
  HeldApart held;
  for (int64_t k = 0; k <= r && k < n; ++k, ++count)
    if (held.finite(v[k], 1)) sum += v[k];
  for (int64_t c = 0; c < n; ++c) {
    if (c > 0) {
      if (c + r < n) {
        if (held.finite(v[c + r], 1)) sum += v[c + r];
        ++count;
      }
      if (c - r - 1 >= 0) {
        if (held.finite(v[c - r - 1], -1)) sum -= v[c - r - 1];
        --count;
      }
    }
    out[c] = held.any() ? held.mean() : static_cast<double>(sum / static_cast<long double>(count));
  }
}

void edgeStoppingBoxLine(const double* v, int32_t n, int64_t r, double threshold, double* out) {
  for (int64_t c = 0; c < n; ++c) {
    double sum = v[c];
    int64_t count = 1;
    for (int64_t k = c - 1; k >= 0 && c - k <= r && std::fabs(v[k] - v[k + 1]) <= threshold; --k, ++count) sum += v[k];
    for (int64_t k = c + 1; k < n && k - c <= r && std::fabs(v[k] - v[k - 1]) <= threshold; ++k, ++count) sum += v[k];
    out[c] = sum / static_cast<double>(count);
  }
}

void gaussLine(const double* v, int32_t n, const double* w, int64_t h, double* out) {
  for (int64_t c = 0; c < n; ++c) {
    const int64_t from = std::max<int64_t>(-h, -c), to = std::min<int64_t>(h, n - 1 - c);
    double sum = 0, weights = 0;
    for (int64_t d = from; d <= to; ++d) {
      sum += w[d + h] * v[c + d];
      weights += w[d + h];
    }
    out[c] = sum / weights;
  }
}

void DivLocalAverage(const double* plane, const double* average, int32_t x, int32_t y, int64_t border, double* out) {
  const size_t size = static_cast<size_t>(x) * static_cast<size_t>(y);
  if (size == 0) return;
  for (size_t k = 0; k < size; ++k)
    out[k] = average[k] > std::numeric_limits<double>::min() ? plane[k] / average[k] : 1.0;
  const int64_t b = 2 * border > static_cast<int64_t>(x) - 1 || 2 * border > static_cast<int64_t>(y) - 1 ? 0 : border;
  // NaN quotients (from the windows that hold a NaN or an infinity) take no part in the range.
  double least = std::numeric_limits<double>::infinity(), greatest = -least;
  for (int64_t i = b; i < y - b; ++i)
    for (int64_t c = b; c < x - b; ++c) {
      const double q = out[i * x + c];
      if (q < least) least = q;
      if (q > greatest) greatest = q;
    }
  auto stretch = [&]<class S>(S lo, S hi) {
    const S f = 255 / (hi - lo);
    for (size_t k = 0; k < size; ++k) {
      const double v = static_cast<double>((out[k] - lo) * f);
      out[k] = !(v >= 0) ? 0 : v > 255 ? 255 : v;
    }
  };
  // Finite quotients of opposite signs near the ends of the double range lie further apart than
  // it reaches: their range and places then in long double.
  if (std::isinf(greatest - least) && std::isfinite(greatest) && std::isfinite(least))
    stretch(static_cast<long double>(least), static_cast<long double>(greatest));
  else
    stretch(least, greatest);
}

void SubLocalAverage(const double* plane, const double* average, int32_t x, int32_t y, bool withoutBackground,
                     double* out) {
  const size_t size = static_cast<size_t>(x) * static_cast<size_t>(y);
  // The mean of the finite pixels: a NaN or infinite pixel has no part in it, so that it does not
  // reach every pixel of the plane through the mean.
  double sum = 0;
  size_t finite = 0;
  for (size_t k = 0; k < size; ++k) {
    out[k] = plane[k] - average[k];
    if (std::isfinite(plane[k])) sum += plane[k], ++finite;
  }
  double mean = finite == size ? sum / (static_cast<double>(x) * y) : sum / static_cast<double>(finite);
  // A sum of finite pixels beyond the double range (values near its ends): the mean of the sum in
  // long double, which holds it.
  if (std::isinf(sum)) {
    long double wide = 0;
    for (size_t k = 0; k < size; ++k)
      if (std::isfinite(plane[k])) wide += plane[k];
    mean = static_cast<double>(wide / static_cast<long double>(finite));
  }
  for (size_t k = 0; k < size; ++k) {
    double v = out[k] + mean;
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    if (withoutBackground && v <= 1.1 * mean) v = 0;
    out[k] = v;
  }
}

namespace {

// dst (y x x) := src (x x y) turned about its diagonal, in blocks that stay in the cache.
void transpose(const double* src, int32_t x, int32_t y, double* dst) {
  constexpr int32_t kBlock = 32;
  for (int32_t i0 = 0; i0 < y; i0 += kBlock)
    for (int32_t c0 = 0; c0 < x; c0 += kBlock)
      for (int32_t i = i0; i < std::min(y, i0 + kBlock); ++i)
        for (int32_t c = c0; c < std::min(x, c0 + kBlock); ++c)
          dst[static_cast<size_t>(c) * y + i] = src[static_cast<size_t>(i) * x + c];
}

}  // namespace

LocalAdaption::LocalAdaption(const AdaptionParams& params) : p_(params) {
  if (p_.AverageType == 1) {
    // 6 sigma truncated, made odd; kept as a double, as a huge sigma gives a huge window that
    // every image cuts to its own size.
    double n = std::trunc(p_.Sigma * 6.0);
    if (std::fmod(n, 2.0) == 0) n += 1;
    gaussHalf_ = static_cast<int64_t>(std::min(std::trunc(n / 2), 2147483647.0));
  }
  if (p_.Method == 0) {
    if (p_.AverageType == 0) border_ = p_.BoxSize;
    if (p_.AverageType == 1) border_ = static_cast<int64_t>(std::min(std::trunc(p_.Sigma * 3.0), 2147483647.0));
  }
}

template <class Line>
void LocalAdaption::separable(const double* plane, int32_t x, int32_t y, double* average, Line&& line) {
  const size_t size = static_cast<size_t>(x) * static_cast<size_t>(y);
  rows_.resize(size);
  turned_.resize(size);
  turnedAverage_.resize(size);
  for (int32_t i = 0; i < y; ++i)
    line(plane + static_cast<size_t>(i) * x, x, rows_.data() + static_cast<size_t>(i) * x);
  transpose(rows_.data(), x, y, turned_.data());
  for (int32_t c = 0; c < x; ++c)
    line(turned_.data() + static_cast<size_t>(c) * y, y, turnedAverage_.data() + static_cast<size_t>(c) * y);
  transpose(turnedAverage_.data(), y, x, average);
}

void LocalAdaption::localAverage(const double* plane, int32_t x, int32_t y, double* average) {
  const int64_t r = p_.BoxSize;
  if (p_.AverageType == 0 && p_.Anisotropic == 0) {
    separable(plane, x, y, average, [r](const double* v, int32_t n, double* out) { boxLine(v, n, r, out); });
  } else if (p_.AverageType == 0) {
    const double threshold = p_.AiThreshold;
    separable(plane, x, y, average, [r, threshold](const double* v, int32_t n, double* out) {
      edgeStoppingBoxLine(v, n, r, threshold, out);
    });
  } else if (p_.AverageType == 1) {
    // Weights beyond the longer side never meet a pixel.
    const int64_t h = std::min<int64_t>(gaussHalf_, std::max(x, y) - 1);
    weights_.resize(static_cast<size_t>(2 * h + 1));
    for (int64_t d = -h; d <= h; ++d)
      weights_[static_cast<size_t>(d + h)] =
          std::exp(static_cast<double>(-d * d) * 0.5 / p_.Sigma / p_.Sigma) / std::sqrt(6.28) / p_.Sigma;
    const double* w = weights_.data();
    separable(plane, x, y, average, [w, h](const double* v, int32_t n, double* out) { gaussLine(v, n, w, h, out); });
  } else {
    std::fill(average, average + static_cast<size_t>(x) * static_cast<size_t>(y), 0.0);
  }
}

void LocalAdaption::run(const double* plane, int32_t x, int32_t y, double* out) {
  const size_t size = static_cast<size_t>(x) * static_cast<size_t>(y);
  if (p_.ShowAverage != 0) return localAverage(plane, x, y, out);
  average_.resize(size);
  localAverage(plane, x, y, average_.data());
  if (p_.Method == 0)
    DivLocalAverage(plane, average_.data(), x, y, border_, out);
  else if (p_.Method == 1 || p_.Method == 2)
    SubLocalAverage(plane, average_.data(), x, y, p_.Method == 2, out);
  else
    std::fill(out, out + size, 0.0);
}

}  // namespace adaption
