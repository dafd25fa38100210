#pragma once
// The two image sources: a constant image, and the ramp g(r, c) = low 8 bits of the integer
// conversion of Offset + Slope * max(r, c), the same value in every plane of a pixel. The ramp is
// constant along the borders of squares around row 0, column 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "point_map.hpp"
#include "zkView.h"

namespace pixmora {

// One output (BYTE, LONG, float or double) and no input.
using GeneratorPins = zk::Pins<zk::Out<0, zk::NoShort>>;

template <class T>
void constFill(T* out, size_t n, T value) {
  std::fill_n(out, n, value);
}

// The ramp's value at a larger index m (0..255 in every output type).
inline int32_t rampValue(double slope, double offset, int32_t m) {
  return zk::convert<BYTE>(offset + slope * static_cast<double>(m));
}

template <class T>
void rampFill(const zkMatrixView<T>& out, double slope, double offset) {
  std::vector<T> g(static_cast<size_t>(std::max(out.width, out.height)));
  for (size_t m = 0; m < g.size(); ++m) g[m] = static_cast<T>(rampValue(slope, offset, static_cast<int32_t>(m)));
  for (int32_t r = 0; r < out.height; ++r) {
    T* row = out.row(r);
    for (int32_t c = 0; c < out.width; ++c) {
      const T v = g[static_cast<size_t>(std::max(r, c))];
      for (int32_t p = 0; p < out.planes; ++p) row[static_cast<ptrdiff_t>(c) * out.planes + p] = v;
    }
  }
}

}  // namespace pixmora
