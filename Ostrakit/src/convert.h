#pragma once
// Conversions between values and element types, as the run time makes them.
#include <cmath>
#include <limits>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"
#include "platform/numeric.h"

namespace ostrakit {

// Rounds to the nearest integer (halves to even) and checks the target's range (error 6).
template <class I>
I roundToInteger(double d) {
  double r = plat::roundHalfEven(d);
  if (!(r >= static_cast<double>(std::numeric_limits<I>::min()) &&
        r <= static_cast<double>(std::numeric_limits<I>::max())))
    raiseRuntimeError(errOverflow);
  return static_cast<I>(r);
}

// A value converted to an element type of zkArray (errors 6 and 13).
template <class T>
T convertValue(const zkValue& v);

}  // namespace ostrakit
