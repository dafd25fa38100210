#pragma once
// The VISOR mapping: N feature vectors of n elements placed in the plane from three pivot
// objects. Linear in N n: one pass for the centroid, three pivot passes, one placement pass; no
// table of pair distances. Body only: no kernel, no Qt.
//
//   n <= 2   every object keeps its own elements as its point (missing coordinates are 0);
//   N < 3    (n >= 3) object 0 at (0, 0), object 1 at (0, d), d its distance from object 0;
//   else     pivot 1 the object farthest from the centroid, pivot 2 the one farthest from pivot 1,
//            pivot 3 (neither of them) the one with the largest sum of squared distances to both;
//            ties go to the higher object number. The pivots sit at M1 = (0, 0), M2 = (r, 0) and
//            M3 = (x3, y3) with y3 >= 0, keeping their mutual distances (r = |P1 - P2|). Every
//            other object is projected onto the lines P3-P1 and P3-P2 of the feature space; the
//            same fractions are marked on M3-M1 and M3-M2, and the object goes where the
//            perpendiculars through the two marks cross. Objects in the plane of three pivots
//            that do not lie on one line keep their mutual distances.
//            Where pivot 3 coincides with pivot 1 or pivot 2 (duplicate objects, or all objects
//            on one line through two coinciding points) the two lines do not exist: every other
//            object is then placed from its distances to pivots 1 and 2 alone, at
//            x = (s1 - s2 + r^2) / (2 r), y = sqrt(|s1 - x^2|), s1 and s2 its squared distances
//            to them (x = 0 where r is 0).
// Distances are squared Euclidean ones over the n elements, in double precision
// (projqual::squaredDistance). Objects whose largest element lies beyond 2^400 or below 2^-400,
// whose squares would pass the double range or underflow, are placed scaled by a power of two
// that brings that element into [1, 2), and their points scaled back: the placement is the same
// at every scale, and a power of two scales without rounding. Where the places scaled back would
// lie beyond the double range (objects at 1.7e308 and -1.7e308, whose distance passes it), the
// points are first moved so that the middle of their extent lies at the origin.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "projection_quality.hpp"
#include "zkPinDispatch.h"

