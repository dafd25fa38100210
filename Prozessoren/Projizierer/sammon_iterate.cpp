// The steps of Sammon's mapping on the pair arrays (sammon.hpp).
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/square_range.h"
#include "sammon.hpp"

namespace projizierer {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// The distance of two points whose squared distance passes the double range: formed without
// squares, from differences in long double. Out of line, so that the common case stays lean.
[[gnu::noinline]] double farDistance(const double* a, const double* b, size_t d) {
  return plat::euclideanLength(d, [&](size_t c) { return plat::wideDifference(a[c], b[c]); });
}

}  // namespace

SammonState::SammonState(const SammonSettings& settings, int32_t n, std::vector<double> distances)
    : s_(settings),
      n_(n > 0 ? static_cast<size_t>(n) : 0),
      d_(settings.ziel_dim > 0 ? static_cast<size_t>(settings.ziel_dim) : 0),
      dist_(std::move(distances)),
      invDist_(dist_.size()),
      mapped_(dist_.size()),
      y_(n_ * d_),
      next_(n_ * d_),
      a_(n_ * d_),
      b_(n_ * d_),
      weights_(n_),
      lambda_(settings.MAGIC),
      sigma_(settings.maxwidth + 0.00001) {
  for (size_t p = 0; p < dist_.size(); ++p) {
    dmax_ = std::max(dmax_, dist_[p]);
    dsum_ += dist_[p];
    invDist_[p] = 1.0 / (dist_[p] == 0 ? 1.0 : dist_[p]);
  }

  // The start: the values 0 ... nd-1 scaled linearly onto [0, 0.3].
  double lo = kLargest, hi = std::numeric_limits<double>::min();
  for (size_t k = 0; k < y_.size(); ++k) {
    y_[k] = static_cast<double>(k);
    lo = std::min(lo, y_[k]);
    hi = std::max(hi, y_[k]);
  }
  for (double& v : y_) v = (v - lo) / (hi - lo) * 0.3;

  if (s_.RefPoint != 0 && (s_.refIndex < 0 || static_cast<size_t>(s_.refIndex) >= n_)) s_.RefPoint = 0;
  if (s_.RefPoint != 0) {
    const size_t r = static_cast<size_t>(s_.refIndex);
    double wmin = kLargest, wmax = 0;
    for (size_t j = 0; j < n_; ++j) {
      if (j == r) continue;
      weights_[j] = dist_[j < r ? pairIndex(n_, j, r) : pairIndex(n_, r, j)];
      if (weights_[j] < wmin) wmin = weights_[j];
      if (weights_[j] > wmax) wmax = weights_[j];
    }
    // Not the midpoint: the largest distance minus twice the smallest.
    const double threshold = wmax - 2 * wmin;
    for (size_t j = 0; j < n_; ++j) weights_[j] = weights_[j] <= threshold ? 1.0 : 0.02;
    weights_[r] = 1.0;
  }
  measureStart();
}

double SammonState::pairWeight(double d) const {
  // Only equal vectors (Dmax 0): every pair lies at distance 0 and weighs fully, where D / Dmax
  // would make the Gaussian weight, and with it every coordinate, NaN.
  if (dmax_ == 0) return 1.0;
  if (s_.nfgaussian == 1) {
    const double w = 1 - d / (sigma_ * dmax_);
    return w >= 0 ? w : 0.0;  // also for NaN
  }
  const double r = d / dmax_ / sigma_;
  return std::exp(-0.5 * (r * r));
}

void SammonState::step() {
  if (s_.ENLM != 0) {
    const double span = s_.MAGIC - s_.minlearnrate;
    const double t = static_cast<double>(t_), con = static_cast<double>(s_.coniter);
    if (s_.ldexp == 0)
      lambda_ = s_.minlearnrate + span * std::exp(-t / (10 * con));
    else if (s_.ldexp == 1)
      lambda_ = t_ > s_.coniter ? s_.minlearnrate : s_.minlearnrate + span * (con - t) / con;
    else
      lambda_ = s_.MAGIC;
  }
  const double sum = moveAndMeasure();
  ++t_;
  error_ = sum / dsum_;
  if (s_.ENLM != 0) {
    const double t = static_cast<double>(t_), con = static_cast<double>(s_.coniter);
    sigma_ = t_ > s_.coniter ? s_.minwidth : s_.minwidth + (s_.maxwidth - s_.minwidth) * (con - t) / con;
  }
}

