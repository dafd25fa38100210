// "DirHisto": the histograms of gradient images, the clamping of their values and the failures.
#include <cmath>
#include <limits>

#include "optavel_testing.h"

namespace optavel::testing {
namespace {

// A gradient image of x by y pixels with magnitude and direction given per pixel.
Matrix gradients(zkType type, int32_t x, int32_t y, const std::function<std::pair<double, double>(int32_t)>& f) {
  std::vector<double> v;
  for (int32_t q = 0; q < x * y; ++q) {
    const auto [m, d] = f(q);
    v.push_back(m);
    v.push_back(d);
  }
  return matrix(type, x, y, v, 2);
}

std::vector<double> plane(const Matrix& m, int32_t p) {
  std::vector<double> v;
  for (int32_t i = 0; i < m.x; ++i) v.push_back(at(m, i, 0, p));
  return v;
}

std::vector<double> bins(std::initializer_list<std::pair<int, double>> set) {
  std::vector<double> v(256, 0.0);
  for (const auto& [i, value] : set) v[static_cast<size_t>(i)] = value;
  return v;
}

TEST(DirectionHistogramTest, CountsMagnitudesAndTheDirectionsOfStrongGradients) {
  const Matrix uniform = gradients(zkBYTE, 10, 10, [](int32_t) { return std::pair{20.0, 45.0}; });
  struct Case {
    double threshold;
    std::vector<double> directions;
  } cases[] = {{10.0, bins({{45, 1.0}})}, {20.0, bins({})}, {19.5, bins({{45, 1.0}})}};
  for (const Case& c : cases) {
    const Result r = optavel().call("_DirHisto", {in(uniform)}, {out(zkDOUBLE)}, {par(c.threshold)});
    ASSERT_EQ(r.error, "");
    const Matrix& h = r.outputs[0][0];
    EXPECT_EQ(h.x, 256);
    EXPECT_EQ(h.y, 1);
    EXPECT_EQ(plane(h, 0), bins({{20, 1.0}}));
    EXPECT_EQ(plane(h, 1), c.directions) << c.threshold;
  }
}

// An infinite threshold is a bound, below every magnitude or above it; NaN, which no magnitude
// exceeds, is refused instead of counting no direction unnoticed.
TEST(DirectionHistogramTest, InfiniteThresholdsAreBoundsANanThresholdIsRefused) {
  const Matrix uniform = gradients(zkDOUBLE, 4, 2, [](int32_t) { return std::pair{20.0, 45.0}; });
  const double kInfinity = std::numeric_limits<double>::infinity();
  const Result below = optavel().call("_DirHisto", {in(uniform)}, {out(zkDOUBLE)}, {par(-kInfinity)});
  ASSERT_EQ(below.error, "");
  EXPECT_EQ(plane(below.outputs[0][0], 1), bins({{45, 1.0}}));
  const Result above = optavel().call("_DirHisto", {in(uniform)}, {out(zkDOUBLE)}, {par(kInfinity)});
  ASSERT_EQ(above.error, "");
  EXPECT_EQ(plane(above.outputs[0][0], 1), bins({}));
  const Result nan = optavel().call("_DirHisto", {in(uniform)}, {out(zkDOUBLE)}, {par(std::nan(""))});
  EXPECT_EQ(nan.error, error("Der Parameter \"threshold\" muss eine Zahl sein (angegeben: nan)."));
  EXPECT_TRUE(nan.outputs[0].empty());
}

TEST(DirectionHistogramTest, TruncatesAndClampsMagnitudesAndCodes) {
  // Magnitudes 300, -5, 19.9 (counts as 19, not above 19.5), 25; codes 0, 200, 90, 180.7.
  const std::pair<double, double> pixels[] = {{300, 0}, {-5, 50}, {19.9, 90}, {25, 200}};
  const Matrix g = gradients(zkDOUBLE, 2, 2, [&](int32_t q) { return pixels[q]; });
  const Result r = optavel().call("_DirHisto", {in(g)}, {out(zkFLOAT)}, {par(19.5)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(plane(r.outputs[0][0], 0), bins({{255, 0.25}, {0, 0.25}, {19, 0.25}, {25, 0.25}}));
  EXPECT_EQ(plane(r.outputs[0][0], 1), bins({{1, 0.5}, {180, 0.5}}));
}

TEST(DirectionHistogramTest, IntegerOutputsTruncateEveryMatrixKeepsItsName) {
  Matrix first = gradients(zkLONG, 3, 1, [](int32_t q) { return std::pair{q == 0 ? 50.0 : 40.0, 30.0}; });
  Matrix second = gradients(zkLONG, 3, 1, [](int32_t) { return std::pair{7.0, 30.0}; });
  first.name = "eins";
  second.name = "zwei";
  const Result r = optavel().call("_DirHisto", {in(zkLONG, {first, second})}, {out(zkBYTE)}, {par(10.0)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(plane(r.outputs[0][0], 0), bins({}));                // 1/3 and 2/3 truncate to 0
  EXPECT_EQ(plane(r.outputs[0][0], 1), bins({{30, 1}}));         // every counted pixel
  EXPECT_EQ(plane(r.outputs[0][1], 0), bins({{7, 1}}));
  EXPECT_EQ(plane(r.outputs[0][1], 1), bins({}));                // nothing counted: 0, not NaN
  EXPECT_EQ(r.outputs[0][0].name, "eins");
  EXPECT_EQ(r.outputs[0][1].name, "zwei");
}

TEST(DirectionHistogramTest, RefusesImagesWithoutTwoPlanes) {
  const Result r = optavel().call("_DirHisto", {in(matrix(zkBYTE, 2, 1, {1, 2}))}, {out(zkDOUBLE)}, {par(10.0)});
  EXPECT_EQ(r.error, error("Es werden zwei Planes erwartet (Betrag, Phase)."));
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace optavel::testing
