#pragma once
// The input and output of the mapping processors: objects on input pin 0, one point per object
// on output pin 0.
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "zkConvert.h"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkNumberText.h"

namespace projizierer {

// The number of objects on input pin 0, after the kernel's length check on it. An empty stream
// skips the check, which would give it an empty matrix, so that it maps to an empty output.
inline LONG objectCount() {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  if (count > 0) zkSafety::zkCompareMLength(0, -1);
  return count;
}

// Refuses, as zkProcEx, the first element of the objects (each read for `length` elements) that
// is not a finite number, naming its object from 1 and its value:
//   "Das <i>. Objekt am 1. Input-Pin enthält den Wert <v>, der keine endliche Zahl ist: Die
//    Objekte lassen sich nicht abbilden."
// Such an element puts its object at no place: its distances are infinite or not numbers, and
// every point placed from them is NaN. Integer elements are always finite.
template <class T>
void refuseNonFinite(const std::vector<const T*>& objects, LONG length) {
  if constexpr (std::is_floating_point_v<T>)
    for (size_t i = 0; i < objects.size(); ++i)
      for (LONG k = 0; k < length; ++k)
        if (!std::isfinite(objects[i][k]))
          throw new zkProcEx(
              "Das %d. Objekt am 1. Input-Pin enthält den Wert %s, der keine endliche Zahl ist: Die Objekte lassen sich "
              "nicht abbilden.",
              static_cast<int>(i + 1), zk::fixedText(static_cast<double>(objects[i][k])).c_str());
}

// Writes matrix i of output pin 0 for i = 0 ... count-1: x 1, y 1, `dims` planes holding
// coords[i * dims ...] converted to TOut, with the name and user data of input matrix i. Pin 0
// is selected throughout; kernel failures (a `dims` below 1 among them) pass on.
template <class TOut>
void writePoints(const double* coords, LONG count, int32_t dims) {
  zkInterface::zkSetPin(0);
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    zkMInfo in;
    zkInfo::zkGetMInfo(&in);
    zkMInfo out;
    in.CopyName(&out);
    in.CopyUserDef(&out);
    out.size = out.planes = dims;
    out.y = out.x = 1;
    TOut* point = zkInterface::zkGetOView<TOut>(&out).data;
    zk::convertRow(coords + static_cast<ptrdiff_t>(i) * dims, point, static_cast<size_t>(dims));
  }
}

}  // namespace projizierer
