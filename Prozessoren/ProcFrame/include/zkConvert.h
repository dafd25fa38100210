#pragma once
// Element conversions shared by the processor bodies, as the system's run time made them:
//
//   - to an integer type: an integer source keeps its low-order bits (a BYTE counts as unsigned,
//     a SHORT is sign-extended first); a floating source is truncated toward zero to a 64-bit
//     integer whose low-order bits are kept; NaN and values beyond the 64-bit range give 0;
//   - to float: the nearest float; to double: exact.
//
// Nothing is clamped: 300.7 becomes 44 as a BYTE, -1.5 becomes 255 as a BYTE and -1 as a LONG,
// 70000.0 becomes 4464 as a SHORT.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Grundel.h"
#include "platform/numeric.h"

namespace zk {

template <class To, class From>
inline To convert(From v) {
  if constexpr (std::is_same_v<To, From>) {
    return v;
  } else if constexpr (std::is_integral_v<To>) {
    if constexpr (std::is_integral_v<From>)
      return plat::wrapTo<To>(static_cast<int64_t>(v));
    else
      return plat::truncTo<To>(static_cast<double>(v));
  } else {
    return static_cast<To>(v);
  }
}

// The store of a measure that has no upper bound (a distance, an error, the largest double that
// stands for "no distance") into an element type: as convert, except that an integer type takes a
// value at or beyond the LONG range, the infinities included, as its largest value (its smallest
// below the range), and NaN, a measure that compares with none, as its largest value too, where
// convert keeps low bits or gives 0 and a class without a sample, or a template that matched
// nowhere, would read as the nearest. Values within the LONG range keep convert's low bits (300
// into a BYTE is 44); a float type takes every value as convert does.
template <class To>
inline To convertMeasure(double v) {
  if constexpr (std::is_integral_v<To>) {
    if (v >= 2147483648.0 || v != v) return std::numeric_limits<To>::max();
    if (v < -2147483648.0) return std::numeric_limits<To>::lowest();
  }
  return convert<To>(v);
}

// The vector part of convertRow for two different types of BYTE, LONG, float and double
// (convert_kernels.cpp): converts a leading part of the n elements, with convert's results, and
// returns its length.
template <class To, class From>
size_t convertVector(const From* src, To* dst, size_t n);
template <class T>
inline constexpr bool kVectorElement =
    std::is_same_v<T, BYTE> || std::is_same_v<T, LONG> || std::is_same_v<T, float> || std::is_same_v<T, double>;
template <class To, class From>
struct ConvertPair {
  using T = To;
  using F = From;
};

// Converts n elements; source and destination must not overlap. Rows of the pairs with a vector
// part go through it from 16 elements on.
template <class To, class From>
inline void convertRow(const From* src, To* dst, size_t n) {
  size_t i = 0;
  if constexpr (std::is_same_v<To, From>) {
    if (n > 0) std::memcpy(dst, src, n * sizeof(To));
    return;
  } else if constexpr (kVectorElement<To> && kVectorElement<From>) {
    if (n >= 16) i = convertVector(src, dst, n);
  }
  for (; i < n; ++i) dst[i] = convert<To>(src[i]);
}

}  // namespace zk
