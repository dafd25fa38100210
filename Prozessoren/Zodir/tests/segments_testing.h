#pragma once
// What the tests of "Strecken Detektion" share: its parameters, Houghdaten and gradient inputs
// made in the layouts the processor reads, lines and pictures for the body's parts, and the
// instances' element types.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "segments_geometry.hpp"
#include "segments_params.hpp"
#include "zodir_testing.h"

namespace zodir::testing {

// "Strecken Detektion": whichout, deltax, fehlpixel, gradschwelle, minlength (record defaults).
inline std::vector<Param> streckenParams(LONG whichout = 0, LONG deltax = 3, LONG fehlpixel = 5, LONG gradschwelle = 20,
                                         LONG minlength = 20) {
  return {par(whichout), par(deltax), par(fehlpixel), par(gradschwelle), par(minlength)};
}

inline StreckenParams walkParams(int32_t deltax, int32_t fehlpixel, int32_t gradschwelle, int32_t minlength) {
  StreckenParams p;
  p.deltax = deltax, p.fehlpixel = fehlpixel, p.gradschwelle = gradschwelle, p.minlength = minlength;
  return p;
}

// The element types the processor serves on every pin.
inline constexpr zkType kSegmentTypes[] = {zkBYTE, zkLONG, zkDOUBLE};

// A Houghdaten matrix: `columns` angle cells by `distances` distance cells, the given cells voted
// (value 1 unless said), and the tail rows height, width, winkelmin, winkelmax.
struct Vote {
  int32_t r, c;
  double value = 1;
};
inline Matrix hough(zkType type, int32_t columns, int32_t distances, double height, double width, double winkelmin,
                    double winkelmax, const std::vector<Vote>& votes, const std::string& name = "") {
  std::vector<double> v(static_cast<size_t>(columns) * (distances + 4), 0.0);
  for (const Vote& vote : votes) v[static_cast<size_t>(vote.r) * columns + vote.c] = vote.value;
  const double tail[4] = {height, width, winkelmin, winkelmax};
  for (int k = 0; k < 4; ++k) v[static_cast<size_t>(distances + k) * columns] = tail[k];
  Matrix m = matrix(type, columns, distances + 4, std::move(v));
  m.name = name;
  return m;
}

// Gradientendaten of width x height pixels: plane 0 magnitude(x, y), plane 1 a direction that the
// processor must not read (7 everywhere).
inline std::vector<double> gradientValues(int32_t width, int32_t height,
                                          const std::function<double(int32_t, int32_t)>& magnitude) {
  std::vector<double> v(static_cast<size_t>(width) * height * 2);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      v[(static_cast<size_t>(y) * width + x) * 2] = magnitude(x, y);
      v[(static_cast<size_t>(y) * width + x) * 2 + 1] = 7;
    }
  return v;
}
inline Matrix gradient(zkType type, int32_t width, int32_t height,
                       const std::function<double(int32_t, int32_t)>& magnitude) {
  return matrix(type, width, height, gradientValues(width, height, magnitude), 2);
}

// The line x cos(phi) + y sin(phi) = rho - width, as the frame makes it for a cell.
inline SegmentLine lineAt(double rho, double phi, int32_t width) {
  SegmentFrame f;
  f.imageWidth = width;
  f.rResolution = rho;
  f.winkelmin = f.winkelmax = phi;
  f.phiCount = 1;
  return f.line(1, 0);
}

// The marked pixels (x, y) of a one-plane picture: those that hold 255.
using Pixels = std::set<std::pair<int32_t, int32_t>>;
inline Pixels marked(const std::vector<double>& values, int32_t width) {
  Pixels p;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == 255) p.insert({static_cast<int32_t>(i % width), static_cast<int32_t>(i / width)});
  return p;
}

inline Pixels operator+(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The pixels of column x from row first to row last.
inline Pixels columnRun(int32_t x, int32_t first, int32_t last) {
  Pixels p;
  for (int32_t y = first; y <= last; ++y) p.insert({x, y});
  return p;
}

}  // namespace zodir::testing
