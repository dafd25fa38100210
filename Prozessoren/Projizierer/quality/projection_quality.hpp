#pragma once
// How well a projection keeps the structure of a set of objects: object i is the vector X(i)
// before the projection and Y(i) after it. Two measures, each giving one value per object and a
// summary over the set:
//
//   distanceError      E(i): how much the distances from object i to every other object change
//                      between X and Y, each change weighted by the inverse X distance (Sammon's
//                      stress seen from one object); E over the whole set.
//   neighbourhoodRank  q(i): how many of object i's nnnx nearest X neighbours reappear among its
//                      mnny nearest Y neighbours, with most points for the same rank; q the mean.
//
// Bodies only: plain element buffers in, doubles out; no kernel, no Qt. The frame that reads the
// pins and parameters and writes the outputs and the protocol is evaluation.hpp.
//
// Elements enter every distance as doubles (BYTE unsigned, LONG exactly; float widened), each
// difference squared in double precision and summed in ascending element order; the result does
// not depend on the element type beyond those values. Where that sum passes the double range
// (objects 1e200 apart, or 1e-200: plat::beyondSquareRange), the neighbours are ranked by the sum
// in long double and the distance error takes the distances formed without squares that overflow
// or underflow (platform/square_range.h), so that both measures stay what they are at ordinary
// scales.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/square_range.h"

namespace projqual {

// The summary of one measure. For the distance error `overall` is E (the ratio of the two sums
// over all ordered pairs, not the mean of the E(i)); for the neighbourhood rank it is the mean q.
// `sigma` is the variance of the per-object values about their mean, divided by their count (not
// its square root).
struct Summary {
  double overall = 0;
  double min = 0;
  double max = 0;
  double sigma = 0;
};

// The squared Euclidean distance of two vectors of n elements (of one element type or two).
template <class A, class B>
inline double squaredDistance(const A* a, const B* b, int32_t n) {
  double sum = 0;
  for (int32_t k = 0; k < n; ++k) {
    const double d = static_cast<double>(b[k]) - static_cast<double>(a[k]);
    sum += d * d;
  }
  return sum;
}

// The squared distance as a long double that keeps its true size where the double sum passes the
// range of squares.
template <class A, class B>
inline long double squaredDistanceInRange(const A* a, const B* b, int32_t n) {
  const double sum = squaredDistance(a, b, n);
  if (!plat::beyondSquareRange(sum)) return sum;
  return plat::wideSquaredSum(static_cast<size_t>(n), [&](size_t k) {
    return static_cast<long double>(static_cast<double>(b[k])) - static_cast<long double>(static_cast<double>(a[k]));
  });
}

// The Euclidean distance, the root of squaredDistance, formed without squares where they pass the
// double range.
template <class A, class B>
inline double euclideanDistance(const A* a, const B* b, int32_t n) {
  const double sum = squaredDistance(a, b, n);
  if (!plat::beyondSquareRange(sum)) return std::sqrt(sum);
  return plat::euclideanLength(static_cast<size_t>(n),
                             [&](size_t k) { return static_cast<double>(b[k]) - static_cast<double>(a[k]); });
}

// The Euclidean distance in long double, from the sum of squares in long double: the distance of
// objects whose differences pass the double range (1.7e308 and -1.7e308, 3.4e308 apart).
template <class A, class B>
inline long double wideEuclideanDistance(const A* a, const B* b, int32_t n) {
  return std::sqrt(squaredDistanceInRange(a, b, n));
}

// The stress term of one pair: (dx - dy)^2 / dx, dx the distance before the projection and dy
// after it, undivided where dx is 0 (or not a number). Where the square passes the double range
// it is formed as (dx - dy) times (dx - dy) / dx, which keeps a term of a pair 1e200 apart (the
// square 1e400, the term 1e200) within it. In double, or in long double for distances beyond the
// double range.
template <class R>
inline R stressTerm(R dx, R dy) {
  const R diff = dx - dy, square = diff * diff;
  if (!(dx > 0)) return square;
  if constexpr (std::is_same_v<R, double>)
    if (plat::beyondSquareRange(square)) return diff * (diff / dx);
  return square / dx;
}

// The mean of `count` values (at least 1) as `overall`, the smallest and the largest (strict
// comparisons from +infinity and from maxStart, so a NaN value changes neither, and values
// beyond the double range, infinite, are their own least and largest, never the largest
// double; of values that are all NaN the least and the largest are NaN), and their variance
// about the mean.
Summary summarise(const double* values, int32_t count, double maxStart);

// The distance error of `count` objects (at least 1): x[i] holds n elements, y[i] m elements.
// values[i] := E(i). For each ordered pair, with dX and dY the Euclidean distances:
//   S(i) = sum over j != i of (dX - dY)^2 / dX  (undivided where dX is 0: stressTerm),
//   D(i) = sum over j != i of dX,
//   E(i) = S(i) / D(i)  (S(i) where D(i) is 0),   E = sum S(i) / sum D(i)  (sum S(i) where 0).
// Every ordered pair is evaluated in ascending j, so each E(i) is summed in that order.
//
// The sums and terms are doubles; where a distance or a sum of them passes the double range
// (objects at 1.7e308 and -1.7e308), so that E would be NaN, the measure is formed again with
// distances, terms and sums in long double, whose range holds them.
template <class R, class TX, class TY>
bool distanceErrorIn(const TX* const* x, int32_t n, const TY* const* y, int32_t m, int32_t count, double* values,
                     double& overall) {
  R esum = 0, dtot = 0;
  for (int32_t i = 0; i < count; ++i) {
    R s = 0, d = 0;
    for (int32_t j = 0; j < count; ++j) {
      if (j == i) continue;
      R dx, dy;
      if constexpr (std::is_same_v<R, double>) {
        dx = euclideanDistance(x[i], x[j], n);
        dy = euclideanDistance(y[i], y[j], m);
      } else {
        dx = wideEuclideanDistance(x[i], x[j], n);
        dy = wideEuclideanDistance(y[i], y[j], m);
      }
      d += dx;
      s += stressTerm(dx, dy);
    }
    dtot += d;
    values[i] = static_cast<double>(d != 0 ? s / d : s);
    esum += s;
  }
  overall = static_cast<double>(dtot != 0 ? esum / dtot : esum);
  return std::isfinite(dtot) && std::isfinite(esum);
}

template <class TX, class TY>
Summary distanceError(const TX* const* x, int32_t n, const TY* const* y, int32_t m, int32_t count, double* values) {
  double overall = 0;
  if (!distanceErrorIn<double>(x, n, y, m, count, values, overall))
    distanceErrorIn<long double>(x, n, y, m, count, values, overall);
  Summary summary = summarise(values, count, -std::numeric_limits<double>::infinity());
  summary.overall = overall;
  return summary;
}

// One candidate neighbour: its squared distance (squaredDistanceInRange) and its object number;
// -1 marks an empty entry.
struct NeighbourEntry {
  long double distance = std::numeric_limits<long double>::infinity();
  int32_t index = -1;
};

// The `count` nearest candidates seen so far, in ascending distance, and a spare entry behind
// them that takes candidates pushed out or too far to enter. Of equal distances the candidate
// inserted first keeps the lower rank. A NaN distance never enters.
class NeighbourList {
 public:
  // `count` at least 0; the caller bounds it by the number of candidates there are.
  explicit NeighbourList(int32_t count) : entries_(static_cast<size_t>(count) + 1), count_(count) {}
  void clear() { std::fill(entries_.begin(), entries_.end(), NeighbourEntry{}); }
  void insert(long double distance, int32_t index) {
    int32_t k = count_;
    while (k > 0 && distance < entries_[static_cast<size_t>(k - 1)].distance) {
      entries_[static_cast<size_t>(k)] = entries_[static_cast<size_t>(k - 1)];
      --k;
    }
    entries_[static_cast<size_t>(k)] = {distance, index};
  }
  int32_t size() const { return count_; }
  const NeighbourEntry& operator[](int32_t rank) const { return entries_[static_cast<size_t>(rank)]; }