// Each unordered pair once: its terms go to both objects (delta changes sign, its square and q
// do not), so every object still sums its terms in ascending order of the other object. Dims is
// the number of coordinates when fixed at compile time, 0 when it is read from the settings;
// Enhanced and Reference say which weights the pairs carry.
template <size_t Dims, bool Enhanced, bool Reference>
void SammonState::update() {
  std::fill(a_.begin(), a_.end(), 0.0);
  std::fill(b_.begin(), b_.end(), 0.0);
  const size_t d = Dims != 0 ? Dims : d_;
  const double* y = y_.data();
  double* a = a_.data();
  double* b = b_.data();
  size_t p = 0;
  for (size_t i = 0; i < n_; ++i) {
    const double* yi = y + i * d;
    double* ai = a + i * d;
    double* bi = b + i * d;
    [[maybe_unused]] __m128d ai2, bi2, yi2;
    if constexpr (Dims == 2) ai2 = _mm_loadu_pd(ai), bi2 = _mm_loadu_pd(bi), yi2 = _mm_loadu_pd(yi);
    for (size_t j = i + 1; j < n_; ++j, ++p) {
      double w = Enhanced ? pairWeight(dist_[p]) : 1.0;
      if constexpr (Reference) w *= std::min(weights_[i], weights_[j]);
      const double dd = mapped_[p] == 0 ? 1.0 : mapped_[p];
      const double q = w * (1.0 / dd - invDist_[p]);
      const double cube = dd * dd * dd;
      const double* yj = y + j * d;
      double* aj = a + j * d;
      double* bj = b + j * d;
      if constexpr (Dims == 2) {
        // Both coordinates in one register: lane by lane the same operations as below.
        const __m128d delta = _mm_sub_pd(yi2, _mm_loadu_pd(yj));
        const __m128d q2 = _mm_set1_pd(q);
        const __m128d qd = _mm_mul_pd(q2, delta);
        const __m128d curve =
            _mm_sub_pd(q2, _mm_div_pd(_mm_mul_pd(_mm_mul_pd(_mm_set1_pd(w), delta), delta), _mm_set1_pd(cube)));
        bi2 = _mm_add_pd(bi2, qd);
        _mm_storeu_pd(bj, _mm_sub_pd(_mm_loadu_pd(bj), qd));
        ai2 = _mm_add_pd(ai2, curve);
        _mm_storeu_pd(aj, _mm_add_pd(_mm_loadu_pd(aj), curve));
      } else {
        for (size_t c = 0; c < d; ++c) {
          const double delta = yi[c] - yj[c];
          const double qd = q * delta;
          const double curve = q - w * delta * delta / cube;
          bi[c] += qd;
          bj[c] -= qd;
          ai[c] += curve;
          aj[c] += curve;
        }
      }
    }
    if constexpr (Dims == 2) _mm_storeu_pd(ai, ai2), _mm_storeu_pd(bi, bi2);
  }
  for (size_t k = 0; k < y_.size(); ++k) next_[k] = y[k] + lambda_ * b[k] / (std::fabs(a[k]) + 0.00001);
}

// Stores the mapped distances of the configuration and returns the undivided error sum.
template <size_t Dims>
double SammonState::measure() {
  const size_t d = Dims != 0 ? Dims : d_;
  const double* y = y_.data();
  double sum = 0;
  size_t p = 0;
  for (size_t i = 0; i < n_; ++i)
    for (size_t j = i + 1; j < n_; ++j, ++p) {
      double sq = 0;
      for (size_t c = 0; c < d; ++c) {
        const double diff = y[i * d + c] - y[j * d + c];
        sq += diff * diff;
      }
      const double dd = sq <= kLargest ? std::sqrt(sq) : farDistance(y + i * d, y + j * d, d);
      mapped_[p] = dd;
      sum += projqual::stressTerm(dist_[p], dd);
    }
  return sum;
}

template <size_t Dims>
double SammonState::move() {
  if (s_.ENLM != 0)
    s_.RefPoint != 0 ? update<Dims, true, true>() : update<Dims, true, false>();
  else
    s_.RefPoint != 0 ? update<Dims, false, true>() : update<Dims, false, false>();
  std::swap(y_, next_);
  return measure<Dims>();
}

// Two coordinates, the usual case, get loops of their own.
double SammonState::moveAndMeasure() { return d_ == 2 ? move<2>() : move<0>(); }

double SammonState::measureStart() { return d_ == 2 ? measure<2>() : measure<0>(); }

}  // namespace projizierer
