#pragma once
// The loop the vector processors share: every matrix of input pin 0, read as a flat vector, gives
// the output matrix of pin 0 with the same number.
#include <cstddef>
#include <utility>

#include "input_texts.hpp"
#include "zkInterface.h"

namespace feldrun {

// The number of matrices of input pin `pin` and the element count of the first (0 without
// matrices, which are then not asked for, so no empty one is added); pin and matrix 0 stay
// selected.
inline std::pair<LONG, LONG> vectorsOn(LONG pin) {
  zkInterface::zkSetPin(pin);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  return {count, count > 0 ? zkInterface::zkGetVecLength() : 0};
}

// For k = 0 ... count-1: output matrix k of pin 0 gets the sizes of outInfo and the name and user
// data of input matrix k; body(input view, output view) fills it. An input matrix of fewer than
// length elements is refused with the length text for the listed pins (failing pin 1) before
// its output is made; that happens only while the kernel's input checks are off.
template <class TIn, class TOut, class Body>
void mapVectors(LONG count, LONG length, zkMInfo& outInfo, const char* pins, Body&& body) {
  zkInterface::zkSetPin(0);
  for (LONG k = 0; k < count; ++k) {
    zkInterface::zkSetMatrix(k);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    const auto in = zkInterface::zkGetIView<TIn>();
    if (in.size() < static_cast<size_t>(length)) refuseUnequalLength(pins, 1);
    body(in, zkInterface::zkGetOView<TOut>(&outInfo));
  }
}

}  // namespace feldrun
