#pragma once
// Sammon's nonlinear mapping (NLM) and its enhanced variant (ENLM): n objects, given as vectors
// of L elements, placed as points in d dimensions so that the point distances keep the vector
// distances as well as possible. A pure computation in double precision: no kernel, no Qt, no
// random numbers (the start is fixed, so the same input always gives the same result).
//
// The run:
//   - start: coordinate k of the n*d values (object after object) at 0.3 k / (n d - 1);
//   - input distances D of every pair (i < j, row after row: (0,1), (0,2), ..., (1,2), ...),
//     their largest Dmax and their sum Dsum;
//   - with the reference-point method, a weight per object: 1 for the reference object r and for
//     every object whose distance to r is at most Dmax_r - 2 Dmin_r (the largest and smallest
//     distance from r), 0.02 for the others;
//   - steps while t < maxsteps and E > minerr (a NaN E ends the run):
//       learning rate (ENLM only): exponential  min + (MAGIC - min) exp(-t / (10 coniter)),
//                                  linear       min + (MAGIC - min) (coniter - t) / coniter,
//                                               min from t > coniter on; otherwise MAGIC;
//       update: every coordinate a of every object m moves from the same configuration by
//         lambda B / (|A| + 0.00001), summing over the other objects j in ascending order
//           w = 1 (NLM), or (ENLM) the Gaussian exp(-0.5 (D / Dmax / sigma)^2) or the pyramid
//               max(0, 1 - D / (sigma Dmax)) (NaN gives 0), either of them 1 where Dmax is 0,
//               times min(W[m], W[j]) with the reference-point method;
//           D* and dd the input and mapped distance of the pair, each taken as 1 where it is 0;
//           q = w (1/dd - 1/D*);  B += q delta;  A += q - w delta^2 / dd^3,
//         delta the coordinate difference of m and j;
//       error E = (sum over pairs of (D - dd)^2 / D, undivided where D is 0) / Dsum, with dd the
//         new mapped distance (projqual::stressTerm, so that pairs 1e200 apart keep a finite
//         term);
//       width (ENLM only), with the counter already advanced: minwidth from t > coniter on, else
//         minwidth + (maxwidth - minwidth) (coniter - t) / coniter; maxwidth + 0.00001 before
//         the first step.
// With no step run the start configuration and E = the largest double are the result.
//
// Memory: three pair arrays of n (n - 1) / 2 doubles, four arrays of n d doubles and n weights,
// all made before the first step; a step allocates nothing. Each step visits every unordered pair once
// and adds its terms to both objects, which keeps every object's sum in ascending order of the
// other object.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "projection_quality.hpp"

namespace projizierer {

// The settings of one run, already adjusted by the processor (Sammon's parameters): maxwidth is
// not 0, coniter at most maxsteps, minwidth at most maxwidth, minlearnrate at most MAGIC, and the
// reference index valid whenever RefPoint is on.
struct SammonSettings {
  double minerr = 0.01;        // stop when E is at or below it
  int32_t maxsteps = 100;      // most steps
  int32_t ziel_dim = 2;        // d, coordinates per point (at least 0)
  double MAGIC = 0.2;          // learning rate (ENLM: its start)
  int32_t coniter = 70;        // length of the ENLM schedules in steps
  double maxwidth = 5;         // ENLM neighbourhood width at the start
  double minlearnrate = 0.01;  // ENLM learning rate at the end of its schedule
  double minwidth = 1;         // ENLM neighbourhood width at the end of its schedule
  int32_t nfgaussian = 0;      // 1 the pyramid, otherwise the Gaussian
  int32_t ldexp = 0;           // 0 exponential, 1 linear, otherwise no decay
  int32_t ENLM = 0;            // 0 plain NLM, otherwise enhanced
  int32_t RefPoint = 0;        // reference-point method when not 0
  int32_t refIndex = -1;       // r, from 0
};

struct SammonResult {
  std::vector<double> points;  // n * d coordinates, object after object
  double error = std::numeric_limits<double>::max();
  int32_t steps = 0;
};

// The position of the pair (i, j), i < j, in the pair order of n objects.
inline size_t pairIndex(size_t n, size_t i, size_t j) { return i * n - i * (i + 1) / 2 + (j - i - 1); }

// The state of one run between steps. Made from the settings and the input distances.
class SammonState {
 public:
  // `distances` holds the n (n - 1) / 2 input distances in pair order. Computes Dmax, Dsum, the
  // reference weights, the start configuration and its mapped distances; a reference index
  // outside 0 ... n-1 turns the reference-point method off. Throws std::bad_alloc when the arrays
  // do not fit.
  SammonState(const SammonSettings& settings, int32_t n, std::vector<double> distances);

