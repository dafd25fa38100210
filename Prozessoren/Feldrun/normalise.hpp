#pragma once
// "Normalisierer (T)" and "Normalisierer (R)": per-feature extreme values and the scaling of a
// feature with them. Plain buffers; no kernel calls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/square_range.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace feldrun {

// "Normalisierer (T)": features in, normalised features out, the MinMax stream out.
using NormaliseTrainPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>, zk::Out<1, zk::NoShort>>;
// "Normalisierer (R)": features in, the MinMax stream in, normalised features out.
using NormaliseRecallPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// Widens the per-feature maxima and minima by one vector of n features (in T's own order:
// unsigned for BYTE, signed for LONG). Training starts the maxima at 0 and the minima at T's
// largest value.
template <class T>
void gatherExtremes(const T* v, size_t n, T* maxima, T* minima) {
  for (size_t i = 0; i < n; ++i) {
    if (v[i] > maxima[i]) maxima[i] = v[i];
    if (v[i] < minima[i]) minima[i] = v[i];
  }
}

namespace detail {

// plat::scaledPlace out of line, for the rare differences that pass the double range.
[[gnu::noinline]] inline double scaledFar(double v, double mx, double mn) { return plat::scaledPlace(v, mn, mx, 1.0); }

}  // namespace detail

// (v - mn) / (mx - mn) of double extremes as plat::scaledPlace forms it: the plain quotient
// wherever it and the range are finite, which is where scaledPlace gives it too.
inline double scaledDouble(double v, double mx, double mn) {
  const double range = mx - mn, plain = (v - mn) / range;
  // Both finite, in one comparison (NaN fails it; a sum past the range only takes the far form,
  // which gives the plain quotient then).
  if (std::fabs(plain) + std::fabs(range) <= std::numeric_limits<double>::max()) [[likely]]
    return plain;
  return detail::scaledFar(v, mx, mn);
}

// A feature value v scaled by its extreme values: (v - mn) / (mx - mn); where mx equals mn,
// v / mx; where both are 0, v. Always in double, whatever the types of the features and the
// extremes, so that integer features scale into the fractions between 0 and 1 as floating ones
// do (an integer quotient would give 0 or 1 only); mx - mn of integer extremes is formed as an
// integer first (in 64 bits, so no long values overflow), and differences of double extremes
// that pass the double range (1.7e308 and -1.7e308) in long double. The comparisons are made in
// the extremes' own type.
template <class TF, class TM>
double scaled(TF v, TM mx, TM mn) {
  const double value = static_cast<double>(v);
  if (mx != mn) {
    if constexpr (std::is_integral_v<TM>)
      return (value - static_cast<double>(mn)) / static_cast<double>(int64_t{mx} - int64_t{mn});
    else if constexpr (std::is_same_v<TM, double>)
      return scaledDouble(value, mx, mn);
    else  // float extremes lie so near 0 that no difference with them passes the double range
      return (value - static_cast<double>(mn)) / (static_cast<double>(mx) - static_cast<double>(mn));
  }
  if (mx != 0) return value / static_cast<double>(mx);
  return value;
}

// out[i] := the scaled feature i, converted to TOut.
template <class TF, class TM, class TOut>
void scaleRow(const TF* v, const TM* maxima, const TM* minima, size_t n, TOut* out) {
  for (size_t i = 0; i < n; ++i) out[i] = zk::convert<TOut>(scaled(v[i], maxima[i], minima[i]));
}

}  // namespace feldrun
