#pragma once
// The stream set-up of the one-input processors and the matrix loop the colour processors share:
// the input stream's name and user data go to the output stream, then every input matrix in order
// gives output matrix m with its x, y, name and user data.
//
//   const LONG n = mapMatrices<TIn, TOut>(
//       [](const zkMInfo& in, LONG m) { /* check, throw; */ return outputPlanes; },
//       [](const TIn* in, int32_t inPlanes, size_t pixels, TOut* out) { ... });
//
// Returns the number of input matrices. Used by the compute exports only, as is passStreamInfo.
#include <cstddef>

#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkRowBands.h"

namespace vidrel {

// Calls body(j0, j1) for runs of pixels covering 0 .. pixels - 1, in bands over the program's
// threads; workPerPixel is the rough number of operations a pixel costs. A run holds whole
// vectors of every instruction set but at its end.
template <class Body>
void forPixelRuns(size_t pixels, double workPerPixel, Body&& body) {
  constexpr ptrdiff_t kRun = 4096;
  zk::forRowBands(0, static_cast<ptrdiff_t>(pixels), workPerPixel,
                  [&](ptrdiff_t j0, ptrdiff_t j1) { body(static_cast<size_t>(j0), static_cast<size_t>(j1)); }, kRun);
}

// p + offset, or null for null.
template <class T>
T* offsetOrNull(T* p, size_t offset) {
  return p == nullptr ? nullptr : p + offset;
}

// Gives output pin 0's stream the name and user data of input pin 0's stream and returns the
// number of input matrices, with pin 0 and matrix 0 selected.
inline LONG passStreamInfo() {
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  return zkInterface::zkGetMCount();
}

template <class TIn, class TOut, class Shape, class Body>
LONG mapMatrices(Shape&& shape, Body&& body) {
  const LONG count = passStreamInfo();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const int32_t inPlanes = info.planes;
    info.planes = shape(static_cast<const zkMInfo&>(info), m);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    body(in.data, inPlanes, static_cast<size_t>(info.x) * static_cast<size_t>(info.y), out.data);
  }
  return count;
}

}  // namespace vidrel
