#pragma once
// "Morphkernel": from the 7 x 7 grid of cells to the structuring element, the smallest square of
// odd side n = 2h + 1 (1, 3, 5 or 7) centred on the grid's centre that holds every set cell.
// Element (r, c) is grid cell (r + 3 - h, c + 3 - h): the square is never shifted towards the
// set cells, and the grid outside it is dropped. With no set cell away from the centre, h is 0
// whatever the centre holds.
#include <algorithm>
#include <cstdlib>

#include "structuring_element_params.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkView.h"

namespace tarnel {

// Output BYTE, LONG, float or double (SHORT is refused although the record's mask admits it).
using StructuringElementPins = zk::Pins<zk::Out<0, zk::NoShort>>;

// h: the greatest distance max(|row - 3|, |column - 3|) of a set cell from the centre.
inline int32_t structuringElementHalf(const GridCells& cells) {
  constexpr int centre = kGridSide / 2;
  int32_t half = 0;
  for (int i = 0; i < kGridCells; ++i)
    if (cells[static_cast<size_t>(i)] != 0)
      half = std::max(half, std::max(std::abs(i / kGridSide - centre), std::abs(i % kGridSide - centre)));
  return half;
}

// Writes the (2h + 1)-square around the centre into `out` (one plane, at least that size): the
// cells' 8-bit values, exact in every element type.
template <class T>
void cropStructuringElement(const GridCells& cells, int32_t half, zkMatrixView<T> out) {
  const int32_t side = 2 * half + 1;
  const int32_t first = kGridSide / 2 - half;
  for (int32_t r = 0; r < side; ++r) {
    T* row = out.row(r);
    for (int32_t c = 0; c < side; ++c)
      row[c] = zk::convert<T>(cells[static_cast<size_t>((first + r) * kGridSide + first + c)]);
  }
}

}  // namespace tarnel
