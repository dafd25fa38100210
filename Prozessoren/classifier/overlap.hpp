#pragma once
// "Ovl": how strongly the classes of a labelled sample set overlap. Every sample is compared with
// its k nearest other samples (squared Euclidean distance, neighbours.hpp with the square of a
// float difference formed in double; a sample is never its own neighbour, and of equal distances
// the sample that comes first ranks first). The neighbours that carry the sample's class give it
// a score in each of three variants:
//   qo''  1 when any of the k carries its class, else 0;
//   qo'   1 - (distances to the others) / (all distances), the distances summed; no score when
//         all k lie at distance 0;
//   qo    (signed weight sum / weight sum + 1) / 2, a neighbour weighing 1 - d / H (H the k-th
//         neighbour's distance; all weights 0 when H is 0) and counting with a plus sign when it
//         carries the sample's class; no score when all weights are 0.
// A variant's value is the sum of its scores divided by the number of samples, or with
// OvlApriori the mean over the classes of each class's mean score.
#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "neighbours.hpp"
#include "pins.hpp"

namespace classifier {

// "Merkmale" and "Klassen" in (BYTE, LONG, float or double each), "Guetewert" out (double).
using OverlapPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::DoubleOnly>>;

struct OverlapQuality {
  double qo2 = 0;  // qo''
  double qo1 = 0;  // qo'
  double qo = 0;

  // The variant that "qo" selects: 0 qo'', 1 qo', any other value qo.
  double selected(int32_t variant) const { return variant == 0 ? qo2 : variant == 1 ? qo1 : qo; }
};

// The number of neighbours for the parameter k and n samples: at least 3, at most n - 1; below 1
// when there are fewer than two samples.
inline int overlapNeighbours(int32_t k, size_t n) {
  const int64_t limited = std::min<int64_t>(k < 3 ? 3 : k, static_cast<int64_t>(n) - 1);
  return static_cast<int>(limited);
}

// The three variants over n samples of L features of type T. classes[s] is sample s's class
// number (its label truncated toward zero); a neighbour carries the sample's class when their
// class numbers are equal, so samples labelled 1.5 are all of class 1 whether they stand as the
// sample or as its neighbour. k from overlapNeighbours (1 .. n - 1). Only classes above 0 form classes for
// OvlApriori (a rejected sample, class 0, weighs as a sample, not as a class), and a class
// number that no sample carries forms none; when no sample carries a class above 0 the
// sample-weighted values stand.
template <class T>
OverlapQuality overlapQuality(const T* const* features, size_t n, size_t L, const LONG* classes, int k,
                              bool apriori) {
  std::vector<LONG> present;
  for (size_t s = 0; s < n; ++s)
    if (classes[s] > 0) present.push_back(classes[s]);
  std::sort(present.begin(), present.end());
  present.erase(std::unique(present.begin(), present.end()), present.end());
  auto slotOf = [&](LONG c) {
    return c > 0 ? std::lower_bound(present.begin(), present.end(), c) - present.begin() : ptrdiff_t{-1};
  };
  std::vector<double> members(present.size()), perClass(3 * present.size());
  for (size_t s = 0; s < n; ++s)
    if (const ptrdiff_t slot = slotOf(classes[s]); slot >= 0) members[static_cast<size_t>(slot)] += 1;

  OverlapQuality total;
  std::vector<Neighbour> nearest(static_cast<size_t>(k));
  std::vector<long double> wide(static_cast<size_t>(k));
  // The scores of sample s from its k nearest, their distances of type D.
  auto score = [&](size_t s, auto distanceOf) {
    using D = decltype(distanceOf(size_t{0}));
    const D h = distanceOf(nearest.size() - 1);
    int same = 0;
    D sameDistance = 0, otherDistance = 0, signedWeight = 0, weights = 0;
    for (size_t i = 0; i < nearest.size(); ++i) {
      const Neighbour& nb = nearest[i];
      const D d = distanceOf(i);
      const D w = h == 0 ? 0 : 1 - d / h;
      const LONG neighbourClass = nb.position >= 0 ? classes[nb.position] : 0;
      if (neighbourClass == classes[s]) {
        ++same;
        sameDistance += d;
        signedWeight += w;
      } else {
        otherDistance += d;
        signedWeight -= w;
      }
      weights += w;
    }
    const ptrdiff_t slot = slotOf(classes[s]);
    auto add = [&](double& sum, int variant, double value) {
      sum += value;
      if (slot >= 0) perClass[3 * static_cast<size_t>(slot) + static_cast<size_t>(variant)] += value;
    };
    add(total.qo2, 0, same > 0 ? 1.0 : 0.0);
    if (otherDistance + sameDistance != 0)
      add(total.qo1, 1, static_cast<double>(1 - otherDistance / (otherDistance + sameDistance)));
    if (weights != 0) add(total.qo, 2, static_cast<double>((signedWeight / weights + 1) / 2));
  };
  nearestNeighbours<T, T, FloatSquare::InDouble>(
      features, n, features, n, L, Metric::SquaredEuclid, k + 1, DBL_MAX, BeyondRange::Place,
      [&](size_t s, const Neighbour* places, int count) {
        size_t taken = 0;
        for (int p = 0; p < count && taken < nearest.size(); ++p)
          if (places[p].position != static_cast<LONG>(s)) nearest[taken++] = places[p];
        // A neighbour whose squared distance passes the double range (features near its ends)
        // stands at infinity: the sample's scores are then formed from the distances in long
        // double, which hold every squared distance of finite features.
        const bool far = std::any_of(nearest.begin(), nearest.end(), [](const Neighbour& nb) { return std::isinf(nb.distance); });
        if (!far) return score(s, [&](size_t i) { return nearest[i].distance; });
        for (size_t i = 0; i < nearest.size(); ++i)
          wide[i] = wideDistance<Metric::SquaredEuclid, DiffType<T, T>>(
              features[s], features[static_cast<size_t>(nearest[i].position)], L);
        score(s, [&](size_t i) { return wide[i]; });
      });

  const double samples = static_cast<double>(n);
  total.qo2 /= samples;
  total.qo1 /= samples;
  total.qo /= samples;
  if (apriori && !present.empty()) {
    double means[3] = {0, 0, 0};
    for (size_t c = 0; c < present.size(); ++c)
      for (size_t v = 0; v < 3; ++v) means[v] += perClass[3 * c + v] / members[c];
    const double classCount = static_cast<double>(present.size());
    total.qo2 = means[0] / classCount;
    total.qo1 = means[1] / classCount;
    total.qo = means[2] / classCount;
  }
  return total;
}

}  // namespace classifier
