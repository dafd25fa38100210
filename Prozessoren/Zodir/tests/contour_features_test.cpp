// "Kontur Erkennung", the feature output: the features of hand-checked regions in every output
// type, the vectors' numbering and image index, the vector length by switch, and one vector per
// region whether or not a histogram vector is connected.
#include "contour_features.hpp"

#include <cmath>
#include <limits>

#include "contour_testing.h"

namespace zodir::testing {
namespace {

constexpr double kUnchecked = std::numeric_limits<double>::quiet_NaN();

enum class Kind { Int, Float, Double };

struct Feature {
  Kind kind;
  double value;  // as measured: an integer, a float's value or a double
};

Feature i(double v) { return {Kind::Int, v}; }
Feature f(double v) { return {Kind::Float, static_cast<float>(v)}; }
Feature d(double v) { return {Kind::Double, v}; }

// A measured value as an output element of `type` holds it, read back as a double.
double stored(zkType type, const Feature& x) {
  const bool whole = x.kind == Kind::Int;
  switch (type) {
    case zkBYTE: return static_cast<double>(static_cast<uint8_t>(static_cast<int64_t>(std::trunc(x.value))));
    case zkLONG: return std::trunc(x.value);
    case zkFLOAT: return static_cast<float>(x.value);
    default: return whole || x.kind == Kind::Double ? x.value : static_cast<double>(static_cast<float>(x.value));
  }
}

// The twelve features of a region: perimeter, area, cx, cy, compactness, outer and inner radius,
// symmetry (kUnchecked: not compared), left, top, right, bottom.
std::vector<Feature> region(int perimeter, int area, double cx, double cy, double outerSquared,
                            double innerSquared, double symmetry, std::array<int, 4> rect) {
  return {i(perimeter),
          i(area),
          f(cx),
          f(cy),
          f(static_cast<double>(perimeter) * perimeter / (area * 12.56637061436)),
          d(std::sqrt(static_cast<double>(static_cast<float>(outerSquared)))),
          d(std::sqrt(static_cast<double>(static_cast<float>(innerSquared)))),
          std::isnan(symmetry) ? Feature{Kind::Float, kUnchecked} : f(symmetry),
          i(rect[0]),
          i(rect[1]),
          i(rect[2]),
          i(rect[3])};
}

// Image 0 (25 x 9, shapes of grey `shape` on `background`): a pixel, a 3 x 3 square, a 3 x 3
// square without its upper right corner, a 5 x 5 square and the ring of a 7 x 7 square.
// Image 1 (20 x 15): one region filling it, of 300 pixels.
std::vector<Matrix> shapes(double shape, double background) {
  std::vector<std::vector<double>> rows(9, std::vector<double>(25, background));
  auto fill = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) rows[y][x] = shape;
  };
  fill(1, 1, 1, 1);
  fill(3, 1, 5, 3);
  fill(7, 1, 9, 3);
  rows[1][9] = background;
  fill(11, 1, 15, 5);
  fill(17, 1, 23, 7);
  for (int y = 2; y <= 6; ++y)
    for (int x = 18; x <= 22; ++x) rows[y][x] = background;
  Matrix first = imageOf(zkBYTE, rows);
  first.name = "Formen";
  first.path = "C:\\Bilder\\formen.bmp";
  Matrix second = matrix(zkBYTE, 20, 15, std::vector<double>(300, shape));
  second.name = "voll";
  return {first, second};
}

const std::vector<std::vector<Feature>>& expectedRegions() {
  static const std::vector<std::vector<Feature>> e = {
      region(1, 1, 1, 1, 0, 0, 0, {1, 1, 1, 1}),
      region(8, 9, 4, 2, 2, 0, std::sqrt(2.0) - 1, {3, 1, 5, 3}),
      region(8, 8, 7.875, 2.125, 2.03125, 0.03125, kUnchecked, {7, 1, 9, 3}),
      region(16, 25, 13, 3, 8, 0, std::sqrt(8.0) - std::sqrt(5.0), {11, 1, 15, 5}),
      region(24, 24, 20, 4, 18, 9, std::sqrt(18.0) - std::sqrt(13.0), {17, 1, 23, 7}),
      region(66, 300, 9.5, 7, 9.5 * 9.5 + 7 * 7, 0.25, kUnchecked, {0, 0, 19, 14}),
  };
  return e;
}

