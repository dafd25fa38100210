#pragma once
// Number conversions as the system's compiler and run time made them. Use these helpers wherever
// a value can be out of the target's range: a bare C++ cast from floating point is undefined there.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace plat {

// Integer store that keeps the low-order bits (two's complement wrap-around).
template <class I>
constexpr I wrapTo(int64_t v) {
  static_assert(std::is_integral_v<I>);
  return static_cast<I>(static_cast<std::make_unsigned_t<I>>(static_cast<uint64_t>(v)));
}

// Truncation toward zero through a 64-bit integer, as the processor's conversion instruction
// does: NaN and values beyond the 64-bit range give the "integer indefinite" 0x8000000000000000.
inline int64_t truncToInt64(double x) {
  if (!(std::fabs(x) < 9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// Floating value to an integer type: truncate, then keep the low bits (300.0 -> 44 as a byte,
// -1.5 -> 255, 70000.0 -> 4464 as a short, NaN -> 0).
template <class I>
inline I truncTo(double x) {
  return wrapTo<I>(truncToInt64(x));
}

// Store of a double value into any element type: integers truncate and wrap, floats narrow.
template <class T>
inline T storeAs(double x) {
  if constexpr (std::is_integral_v<T>)
    return truncTo<T>(x);
  else
    return static_cast<T>(x);
}

// True when a finite value rounds to an infinite single: it lies at or beyond the midpoint between
// the largest single and 2^128, where rounding to the nearest (halves to even) goes up. A value
// read for a single (3.4028235e38, the shortest text of the largest single, is above it as a
// double) is in the single's range exactly when this is false; NaN and the infinities are no
// overflow, they stay what they are.
inline bool singleOverflows(double x) { return std::isfinite(x) && !(std::fabs(x) < 0x1.ffffffp+127); }

// True when a value other than 0 rounds to a single of 0: it lies at or below half the smallest
// subnormal single (2^-150, where a tie goes to the even 0), so the single would hold another
// value than the one given.
inline bool singleUnderflows(double x) { return x != 0 && std::fabs(x) <= 0x1p-150; }

// Rounding of the programs' CInt/CLng: to the nearest integer, halves to the even neighbour.
inline double roundHalfEven(double x) { return std::nearbyint(x); }

}  // namespace plat