namespace projizierer {

// "Visor": input 0 and output 0 BYTE, LONG, float or double (the records offer SHORT too,
// which the processor refuses).
using VisorPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

namespace visordetail {

// The object whose value is largest (>= from 0, so later ties win and NaN never does), with
// its vector copied as doubles; -1 when none qualifies.
template <class T, class Value>
int32_t choosePivot(const T* const* v, int32_t count, int32_t n, Value value, std::vector<double>& copy) {
  double best = 0;
  int32_t chosen = -1;
  for (int32_t i = 0; i < count; ++i) {
    const double x = value(i);
    if (x >= best) best = x, chosen = i;
  }
  if (chosen >= 0)
    for (int32_t k = 0; k < n; ++k) copy[static_cast<size_t>(k)] = static_cast<double>(v[chosen][k]);
  return chosen;
}

// Scaled up by 2^exponent, the places of the scaled placement (pivot 1 at the origin, pivot 2
// on the first axis at its distance) may lie beyond the double range where the objects do not:
// objects at 1.7e308 and -1.7e308 lie 3.4e308 apart. Then each axis is moved so that the middle
// of its extent lies at the origin, which keeps every distance between the points.
inline void centreWhereBeyondRange(double* xy, int32_t count, int exponent) {
  bool beyond = false;
  for (int32_t k = 0; k < 2 * count; ++k) beyond |= std::isinf(std::ldexp(xy[k], exponent));
  if (!beyond) return;
  for (int32_t axis = 0; axis < 2; ++axis) {
    double lo = xy[axis], hi = xy[axis];
    for (int32_t i = 1; i < count; ++i) lo = std::min(lo, xy[2 * i + axis]), hi = std::max(hi, xy[2 * i + axis]);
    const double middle = lo / 2 + hi / 2;
    for (int32_t i = 0; i < count; ++i) xy[2 * i + axis] -= middle;
  }
}

}  // namespace visordetail

// Places `count` objects of n elements each; xy receives 2 count doubles (x and y per object).
// Returns false, with xy unfinished, where no pivot can be chosen or two objects have no distance
// (a value that is not a number among the elements).
template <class T>
bool visorPlace(const T* const* v, int32_t count, int32_t n, double* xy) {
  using projqual::squaredDistance;
  if (n <= 2) {
    for (int32_t i = 0; i < count; ++i) {
      xy[2 * i] = n >= 1 ? static_cast<double>(v[i][0]) : 0.0;
      xy[2 * i + 1] = n >= 2 ? static_cast<double>(v[i][1]) : 0.0;
    }
    return true;
  }
  const size_t len = static_cast<size_t>(n);
  std::vector<double> centroid(len, 0.0), p1(len), p2(len), p3(len);
  double largest = 0;
  for (int32_t i = 0; i < count; ++i)
    for (size_t k = 0; k < len; ++k) {
      const double e = static_cast<double>(v[i][k]);
      centroid[k] += e;
      largest = std::max(largest, std::fabs(e));
    }
  if (std::isfinite(largest) && (largest > 0x1p400 || (largest > 0 && largest < 0x1p-400))) {
    const int exponent = std::ilogb(largest);
    std::vector<double> scaled(static_cast<size_t>(count) * len);
    std::vector<const double*> rows(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      double* row = scaled.data() + static_cast<size_t>(i) * len;
      for (size_t k = 0; k < len; ++k) row[k] = std::ldexp(static_cast<double>(v[i][k]), -exponent);
      rows[static_cast<size_t>(i)] = row;
    }
    if (!visorPlace(rows.data(), count, n, xy)) return false;
    visordetail::centreWhereBeyondRange(xy, count, exponent);
    for (int32_t k = 0; k < 2 * count; ++k) xy[k] = std::ldexp(xy[k], exponent);
    return true;
  }
  for (double& c : centroid) c /= count;
  if (count < 3) {
    if (count >= 1) xy[0] = xy[1] = 0;
    if (count == 2) {
      // The second object at its true distance from the first, where a fixed 10 showed every
      // pair of objects equally far apart.
      const double d = std::sqrt(squaredDistance(v[0], v[1], n));
      if (std::isnan(d)) return false;
      xy[2] = 0, xy[3] = d;
    }
    return true;
  }

  const int32_t i1 = visordetail::choosePivot(
      v, count, n, [&](int32_t i) { return squaredDistance(v[i], centroid.data(), n); }, p1);
  if (i1 < 0) return false;
  const int32_t i2 = visordetail::choosePivot(
      v, count, n, [&](int32_t i) { return squaredDistance(v[i], p1.data(), n); }, p2);
  if (i2 < 0) return false;
  const double skip = -1;  // below every value, so pivots 1 and 2 never win the third pass
  const int32_t i3 = visordetail::choosePivot(
      v, count, n,
      [&](int32_t i) {
        return i == i1 || i == i2 ? skip : squaredDistance(v[i], p1.data(), n) + squaredDistance(v[i], p2.data(), n);
      },
      p3);
  if (i3 < 0) return false;

  const double d12 = squaredDistance(p1.data(), p2.data(), n), d13 = squaredDistance(p1.data(), p3.data(), n),
               d23 = squaredDistance(p2.data(), p3.data(), n);
  const double r = std::sqrt(d12);
  const double x1 = 0, y1 = 0, x2 = r, y2 = 0;
  const double x3 = 2 * r != 0 ? (d13 + d12 - d23) / (2 * r) : d13 + d12 - d23;
  const double y3 = std::sqrt(std::fabs(d13 - x3 * x3));
  const bool twoPivots = d13 == 0 || d23 == 0;

  for (int32_t i = 0; i < count; ++i) {
    double x, y;
    if (i == i1 || i == i2 || i == i3) {
      x = i == i3 ? x3 : i == i2 ? x2 : x1;
      y = i == i3 ? y3 : i == i2 ? y2 : y1;
    } else if (twoPivots) {
      const double s1 = squaredDistance(v[i], p1.data(), n), s2 = squaredDistance(v[i], p2.data(), n);
      x = r != 0 ? (s1 - s2 + d12) / (2 * r) : 0.0;
      y = std::sqrt(std::fabs(s1 - x * x));
    } else {
      const double s1 = squaredDistance(v[i], p1.data(), n), s2 = squaredDistance(v[i], p2.data(), n),
                   s3 = squaredDistance(v[i], p3.data(), n);
      const double t1 = (s3 - s1 + d13) / (2 * d13), t2 = (s3 - s2 + d23) / (2 * d23);
      const double a1 = x3 + t1 * (x1 - x3), b1 = y3 + t1 * (y1 - y3);
      const double a2 = x3 + t2 * (x2 - x3), b2 = y3 + t2 * (y2 - y3);
      const double k1 = y1 - y3 != 0 ? (x3 - x1) / (y1 - y3) : x3 - x1;
      const double k2 = y2 - y3 != 0 ? (x3 - x2) / (y2 - y3) : x3 - x2;
      const double num = b2 - b1 + a1 * k1 - a2 * k2;
      x = k1 - k2 != 0 ? num / (k1 - k2) : num;
      y = b2 + k2 * (x - a2);
    }
    xy[2 * i] = x;
    xy[2 * i + 1] = y;
  }
  return true;
}

}  // namespace projizierer