  // Whether the loop goes on: t < maxsteps and E > minerr.
  bool running() const { return t_ < s_.maxsteps && error_ > s_.minerr; }
  // One step: learning rate, update, error, width. Allocates nothing.
  void step();

  int32_t steps() const { return t_; }
  double error() const { return error_; }
  double learningRate() const { return lambda_; }
  double width() const { return sigma_; }
  const std::vector<double>& points() const { return y_; }
  const std::vector<double>& referenceWeights() const { return weights_; }

 private:
  double pairWeight(double d) const;
  // The update of every coordinate into next_, then the new configuration's mapped distances;
  // returns the undivided error sum.
  double moveAndMeasure();
  double measureStart();
  template <size_t Dims>
  double move();
  template <size_t Dims, bool Enhanced, bool Reference>
  void update();
  template <size_t Dims>
  double measure();

  SammonSettings s_;
  size_t n_, d_;
  std::vector<double> dist_, invDist_, mapped_;
  std::vector<double> y_, next_, a_, b_, weights_;
  double dmax_ = 0, dsum_ = 0;
  int32_t t_ = 0;
  double lambda_, sigma_, error_ = std::numeric_limits<double>::max();
};

// The Euclidean distances of every pair of n vectors of L elements, in pair order; elements
// enter as doubles, differences squared and summed in ascending element order, and formed
// without squares where they pass the double range (projqual::euclideanDistance).
template <class T>
std::vector<double> inputDistances(const T* const* x, int32_t n, int32_t L) {
  const size_t count = n > 1 ? static_cast<size_t>(n) * static_cast<size_t>(n - 1) / 2 : 0;
  std::vector<double> dist(count);
  size_t p = 0;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) dist[p++] = projqual::euclideanDistance(x[i], x[j], L);
  return dist;
}

// The whole run over n input vectors of L elements each.
// The exponent e by which vectors are scaled down (by 2^-e, exactly) before the mapping, 0 where
// their input distances and the sum of them lie within the double range; else the exponent of
// the largest element, whose vectors then lie within (-2, 2). Objects at 1.7e308 and -1.7e308 lie
// 3.4e308 apart, beyond the largest double: the error and every coordinate were NaN.
template <class T>
int farScale(const T* const* x, int32_t n, int32_t L, const std::vector<double>& distances) {
  double sum = 0;
  for (double d : distances) sum += d;
  if (std::isfinite(sum)) return 0;
  double largest = 0;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k < L; ++k) largest = std::max(largest, std::fabs(static_cast<double>(x[i][k])));
  return std::isfinite(largest) && largest > 0 ? std::ilogb(largest) : 0;
}

// The mapping; where the input distances pass the double range (farScale), the mapping of the
// vectors scaled down by a power of two, its points moved so that the middle of their extent lies
// at the origin, and scaled up by it: the mapping error, a ratio of distances, is the same at any
// scale, and a translation keeps every mapped distance, while the place the scaled mapping
// drifted to from its start (0.3 apart in scaled units) would lie beyond the double range scaled
// up.
template <class T>
SammonResult SammonIterate(const SammonSettings& settings, int32_t n, int32_t L, const T* const* x) {
  std::vector<double> distances = inputDistances(x, n, L);
  const int e = farScale(x, n, L, distances);
  if (e != 0) {
    std::vector<double> scaled(static_cast<size_t>(n) * static_cast<size_t>(L > 0 ? L : 0));
    std::vector<const double*> rows(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      double* row = scaled.data() + static_cast<size_t>(i) * static_cast<size_t>(L);
      for (int32_t k = 0; k < L; ++k) row[k] = std::ldexp(static_cast<double>(x[i][k]), -e);
      rows[static_cast<size_t>(i)] = row;
    }
    distances = inputDistances(rows.data(), n, L);
  }
  SammonState state(settings, n, std::move(distances));
  while (state.running()) state.step();
  SammonResult result{state.points(), state.error(), state.steps()};
  if (e != 0 && n > 0) {
    const size_t d = settings.ziel_dim > 0 ? static_cast<size_t>(settings.ziel_dim) : 0;
    for (size_t c = 0; c < d; ++c) {
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      for (int32_t i = 0; i < n; ++i) {
        const double y = result.points[static_cast<size_t>(i) * d + c];
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
      const double middle = lo / 2 + hi / 2;
      for (int32_t i = 0; i < n; ++i) {
        double& y = result.points[static_cast<size_t>(i) * d + c];
        y = std::ldexp(y - middle, e);
      }
    }
  }
  return result;
}

}  // namespace projizierer

#include "zkPinDispatch.h"

namespace projizierer {

// "Sammon": input 0 and output 0 BYTE, LONG, float or double (the records offer SHORT too,
// which the processor refuses).
using SammonPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

}  // namespace projizierer
