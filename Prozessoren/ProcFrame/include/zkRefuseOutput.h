#pragma once
// Refusing an image whose output matrix is already sized: the matrix stays in the stream, so its
// elements are set to zero first and no stream carries bytes nobody wrote.
#include <algorithm>

#include "zkEx.h"
#include "zkView.h"

namespace zk {

// Sets every element of `out` to zero and ends the call with `text`.
template <class T>
[[noreturn]] void refuseOutput(zkMatrixView<T> out, const char* text) {
  for (int32_t r = 0; r < out.height; ++r) std::fill(out.row(r), out.row(r) + out.rowLength(), T{});
  throw new zkProcEx("%s", text);
}

}  // namespace zk