 private:
  std::vector<NeighbourEntry> entries_;
  int32_t count_;
};

// The neighbourhood rank of `count` objects (at least 1), with nnnx >= 1 X neighbours and
// mnny >= 0 Y neighbours per object. values[i] := q(i). For object i the other objects are
// ranked by squared distance in X and in Y; for every X rank c (below nnnx) whose object holds Y
// rank a (below mnny) the score gains 3 when a == c, else 2 when a <= nnnx, else 1;
// q(i) = score / (3 nnnx). Only ranks that hold an object score, so q(i) never exceeds 1 (with
// fewer other objects than neighbours asked for, the missing ones earn nothing).
template <class TX, class TY>
Summary neighbourhoodRank(const TX* const* x, int32_t n, const TY* const* y, int32_t m, int32_t count, int32_t nnnx,
                          int32_t mnny, double* values) {
  const int32_t others = count - 1;
  NeighbourList xList(std::min(nnnx, others)), yList(std::min(mnny, others));
  std::vector<int32_t> yRank(static_cast<size_t>(count), -1);  // Y rank of each object, -1 for none
  const double full = 3.0 * static_cast<double>(nnnx);
  for (int32_t i = 0; i < count; ++i) {
    xList.clear();
    yList.clear();
    for (int32_t j = 0; j < count; ++j) {
      if (j == i) continue;
      yList.insert(squaredDistanceInRange(y[i], y[j], m), j);
      xList.insert(squaredDistanceInRange(x[i], x[j], n), j);
    }
    for (int32_t a = 0; a < yList.size(); ++a)
      if (yList[a].index >= 0) yRank[static_cast<size_t>(yList[a].index)] = a;
    double score = 0;
    for (int32_t c = 0; c < xList.size(); ++c) {
      if (xList[c].index < 0) continue;
      const int32_t a = yRank[static_cast<size_t>(xList[c].index)];
      if (a < 0) continue;
      score += a == c ? 3 : a <= nnnx ? 2 : 1;
    }
    for (int32_t a = 0; a < yList.size(); ++a)
      if (yList[a].index >= 0) yRank[static_cast<size_t>(yList[a].index)] = -1;
    values[i] = score / full;
  }
  return summarise(values, count, 0.0);
}

}  // namespace projqual
