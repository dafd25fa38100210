#pragma once
// "MinMax Index": the positions, counted from 1, of the smallest and of the largest element of
// every object, read as one flat vector.
#include <cmath>
#include <type_traits>

#include "zkPinDispatch.h"

namespace classifier {

// "Merkmale" in, "Minimum" and "Maximum" out: BYTE, LONG, float or double each.
using MinMaxIndexPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>, zk::Out<1, zk::NoShort>>;

struct ExtremePositions {
  LONG minimum;  // from 1; 0 for a vector without elements
  LONG maximum;
};

// The first position of the smallest and of the largest of n elements, compared in their own
// type (BYTE unsigned). A NaN element is passed over; a vector of NaN only gives position 1.
template <class T>
ExtremePositions extremePositions(const T* v, LONG n) {
  if (n < 1) return {0, 0};
  LONG first = 0;
  if constexpr (std::is_floating_point_v<T>) {
    while (first < n && std::isnan(v[first])) ++first;
    if (first == n) first = 0;
  }
  LONG lo = first, hi = first;
  for (LONG i = first + 1; i < n; ++i) {
    if (v[i] < v[lo]) lo = i;
    if (v[i] > v[hi]) hi = i;
  }
  return {lo + 1, hi + 1};
}

}  // namespace classifier
