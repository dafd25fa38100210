#pragma once
// LVQ3 training "LVQ3 (L)": a labelled codebook moved toward and away from the samples of a
// labelled sample set, online, over a fixed number of epochs, each presenting every sample once in
// stream order. Only the features of the codebook vectors move; their number, order and labels
// stay.
//
// For each sample (features x, class c) the search finds, with strict comparisons in codebook
// order (so the earlier vector wins among equal distances), the nearest vector b1 (distance d1,
// label c1), the second nearest b2 (d2, c2) and the nearest vector of class c, bs (ds); distances
// as double_distance.hpp forms them, squared distances with the Euclidean choice, each by its true
// size where the squares pass the double range (distanceInRange). Then, at the
// rate r of the epoch:
//   - the window: min(d1 / d2, d2 / d1), a zero divisor giving 0, must exceed eta, and both b1
//     and b2 must exist, else nothing moves;
//   - exactly one of c1, c2 is c: that vector moves toward x by r * (x - w), the other away by
//     the same rule (w - r * (x - w));
//   - both are c: both move toward x by r * epsilon * (x - w);
//   - neither is c: when a vector of class c exists and min(d1 / ds, ds / d1) (plain divisions)
//     exceeds eta, b1 moves away from x and bs toward it.
// Labels are compared as doubles for exact equality.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "double_distance.hpp"
#include "platform/numeric.h"
#include "zkPinDispatch.h"

namespace classifier {

// Features, classes, the starting codebook and the trained one: BYTE, LONG or double each. The
// starting codebook's pin is dispatched on its own, since its refusal has a text of its own.
using Lvq3Types = zkTypeSet<BYTE, LONG, double>;
using Lvq3SamplePins = zk::Pins<zk::In<0, Lvq3Types>, zk::In<1, Lvq3Types>>;
using Lvq3OutputPin = zk::Pins<zk::Out<0, Lvq3Types>>;

struct Lvq3Settings {
  double apha = 0.5;
  double epsilon = 0.1;
  int32_t steps = 150;
  double eta = 0.3;
  Metric metric = Metric::SquaredEuclid;
};

// The learning rate after epoch k (from 0) of `steps`: apha * e^p with p = -5 * (k + 1) / steps,
// a division of whole numbers truncated toward zero (formed in 64 bits: -5 (k + 1) passes the
// 32-bit range after 429496729 epochs, where a wrap made the exponent positive). During epoch k
// the rate is thus apha * e^-floor(5k / steps): apha while 5k < steps, then falling in whole
// powers of e, down to apha * e^-4 in the last epoch once steps is 5 or more. Codebooks trained and stored with this
// schedule stay reproducible.
inline double lvq3RateAfter(double apha, int32_t k, int32_t steps) {
  const int64_t p = -5 * (int64_t{k} + 1) / steps;
  return apha * std::exp(static_cast<double>(p));
}

// Trains `vectors` codebook vectors of n + 1 doubles, vector j at codebook[j * (n + 1)] (its n
// features, then its label), on `count` samples: features[s] with n elements, classes[s] its
// class.
template <class TM>
void lvq3Train(double* codebook, size_t vectors, size_t n, const TM* const* features, const double* classes,
               size_t count, const Lvq3Settings& s) {
  constexpr size_t kNone = SIZE_MAX;
  const size_t stride = n + 1;
  std::vector<const double*> rows(vectors);
  for (size_t j = 0; j < vectors; ++j) rows[j] = codebook + j * stride;
  std::vector<double> distances(vectors);
  double rate = s.apha;
  for (int32_t epoch = 0; epoch < s.steps; ++epoch) {
    for (size_t i = 0; i < count; ++i) {
      const TM* x = features[i];
      const double c = classes[i];
      doubleDistances(s.metric, x, rows.data(), vectors, n, distances.data());
      size_t b1 = kNone, b2 = kNone, bs = kNone;
      constexpr long double kFar = std::numeric_limits<long double>::infinity();
      long double d1 = kFar, d2 = kFar, ds = kFar;
      double c1 = 0, c2 = 0;
      for (size_t j = 0; j < vectors; ++j) {
        const long double d = distanceInRange(s.metric, x, rows[j], n, distances[j]);
        const double label = rows[j][n];
        if (d < d1) {
          b2 = b1, d2 = d1, c2 = c1;
          b1 = j, d1 = d, c1 = label;
        } else if (d < d2) {
          b2 = j, d2 = d, c2 = label;
        }
        if (label == c && d < ds) bs = j, ds = d;
      }
      const long double r1 = d2 != 0 ? d1 / d2 : 0, r2 = d1 != 0 ? d2 / d1 : 0;
      if (!((r1 < r2 ? r1 : r2) > s.eta) || b1 == kNone || b2 == kNone) continue;

      double* w1 = codebook + b1 * stride;
      double* w2 = codebook + b2 * stride;
      // A move toward the sample; where the gap passes the double range (the two near its
      // opposite ends) it is taken in two halves, so the vector lands between them.
      auto toward = [&](double* w, size_t e, double r) {
        const double to = static_cast<double>(x[e]);
        const double gap = to - w[e];
        if (std::isinf(gap) && std::isfinite(to) && std::isfinite(w[e])) {
          const double half = r * (to / 2 - w[e] / 2);
          w[e] = w[e] + half + half;
        } else {
          w[e] = w[e] + r * gap;
        }
      };
      auto away = [&](double* w, size_t e) { w[e] = w[e] - rate * (static_cast<double>(x[e]) - w[e]); };
      const bool own1 = c1 == c, own2 = c2 == c;
      if (own1 != own2) {
        for (size_t e = 0; e < n; ++e) {
          own1 ? toward(w1, e, rate) : away(w1, e);
          own2 ? toward(w2, e, rate) : away(w2, e);
        }
      } else if (own1) {
        for (size_t e = 0; e < n; ++e) {
          toward(w1, e, rate * s.epsilon);
          toward(w2, e, rate * s.epsilon);
        }
      } else if (bs != kNone) {
        const long double t1 = d1 / ds, t2 = ds / d1;
        if (!((t1 < t2 ? t1 : t2) > s.eta)) continue;
        double* ws = codebook + bs * stride;
        for (size_t e = 0; e < n; ++e) {
          away(w1, e);
          toward(ws, e, rate);
        }
      }
    }
    rate = lvq3RateAfter(s.apha, epoch, s.steps);
  }
}

}  // namespace classifier