void expectVectors(const Result& r, zkType type, const std::vector<std::vector<Feature>>& expected) {
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("vector " + std::to_string(k));
    const Matrix& m = r.outputs[0][k];
    EXPECT_EQ(std::vector<int32_t>({m.x, m.y, m.planes}), std::vector<int32_t>({1, 12, 1}));
    for (size_t j = 0; j < expected[k].size(); ++j)
      if (!std::isnan(expected[k][j].value)) {
        EXPECT_EQ(m.values[j], stored(type, expected[k][j])) << "row " << j;
      }
  }
}

TEST(ContourFeaturesTest, HandCheckedRegionsInEveryOutputType) {
  const auto params = konturParams({{kAusgabe, 2}, {kMorph, 0}});
  for (zkType type : kServedTypes) {
    SCOPED_TRACE(type);
    const auto r = zodirLib().call("_konturFkt", {in(zkBYTE, shapes(50, 0)), unconnectedIn(zkBYTE)}, {out(type)}, params);
    expectVectors(r, type, expectedRegions());
    EXPECT_EQ(imageIndexes(1, type), (std::vector<LONG>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(r.outputs[0][0].name, "Formen");
    EXPECT_EQ(r.outputs[0][0].path, "");  // the image index took the path's place
    EXPECT_EQ(r.outputs[0][5].name, "voll");
  }
  // Single-precision values keep their float value in a double output.
  const auto r = zodirLib().call("_konturFkt", {in(zkBYTE, shapes(50, 0)), unconnectedIn(zkBYTE)}, {out(zkDOUBLE)},
                                 params);
  EXPECT_EQ(r.outputs[0][1].values[7], 0.4142135679721832);
  EXPECT_EQ(r.outputs[0][1].values[5], 1.4142135623730951);
}

// With the histogram pin connected every pixel lies in a range: the background of 200, above the
// fallback border 128, gives regions of its own (the outside and the ring's hole) beside the
// shapes, whose vectors stay as without the pin.
TEST(ContourFeaturesTest, OneVectorPerRegionWithTheHistogramPinConnected) {
  const Matrix counts = matrix(zkLONG, 1, 256, std::vector<double>(256, 3));  // no minimum: border 128
  const auto params = konturParams({{kAusgabe, 2}, {kMorph, 0}});
  for (zkType type : kServedTypes) {
    SCOPED_TRACE(type);
    Result r = zodirLib().call("_konturFkt", {in(zkBYTE, shapes(50, 200)), in(zkLONG, {counts, counts})},
                               {out(type)}, params);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 8u);
    EXPECT_EQ(imageIndexes(2, type), (std::vector<LONG>{0, 0, 0, 0, 0, 0, 0, 1}));
    // Area and bounding box of the two background regions.
    auto areaAndBox = [&r](size_t k) {
      const std::vector<double>& v = r.outputs[0][k].values;
      return std::vector<double>{v[1], v[8], v[9], v[10], v[11]};
    };
    EXPECT_EQ(areaAndBox(0), (std::vector<double>{133, 0, 0, 24, 8}));
    EXPECT_EQ(areaAndBox(6), (std::vector<double>{25, 18, 2, 22, 6}));
    r.outputs[0].erase(r.outputs[0].begin() + 6);
    r.outputs[0].erase(r.outputs[0].begin());
    expectVectors(r, type, expectedRegions());
  }
  // Without the pin an image of zeros has no region and adds no vector; with it, an image of one
  // grey value is one region.
  const Matrix zeros = matrix(zkBYTE, 3, 2, std::vector<double>(6, 0));
  const Matrix dot = matrix(zkBYTE, 3, 2, {0, 50, 0, 0, 0, 0});
  auto r = zodirLib().call("_konturFkt", {in(zkBYTE, {zeros, dot}), unconnectedIn(zkBYTE)}, {out(zkLONG)}, params);
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(imageIndexes(1, zkLONG), (std::vector<LONG>{1}));
  const Matrix flat = matrix(zkBYTE, 3, 2, std::vector<double>(6, 200));
  r = zodirLib().call("_konturFkt", {in(zkBYTE, {flat}), in(zkLONG, {counts})}, {out(zkLONG)}, params);
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values[1], 6);
}

