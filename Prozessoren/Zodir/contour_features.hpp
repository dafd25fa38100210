#pragma once
// "Kontur Erkennung", the feature output: one vector `Konturmerkmale` per region.
//
// Each feature is measured in its own type and converted only when it is stored:
//
//   perimeter    int32   the region's contour pixels (each counts 1)
//   area         int32   the region's pixels
//   cx, cy       float   the mean column and row; the sums gathered in double in raster
//                        order, the quotient formed in double and rounded to float
//   compactness  float   perimeter^2 / (area x 12.56637061436), in double, rounded to float
//   outer, inner double  square roots of the largest and smallest squared distance (each
//                        rounded to float) from the centroid to a pixel of the region
//   symmetry     float   see regionSymmetry
//   rectangle    int32   smallest column, smallest row, largest column, largest row
//
// The vector holds, in this order, the features whose switch is 1: perimeter (umfang), area
// (flaeche), cx and cy (schwer), compactness (kompakt), outer radius (umkreis), inner radius
// (inkreis), symmetry (symmetrie), the rectangle (rect); x 1, y the feature count, 1 plane.
// Stores are plain conversions: a BYTE keeps the low 8 bits of the value truncated toward zero
// (an area of 300 reads 44), a LONG the value truncated toward zero, a float the nearest float.
#include <cstdint>
#include <vector>

#include "contour_params.hpp"
#include "contour_regions.hpp"
#include "zkConvert.h"
#include "zkView.h"

namespace zodir {

// 4 pi as the compactness divides by it.
inline constexpr double kFourPi = 12.56637061436;

struct RegionFeatures {
  int32_t perimeter = 0;
  int32_t area = 0;
  float cx = 0;
  float cy = 0;
  float compactness = 0;
  double outerRadius = 0;
  double innerRadius = 0;
  float symmetry = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The features of regions 1 .. n (element r - 1 for region r); the symmetry only when
// `withSymmetry`, else 0, with `scratch` (the size of `regions`) as its contour map. Every region
// must hold a pixel. Memory running out throws zkKnlEx "Allokation fehlgeschlagen!".
std::vector<RegionFeatures> measureRegions(const LabelPlane& regions, int32_t n, bool withSymmetry,
                                           LabelPlane& scratch);

// The symmetry of region F: along 79 lines through the centroid, at the angles 0, 0.01, ...
// 0.78 radians (descending to the right, rows growing downwards), two walks leave the centroid in
// opposite directions, a column per step, for the steps 0 .. floor(R + 1) with R the outer radius
// as a float; the row of a step is truncated toward zero. A walk stops at the first contour pixel
// of F that it meets (`contourMap` holds F exactly there), or where walk A (right and down)
// reaches the bottom row's end or column X - 1, walk B (left and up) the row above the image or
// column 0. A second sweep runs the same lines with the steps negated and the same stop rules.
// The value is the largest |dA - dB| (rounded to float) of the walks' end points' distances from
// the centroid. A walk that takes all its steps without stopping (the centroid off the region)
// ends at its last sample of that line.
float regionSymmetry(const LabelPlane& contourMap, int32_t F, float cx, float cy, float largestSquaredDistance);

// Writes the switched-on features of one region into `out` (x 1, y p.featureCount()).
template <class TOut>
void storeFeatures(const KonturParams& p, const RegionFeatures& f, const zkMatrixView<TOut>& out) {
  int32_t j = 0;
  auto put = [&](auto value) { out.row(j++)[0] = zk::convert<TOut>(value); };
  if (KonturParams::on(p.umfang)) put(f.perimeter);
  if (KonturParams::on(p.flaeche)) put(f.area);
  if (KonturParams::on(p.schwer)) {
    put(f.cx);
    put(f.cy);
  }
  if (KonturParams::on(p.kompakt)) put(f.compactness);
  if (KonturParams::on(p.umkreis)) put(f.outerRadius);
  if (KonturParams::on(p.inkreis)) put(f.innerRadius);
  if (KonturParams::on(p.symmetrie)) put(f.symmetry);
  if (KonturParams::on(p.rect)) {
    put(f.left);
    put(f.top);
    put(f.right);
    put(f.bottom);
  }
}

}  // namespace zodir
