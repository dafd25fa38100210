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

// The part of a channel value v given up at fraction f is the truncated double product v * f. A
// line's parts are computed through a multiplier where one gives them exactly: (v * mul) >> 16
// equals the part for every v from 0 to 255. Between neighbouring fractions of denominators up to
// 255 there is always room for a multiple of 1/65536, so floor(f * 65536) or the next one serves
// wherever the products are rounded as the exact ones; the check decides.
struct ShearParts {
  explicit ShearParts(double f) {
    for (int v = 0; v < 256; ++v) of[v] = static_cast<uint8_t>(static_cast<double>(v) * f);
    const double scaled = f * 65536.0;
    for (const double candidate : {std::floor(scaled), std::floor(scaled) + 1.0}) {
      if (!(candidate >= 0.0 && candidate <= 65535.0)) continue;
      const auto m = static_cast<uint32_t>(candidate);
      bool same = true;
      for (uint32_t v = 0; v < 256; ++v) same = same && ((v * m) >> 16) == of[v];
      if (same) {
        mul = static_cast<uint16_t>(m);
        exact = true;
        return;
      }
    }
  }
  uint8_t of[256];
  uint16_t mul = 0;
  bool exact = false;
};

namespace detail {

// The vector parts of the shears (rotate_kernels.cpp), with the bytes of the table loops on every
// instruction set.
//
// skewRowVector: dst[j] = src[j] - part(src[j]) + part(src[j - 1]) for j from 1 on, with
// part(v) = (v * mul) >> 16; covers [1, m) of [1, n) and returns m.
size_t skewRowVector(const uint8_t* src, size_t n, uint16_t mul, uint8_t* dst);
// shearColumnsVector: pass 2 over output rows [ya, yb) of the leading columns of a strip of xn,
// where every column's value y - k[i] lies in the source (h rows) for every such row. Column i of the strip
// is at from[j * w1 + i] (value j) and out[(y - ya) * w1 + i] (row y); carry[i] holds the part
// carried into row ya and is left holding the one carried out of row yb - 1. Takes columns while
// their multipliers mul[i] are exact (exact[i]); returns the number of columns taken.
size_t shearColumnsVector(const uint8_t* from, ptrdiff_t w1, int32_t h, const int32_t* k, const uint16_t* mul,
                          const uint8_t* exact, int32_t xn, int32_t ya, int32_t yb, uint8_t* carry, uint8_t* out);

}  // namespace detail

}  // namespace pixmora
