#pragma once
// The geometry of the three shears (rotate.hpp), shared by the road through Get/Set and the one
// over byte planes, so that both place every line at the same offset.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rotate.hpp"
#include "zkRowBands.h"

namespace pixmora {

// A line's offset d split into whole pixels k = floor(d) and the fraction f = d - k.
struct ShearStep {
  int32_t k;
  double f;
};
inline ShearStep shearStep(double d) {
  const auto k = static_cast<int32_t>(std::floor(d));
  return {k, d - k};
}

// Whole rows and columns of a flat array moved in square tiles, so that reads and writes both stay
// within a few cache lines: element (x, y) of src (w x h) goes to map(x, y) of dst (dw wide).
template <class T, class Map>
void turnTiles(const T* src, int32_t w, int32_t h, T* dst, int32_t dw, Map map) {
  constexpr int32_t kTile = 32;
  // Bands of tile rows over the program's threads: every value moves once, to a place of its own.
  zk::forRowBands(0, (h + kTile - 1) / kTile, static_cast<double>(w) * kTile, [&](ptrdiff_t t0, ptrdiff_t t1) {
    for (int32_t y0 = static_cast<int32_t>(t0) * kTile; y0 < std::min(static_cast<int32_t>(t1) * kTile, h); y0 += kTile)
      for (int32_t x0 = 0; x0 < w; x0 += kTile)
        for (int32_t y = y0; y < std::min(y0 + kTile, h); ++y)
          for (int32_t x = x0; x < std::min(x0 + kTile, w); ++x) {
            const auto [dx, dy] = map(x, y);
            dst[static_cast<size_t>(dy) * static_cast<size_t>(dw) + static_cast<size_t>(dx)] =
                src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
          }
  });
}

// Sizes and line offsets of the shears of a w x h buffer by `degrees` (not 0): pass 1 shears the
// h rows into rows of w1, pass 2 the w1 columns into columns of h2, pass 3 the h2 rows into rows
// of w3. Offsets of passes 2 and 3 accumulate line by line, as the turn has always summed them.
struct Rotator::Shears {
  Shears(int32_t w, int32_t h, double degrees) : height(h) {
    const double r = degrees * 0.017453292519943295;
    s = std::sin(r);
    c = std::cos(r);
    t = std::tan(r * 0.5);
    w1 = w + static_cast<int32_t>(std::fabs(t) * h);
    h2 = static_cast<int32_t>(w * std::fabs(s) + h * c) + 1;
    w3 = static_cast<int32_t>(w * c + h * std::fabs(s)) + 1;
    columns.reserve(static_cast<size_t>(w1 > 0 ? w1 : 0));
    double d = s > 0 ? (w - 1) * s : (w1 - w) * s;
    for (int32_t x = 0; x < w1; ++x, d = d - s) columns.push_back(shearStep(d));
    rows.reserve(static_cast<size_t>(h2 > 0 ? h2 : 0));
    d = s >= 0 ? -(w - 1) * t * s : t * ((1 - h2) - (w - 1) * s);
    for (int32_t y = 0; y < h2; ++y, d = d + t) rows.push_back(shearStep(d));
  }

  // Pass 1's offset of row y.
  ShearStep first(int32_t y) const { return shearStep(t >= 0 ? (y + 0.5) * t : (y - height + 0.5) * t); }

  int32_t height;
  double s = 0, c = 0, t = 0;
  int32_t w1 = 0, h2 = 0, w3 = 0;
  std::vector<ShearStep> columns;  // pass 2, column x
  std::vector<ShearStep> rows;     // pass 3, row y
};

}  // namespace pixmora
