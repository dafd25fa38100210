#pragma once
// The reduced nearest-neighbour recall "RNN (R)": every feature vector against every stored sample
// (the retained samples of "RNN (L)"), in one of two modes:
//   - labels: the label of the nearest stored sample, the first in stream order among equals, or
//     0 when rejection is on and that sample lies beyond the radius;
//   - class distances: for every class 1 .. K the distance to its nearest stored sample, K the
//     largest stored label truncated toward zero (at least 1).
// The distance takes each stored element converted to the feature type first, then forms the
// difference, its square or absolute value and the sum in double (distance_lanes.hpp and
// neighbours.hpp with double stored vectors give exactly that).
#include <cfloat>
#include <cstddef>
#include <vector>

#include "distance_lanes.hpp"
#include "pins.hpp"
#include "zkConvert.h"

namespace classifier {

// Features, stored samples and classes BYTE, LONG, float or double.
using RnnRecallPins = TwoInOnePins;

// The first n elements of every stored vector, each converted to the feature type TBild (a BYTE
// keeps the low 8 bits of the truncated value) and held as a double, one row after another.
template <class TBild, class TW>
std::vector<double> storedInFeatureType(const std::vector<const TW*>& stored, size_t n) {
  std::vector<double> rows(stored.size() * n);
  for (size_t j = 0; j < stored.size(); ++j)
    for (size_t e = 0; e < n; ++e) rows[j * n + e] = static_cast<double>(zk::convert<TBild>(stored[j][e]));
  return rows;
}

// Label mode: out(i, distance, position) for every feature vector i in order, with the distance
// and position of its nearest stored row; position -1 and distance DBL_MAX when no distance lies
// below DBL_MAX.
template <class TBild, class Out>
void rnnNearest(const TBild* const* features, size_t featureCount, const std::vector<const double*>& stored,
                size_t n, Metric metric, Out&& out) {
  nearestNeighbours<TBild, double, FloatSquare::InFloat>(
      features, featureCount, stored.data(), stored.size(), n, metric, 1, DBL_MAX, BeyondRange::Place,
      [&](size_t i, const Neighbour* places, int count) {
        if (count > 0 && places[0].position >= 0)
          out(i, places[0].distance, places[0].position);
        else
          out(i, DBL_MAX, LONG{-1});
      });
}

// Class-distance mode: out(i, table) for every feature vector i in order, table[k] the smallest
// distance to a stored row of class k + 1 (DBL_MAX for a class without one). classOf[j] is the
// class number of stored row j; a row outside 1 .. K is passed over.
template <class TBild, class Out>
void rnnClassDistances(const TBild* const* features, size_t featureCount, const std::vector<const double*>& stored,
                       const std::vector<LONG>& classOf, LONG K, size_t n, Metric metric, Out&& out) {
  const size_t classes = static_cast<size_t>(K);
  std::vector<double> tables(maxBlockLanes() * classes, DBL_MAX);
  allDistances<TBild, double, FloatSquare::InFloat>(
      features, featureCount, stored.data(), stored.size(), n, metric,
      [&](size_t lane, size_t j, double d) {
        const LONG c = classOf[j];
        if (c < 1 || c > K) return;
        double& best = tables[lane * classes + static_cast<size_t>(c - 1)];
        if (d < best) best = d;
      },
      [&](size_t first, size_t count) {
        for (size_t l = 0; l < count; ++l) {
          double* table = tables.data() + l * classes;
          out(first + l, static_cast<const double*>(table));
          std::fill_n(table, classes, DBL_MAX);
        }
      });
}

}  // namespace classifier
