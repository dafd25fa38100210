#pragma once
// The region cut of "Extrakt": fitting a range to a matrix and copying a block of rows, columns
// and planes. Plain views; no kernel calls.
#include <cstdint>

#include "copy_rows.hpp"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace feldrun {

// "Extrakt": picture input, coordinate input and output, each BYTE, LONG, float or double.
using RegionPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The start of a range within an extent of size: start itself, or 0 when it lies outside
// [0, size]. Returns true when the 0 was taken.
inline bool fitStart(int64_t start, int32_t size, int32_t* from) {
  const bool outside = start < 0 || start > size;
  *from = outside ? 0 : static_cast<int32_t>(start);
  return outside;
}

// The end (exclusive) of a range that begins at from: end itself, or size when it lies outside
// [0, size] or does not lie beyond from. Returns true when size was taken.
inline bool fitEnd(int64_t end, int32_t from, int32_t size, int32_t* to) {
  const bool outside = end < 0 || end > size || end <= from;
  *to = outside ? size : static_cast<int32_t>(end);
  return outside;
}

// A block of a matrix: columns [xs, xe), rows [ys, ye), planes [ps, pe).
struct Region {
  int32_t xs = 0, xe = 0, ys = 0, ye = 0, ps = 0, pe = 0;
};

// Copies the block of in into out (xe - xs pixels by ye - ys rows, pe - ps planes), converting
// each element. The block must lie within in.
template <class TIn, class TOut>
void copyRegion(const zkMatrixView<const TIn>& in, const Region& r, const zkMatrixView<TOut>& out) {
  const ptrdiff_t planes = in.planes;
  const ptrdiff_t kept = r.pe - r.ps;
  const ptrdiff_t width = r.xe - r.xs;
  for (int32_t y = r.ys; y < r.ye; ++y) {
    const TIn* src = in.row(y) + r.xs * planes + r.ps;
    TOut* dst = out.row(y - r.ys);
    if (kept == planes) {
      copyRow(src, dst, static_cast<size_t>(width * planes));
    } else {
      for (ptrdiff_t c = 0; c < width; ++c) copyRow(src + c * planes, dst + c * kept, static_cast<size_t>(kept));
    }
  }
}

}  // namespace feldrun