TEST(ContourFeaturesTest, TheSwitchesChooseTheRowsAndAllOffIsRefused) {
  const Matrix pixel = imageOf(zkBYTE, {{0, 0, 0}, {0, 7, 0}});
  auto call = [&](std::vector<Param> params) {
    params[kAusgabe] = par(LONG{2});
    params[kMorph] = par(LONG{0});
    return zodirLib().call("_konturFkt", {in(pixel), unconnectedIn(zkBYTE)}, {out(zkDOUBLE)}, params);
  };
  auto off = konturParams({{kUmfang, 0}, {kFlaeche, 0}, {kSchwer, 0}, {kKompakt, 0}, {kUmkreis, 0}, {kInkreis, 0},
                           {kSymmetrie, 0}, {kRect, 0}});
  auto with = [&](std::initializer_list<std::pair<KonturIndex, LONG>> on) {
    auto p = off;
    for (const auto& [index, value] : on) p[index] = par(value);
    return call(p).outputs[0].at(0).values;
  };
  EXPECT_EQ(with({{kRect, 1}}), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(with({{kSchwer, 1}, {kSymmetrie, 1}}), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(with({{kFlaeche, 1}, {kKompakt, 1}, {kRect, 1}}),
            (std::vector<double>{1, static_cast<float>(1 / 12.56637061436), 1, 1, 1, 1}));
  // A switch is on at 1 only, and is the low 16 bits of its value (65537 is 1).
  EXPECT_EQ(with({{kFlaeche, 1}, {kUmfang, 2}, {kRect, 65537}}), (std::vector<double>{1, 1, 1, 1, 1}));
  auto r = call(off);
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  EXPECT_TRUE(r.outputs[0].empty());
  // An image without regions requests no vector and so fails nothing.
  r = zodirLib().call("_konturFkt", {in(matrix(zkBYTE, 2, 1, {0, 0})), unconnectedIn(zkBYTE)}, {out(zkDOUBLE)}, off);
  EXPECT_EQ(r.error, "");
}

TEST(ContourSymmetryTest, WalksEndAtTheContourOrTheirLastStep) {
  auto symmetryOf = [](const std::vector<std::vector<int32_t>>& rows) {
    LabelPlane regions = plane(rows);
    LabelPlane scratch(regions.width(), regions.height());
    int32_t n = 0;
    for (const auto& r : rows) n = std::max(n, *std::max_element(r.begin(), r.end()));
    return measureRegions(regions, n, true, scratch);
  };
  // A line one pixel wide whose centroid pixel is its own: both walks stop at once.
  EXPECT_EQ(symmetryOf({{0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}})[0].symmetry, 0.0f);
  // A C open to the right: its centroid lies in the opening, and in the second sweep walk A
  // leaves the image on the left without meeting the region; it ends at its last sample of the
  // line, whatever the walks of an earlier region (here a pixel in the corner) ended at.
  std::vector<std::vector<int32_t>> c = {{0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 0}, {0, 1, 0, 0, 0, 0, 0},
                                         {0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 0},
                                         {0, 0, 0, 0, 0, 0, 0}};
  const float alone = symmetryOf(c)[0].symmetry;
  EXPECT_TRUE(std::isfinite(alone));
  EXPECT_GT(alone, 0.0f);
  for (auto& row : c)
    for (auto& v : row) v *= 2;
  c[0][0] = 1;
  EXPECT_EQ(symmetryOf(c)[1].symmetry, alone);
}

// Perimeter squared beyond 32 bits: a ring of 50000 contour pixels.
TEST(ContourFeaturesTest, CompactnessOfALongPerimeterDoesNotOverflow) {
  LabelPlane regions(50000, 1);
  std::fill_n(regions.data(), regions.size(), 1);
  LabelPlane scratch(50000, 1);
  const auto features = measureRegions(regions, 1, false, scratch);
  EXPECT_EQ(features[0].perimeter, 50000);
  EXPECT_EQ(features[0].compactness, static_cast<float>(2.5e9 / (50000 * 12.56637061436)));
}

// The sums of the pixels' columns and rows are held in double: in single precision those of a
// 1000 x 1000 region passed 2^24 early and its centroid lay off its middle.
TEST(ContourFeaturesTest, TheCentroidOfABigRegionIsItsMiddle) {
  LabelPlane regions(1000, 1000);
  std::fill_n(regions.data(), regions.size(), 1);
  LabelPlane scratch(1000, 1000);
  const auto features = measureRegions(regions, 1, false, scratch);
  EXPECT_EQ(features[0].cx, 499.5f);
  EXPECT_EQ(features[0].cy, 499.5f);
}

}  // namespace
}  // namespace zodir::testing
