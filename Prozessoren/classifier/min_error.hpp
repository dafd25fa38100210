#pragma once
// "MinError Class.": an object of errors, element j the error of class j + 1, gets the class of
// its smallest error. With rejection on, an object whose smallest error exceeds MinError is
// rejected as -1, else one whose runner-up lies less than MinDistance above the smallest as -2
// (a smallest error equal to MinError, a gap equal to MinDistance, are accepted).
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "min_error_params.hpp"
#include "zkPinDispatch.h"

namespace classifier {

// "Errors" in, "Classes" out: BYTE, LONG, float or double each.
using MinErrorPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

inline constexpr LONG kErrorTooLarge = -1;
inline constexpr LONG kDistanceTooSmall = -2;

struct MinErrorDecision {
  LONG value;       // the class 1 .. n, kErrorTooLarge or kDistanceTooSmall
  double reported;  // the smallest error (kErrorTooLarge) or the gap (kDistanceTooSmall)
};

// The decision for the n errors of one object. The first of equal smallest errors wins; errors
// are compared in their own type. The error test applies to a single error too; only the distance
// test needs a runner-up, the smallest error at any other position (an equal error there makes a
// gap of 0), so one error passes it. The gap is exact for BYTE and LONG errors, in double for
// float and double ones. An object of no errors fails no test and gets class 1.
//
// A NaN error is never the smallest nor the runner-up: it stands for no error at all. An object
// whose errors are all NaN has no smallest error and is rejected as kErrorTooLarge (NaN reported),
// whatever the rejection setting, since no class can be given to it.
template <class T>
MinErrorDecision minErrorDecision(const T* e, LONG n, const MinErrorParams& params) {
  if (n < 1) return {1, 0};
  auto isError = [&](LONG i) {
    if constexpr (std::is_floating_point_v<T>)
      return !std::isnan(e[i]);
    else
      return (static_cast<void>(i), true);
  };
  LONG m = 0;
  while (m < n && !isError(m)) ++m;
  if (m == n) return {kErrorTooLarge, static_cast<double>(e[0])};
  for (LONG i = m + 1; i < n; ++i)
    if (e[i] < e[m]) m = i;
  if (params.Rejection == 0) return {m + 1, 0};
  if (static_cast<double>(e[m]) > params.MinError) return {kErrorTooLarge, static_cast<double>(e[m])};
  LONG r = 0;
  while (r < n && (r == m || !isError(r))) ++r;
  if (r == n) return {m + 1, 0};
  for (LONG i = r + 1; i < n; ++i)
    if (i != m && e[i] < e[r]) r = i;
  double gap;
  if constexpr (std::is_integral_v<T>)
    gap = static_cast<double>(static_cast<int64_t>(e[r]) - static_cast<int64_t>(e[m]));
  else
    gap = static_cast<double>(e[r]) - static_cast<double>(e[m]);
  if (gap < params.MinDistance) return {kDistanceTooSmall, gap};
  return {m + 1, 0};
}

}  // namespace classifier
