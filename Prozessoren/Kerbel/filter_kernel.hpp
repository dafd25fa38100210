#pragma once
// "Filterkernel": turns the 11 x 11 weight grid into the smallest square kernel, centred on the
// grid's middle cell, that holds every non-zero weight.
//
// Ring r (1 to 5) is the set of cells whose larger distance from the middle, across or down, is
// r. The half width a is the outermost ring whose absolute weights do not sum to 0 (0 when none
// does); the kernel is grid rows and columns 5 - a to 5 + a, side 2a + 1, never shifted toward
// the weights and never mirrored. The middle weight does not influence a.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "filter_kernel_params.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace kerbel {

// Output BYTE, LONG, float or double (SHORT is refused although the record's mask admits it).
using FilterKernelPins = zk::Pins<zk::Out<0, zk::NoShort>>;

inline constexpr int kGridMiddle = kGridSide / 2;

// The half width a, 0 to 5, of a grid given row by row.
inline int kernelHalfWidth(const double* grid) {
  for (int ring = kGridMiddle; ring >= 1; --ring) {
    double sum = 0.0;
    for (int row = 0; row < kGridSide; ++row)
      for (int col = 0; col < kGridSide; ++col)
        if (std::max(std::abs(row - kGridMiddle), std::abs(col - kGridMiddle)) == ring)
          sum += std::fabs(grid[row * kGridSide + col]);
    // A NaN sum is "not zero" too: the ring holds a weight.
    if (sum != 0.0) return ring;
  }
  return 0;
}

// Writes the (2a + 1) x (2a + 1) centre of the grid into the rows of out (stride in elements),
// each weight converted to T: integers truncate toward zero and keep their low bits (-1 -> 255
// and 300 -> 44 as a BYTE; NaN and values beyond the 64-bit range -> 0), float rounds to nearest.
template <class T>
void cropKernel(const double* grid, int halfWidth, T* out, ptrdiff_t stride) {
  const int first = kGridMiddle - halfWidth, side = 2 * halfWidth + 1;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      out[r * stride + c] = zk::convert<T>(grid[(first + r) * kGridSide + first + c]);
}

}  // namespace kerbel
