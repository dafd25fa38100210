#pragma once
// Small services of the geometry library: progress lines and the axis-parallel rectangle.
#include <cstdio>

namespace gitterel {

// Writes one printf-style line and a line break to `out`, then flushes it. A null stream
// writes nothing (benchmarks and embedding programs may silence the library this way).
void message(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Axis-parallel rectangle: origin (x, y) and a non-negative size once it is set.
struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool is_set = false;

  // Orders the two x and the two y, then keeps the smaller ones as origin and the differences
  // as size.
  void set_rect(double x0, double y0, double x1, double y1);
};

}  // namespace gitterel
