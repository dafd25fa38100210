#pragma once
// "Betragsspektrum visualisieren": maps plane 0 of a matrix between its least and greatest value
// onto 0 to 255, with d = value - min and range = max - min (1 when max = min); values that are
// not numbers take no part in the extremes (and map to NaN):
//   root function:      255 (d / range)^w, w = 1 / exponent (0 for an exponent of 0);
//   logarithm function: k log10(d + 1),    k = 255 / log10(range + 1).
// Results go into the output element type as every store of this library does (truncated toward
// zero and wrapped in integer types), except that a non-finite result stores -2147483648 in a
// long output, the 32-bit conversion's "integer indefinite" (BYTE outputs store 0).
#include <cmath>
#include <climits>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fftlib {

// Input and output BYTE, LONG, float or double.
using NormPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The maps of d = value - min, in the working type W: double, or long double where the range of
// the plane passes the double range (extremes near -1e308 and 1e308), so that the differences
// stay finite and every value maps by its distance from the least one.
template <class W>
struct RootMap {
  W range, w;
  double operator()(W d) const { return static_cast<double>(255 * std::pow(d / range, w)); }
};
template <class W>
struct LogMap {
  W k;
  double operator()(W d) const { return static_cast<double>(k * std::log10(d + 1)); }
};

template <class TOut>
TOut storeMapped(double v) {
  if constexpr (std::is_same_v<TOut, LONG>)
    if (!std::isfinite(v)) return INT32_MIN;
  return zk::convert<TOut>(v);
}

template <class W, class TIn, class TOut, class Map>
void mapPlaneZero(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, W min, Map map) {
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* s = in.row(r);
    TOut* o = out.row(r);
    for (int32_t c = 0; c < in.width; ++c, s += in.planes) o[c] = storeMapped<TOut>(map(static_cast<W>(*s) - min));
  }
}

// Plane 0 mapped from min over range (not 0) in the working type W.
template <class W, class TIn, class TOut>
void mapPlaneZero(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, W min, W range, double exponent,
                  int32_t whichfunction) {
  if (whichfunction == 0)
    mapPlaneZero(in, out, min, RootMap<W>{range, exponent != 0.0 ? 1 / static_cast<W>(exponent) : 0});
  else
    mapPlaneZero(in, out, min, LogMap<W>{255 / std::log10(range + 1)});
}

// out (one plane, the sizes of in) := plane 0 of `in` mapped; whichfunction 0 root, 1 logarithm.
// Returns true when all values of plane 0 are equal (the range was taken as 1).
template <class TIn, class TOut>
bool normSpectrum(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, double exponent, int32_t whichfunction) {
  // The extremes start as NaN and take the first value that is a number, so a value that is not
  // a number takes no part in them, wherever it stands (a NaN first value would otherwise make
  // both NaN, and the whole picture with them). A plane of NaN alone keeps NaN for both.
  double min = std::numeric_limits<double>::quiet_NaN(), max = min;
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* s = in.row(r);
    for (int32_t c = 0; c < in.width; ++c, s += in.planes) {
      const double v = static_cast<double>(*s);
      min = v < min || std::isnan(min) ? v : min;
      max = v > max || std::isnan(max) ? v : max;
    }
  }
  double range = max - min;
  const bool flat = range == 0.0;
  if (flat) range = 1.0;
  if (std::isinf(range) && std::isfinite(min) && std::isfinite(max))
    mapPlaneZero<long double>(in, out, min, static_cast<long double>(max) - min, exponent, whichfunction);
  else
    mapPlaneZero<double>(in, out, min, range, exponent, whichfunction);
  return flat;
}

}  // namespace fftlib
