#pragma once
// The minimum marks of the format `Histogrammvector mit Minima` (x 1, y 256, planes 1; row g
// belongs to grey value g): a row holds the pixel count of its grey value, or the mark -1 where
// "Histo Segmentation" found a histogram minimum. In the vector's element type the mark reads
// -1 (LONG), -1.0 exactly (float, double; a NaN is no mark) or 255 (BYTE, the low 8 bits of -1).
//
// A BYTE vector keeps the low 8 bits of every count, so a count of 255, 511, ... would read as a
// mark. The writer therefore stores such a count as 254 in a BYTE vector: 255 stays the mark
// alone, and every other count keeps its low 8 bits as before.
#include <cstdint>
#include <type_traits>

#include "Grundel.h"
#include "zkConvert.h"

namespace zodir {

// True when a vector element of type T is a minimum mark.
template <class T>
constexpr bool isMinimumMark(T v) {
  if constexpr (std::is_same_v<T, BYTE>)
    return v == 255;
  else if constexpr (std::is_integral_v<T>)
    return v == -1;
  else
    return v == static_cast<T>(-1);
}

// The element a count (0 or more) or the mark (-1) becomes in a vector of type T.
template <class T>
T minimaVectorElement(int32_t v) {
  if constexpr (std::is_same_v<T, BYTE>)
    if (v >= 0 && (v & 0xff) == 0xff) return BYTE{254};
  return zk::convert<T>(v);
}

}  // namespace zodir
