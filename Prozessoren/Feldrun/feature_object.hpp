#pragma once
// "Extrakt Feat" and "Extrakt Obj": picking elements of every matrix, or whole matrices of a
// stream, by a selection list (selection.hpp). Plain buffers; no kernel calls.
#include <cstddef>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace feldrun {

// Input 0 and output 0 of both processors: BYTE, LONG, float or double.
using SelectionPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// out[k] := in[picks[k]] converted, for k = 0 ... n-1. Every pick must index into in.
template <class TIn, class TOut>
void gatherElements(const TIn* in, const LONG* picks, size_t n, TOut* out) {
  for (size_t k = 0; k < n; ++k) out[k] = zk::convert<TOut>(in[picks[k]]);
}

}  // namespace feldrun
