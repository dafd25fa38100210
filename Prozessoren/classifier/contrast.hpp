#pragma once
// "Contrast": how decisively per-class values (a-posteriori values, the value for class k at
// position k from 1) single out one class. For every sample the leading value b (the largest,
// or with minimum selection the smallest), its position p and the runner-up a give the term
//   t = (b - a)^2 / m^2,   m = b under maximum selection, a under minimum selection,
// counted with a plus sign, or with a minus sign when class information says the sample's class
// is not p. The measure qk is the mean of the signed terms.
#include <cfloat>
#include <cmath>

#include "zkPinDispatch.h"

namespace classifier {

// "Features" and "Classes" in (BYTE, LONG, float or double each), "Projection coordinates" out
// (double).
using ContrastPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::DoubleOnly>>;

struct Leading {
  double value;     // b
  double runnerUp;  // a
  LONG position;    // p, from 1; -1 when no element beat the start value
};

// b, a and p of n values. Both start at -1000000 under maximum selection, at the largest finite
// double under minimum selection, and p at -1; position by position, a value strictly beyond b
// makes the old b the runner-up, and otherwise one strictly beyond a replaces a. So of equal
// leading values the first leads and the next is the runner-up.
template <class T>
Leading leadingValues(const T* v, LONG n, bool minimum) {
  Leading l{minimum ? DBL_MAX : -1000000.0, minimum ? DBL_MAX : -1000000.0, -1};
  for (LONG i = 0; i < n; ++i) {
    const auto x = static_cast<double>(v[i]);
    if (minimum ? x < l.value : x > l.value) {
      l.runnerUp = l.value;
      l.value = x;
      l.position = i + 1;
    } else if (minimum ? x < l.runnerUp : x > l.runnerUp) {
      l.runnerUp = x;
    }
  }
  return l;
}

// The unsigned term of a sample. A denominator m of 0 (a leading value of 0, or a runner-up of 0
// under minimum selection) gives 0: a zero value measures no contrast. Where the two squares
// leave the double range (a runner-up left at the largest double by a one-element vector) the
// term is formed as ((b - a) / m)^2 instead, the gap in long double, which holds it where b - a
// passes the double range (1e308 and -1e308).
inline double contrastTerm(const Leading& l, bool minimum) {
  const double m = minimum ? l.runnerUp : l.value;
  if (m == 0) return 0;
  const double d = l.value - l.runnerUp;
  const double t = d * d / (m * m);
  if (std::isfinite(t)) return t;
  const long double r = (static_cast<long double>(l.value) - l.runnerUp) / m;
  return static_cast<double>(r * r);
}

}  // namespace classifier
