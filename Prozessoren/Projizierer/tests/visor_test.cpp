// The VISOR mapping: pass-through of short vectors, the fixed small sets, pivot choice and
// placement, distances kept in the pivots' plane, coinciding pivots, and "Visor" through the
// kernel.
#include "visor.hpp"

#include <algorithm>
#include <cmath>

#include "projizierer_testing.h"

namespace projizierer::testing {
namespace {

using Points = std::vector<std::vector<double>>;

std::vector<double> place(const Points& x) {
  std::vector<const double*> ptrs;
  for (const auto& v : x) ptrs.push_back(v.data());
  std::vector<double> xy(2 * x.size(), -99);
  EXPECT_TRUE(visorPlace(ptrs.data(), static_cast<int32_t>(x.size()), x.empty() ? 0 : static_cast<int32_t>(x[0].size()),
                         xy.data()));
  return xy;
}

double distance(const std::vector<double>& v, const std::vector<double>& w) {
  double s = 0;
  for (size_t k = 0; k < v.size(); ++k) s += (v[k] - w[k]) * (v[k] - w[k]);
  return std::sqrt(s);
}

// Every pairwise distance of the placed points equals that of the vectors.
void expectDistancesKept(const Points& x, const std::vector<double>& xy) {
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = i + 1; j < x.size(); ++j)
      EXPECT_NEAR(distance({xy[2 * i], xy[2 * i + 1]}, {xy[2 * j], xy[2 * j + 1]}), distance(x[i], x[j]), 1e-9)
          << i << "-" << j;
}

TEST(VisorPlaceTest, ShortVectorsAndSmallSets) {
  EXPECT_EQ(place({{3, -4}, {7.5, 1}}), (std::vector<double>{3, -4, 7.5, 1}));
  EXPECT_EQ(place({{3}, {7.5}}), (std::vector<double>{3, 0, 7.5, 0}));
  EXPECT_EQ(place({{1, 2, 3}}), (std::vector<double>{0, 0}));
  // Two objects keep their distance: |(8, 7, 6)| = sqrt(149).
  EXPECT_EQ(place({{1, 2, 3}, {9, 9, 9}}), (std::vector<double>{0, 0, 0, std::sqrt(149.0)}));
  EXPECT_EQ(place({{1, 2, 3}, {1, 2, 3}}), (std::vector<double>{0, 0, 0, 0}));
  const std::vector<double> a = {1, 2, 3}, b = {NAN, 2, 3};
  const double* pair[] = {a.data(), b.data()};
  double xy[4];
  EXPECT_FALSE(visorPlace(pair, 2, 3, xy));
}

TEST(VisorPlaceTest, ThreeObjectsAreThePivotsAndKeepTheirDistances) {
  const Points x = {{0, 0, 0}, {6, 0, 0}, {1, 2, 2}};
  const std::vector<double> xy = place(x);
  // Pivot 1 is the object farthest from the centroid (7/3, 2/3, 2/3): object 1, at the origin;
  // pivot 2 the one farthest from it, object 0, on the first axis; pivot 3 above that axis.
  EXPECT_EQ(xy[2], 0);
  EXPECT_EQ(xy[3], 0);
  EXPECT_DOUBLE_EQ(xy[0], 6);
  EXPECT_EQ(xy[1], 0);
  EXPECT_GT(xy[5], 0);
  expectDistancesKept(x, xy);
}

TEST(VisorPlaceTest, ObjectsInThePivotsPlaneKeepAllTheirDistances) {
  Points x;
  for (int i = 0; i < 12; ++i) x.push_back({std::cos(i * 0.7) * (3 + i % 4), std::sin(i * 1.3) * (2 + i % 3), 0, 0});
  const std::vector<double> xy = place(x);
  expectDistancesKept(x, xy);
  for (size_t i = 0; i < x.size(); ++i) {
    // a rotated plane of four dimensions gives the same picture
    const double a = x[i][0], b = x[i][1];
    x[i] = {0.6 * a, b, 0.8 * a, 5};
  }
  expectDistancesKept(x, place(x));
}

TEST(VisorPlaceTest, TiesGoToTheHigherObjectNumber) {
  // Objects 0 and 1 are equally far from the centroid: object 1 becomes pivot 1 at the origin.
  const std::vector<double> xy = place({{-1, 0, 0}, {1, 0, 0}, {0, 0.5, 0}});
  EXPECT_EQ(xy[2], 0);
  EXPECT_EQ(xy[3], 0);
  EXPECT_DOUBLE_EQ(xy[0], 2);
}

// Pivot 3 lands on pivot 2 (objects 0 and 2 are the same vector): the other objects are placed
// from pivots 1 and 2 alone, without dividing by the zero distance.
TEST(VisorPlaceTest, CoincidingPivotsDoNotDivideByZero) {
  const Points line = {{0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  std::vector<double> xy = place(line);
  EXPECT_EQ(xy, (std::vector<double>{4, 0, 0, 0, 4, 0, 3, 0, 1, 0}));
  expectDistancesKept(line, xy);

  const Points duplicates = {{0, 0, 0}, {5, 1, 0}, {0, 0, 0}, {1, 2, 0}, {2, 1, 3}, {5, 1, 0}};
  xy = place(duplicates);
  for (double v : xy) EXPECT_TRUE(std::isfinite(v));
  const Points same = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
  EXPECT_EQ(place(same), std::vector<double>(8, 0.0));
}

// Objects at the ends of the double range, 3.4e308 apart: pivot 2 at that distance from pivot 1
// at the origin lay beyond the range and came out infinite. The points are moved so that the
// middle of their extent lies at the origin: every coordinate finite, every distance kept.
TEST(VisorPlaceTest, ObjectsAtTheEndsOfTheDoubleRangeKeepTheirDistances) {
  const Points far = {{1.7e308, 0, 0}, {-1.7e308, 0, 0}, {0, 1e308, 0}, {0, -1e308, 0}, {0.5e308, 0.5e308, 0}};
  const std::vector<double> xy = place(far);
  for (double v : xy) EXPECT_TRUE(std::isfinite(v)) << v;
  auto wide = [](double a, double b, double c, double d) {
    const long double dx = static_cast<long double>(a) - c, dy = static_cast<long double>(b) - d;
    return std::sqrt(dx * dx + dy * dy);
  };
  for (size_t i = 0; i < far.size(); ++i)
    for (size_t j = i + 1; j < far.size(); ++j) {
      const long double planar = wide(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
      const long double apart = wide(far[i][0], far[i][1], far[j][0], far[j][1]);
      EXPECT_NEAR(static_cast<double>(planar / apart), 1.0, 1e-12) << i << "-" << j;
    }
  // Where the places fit, they are the pivots' places: pivot 1 at the origin.
  const std::vector<double> fits = place({{1e308, 0, 0}, {0, 0, 0}, {0, 1e308, 0}, {0.5e308, 0.5e308, 0}});
  EXPECT_EQ(std::count(fits.begin(), fits.end(), 0.0), 3) << "pivot 1 at (0, 0) and pivot 2 on the first axis";
}

TEST(VisorPlaceTest, AnElementThatIsNoNumberLeavesNoPivot) {
  const std::vector<double> a = {0, 1, 2}, b = {NAN, 1, 2}, c = {3, 1, 0};
  const double* ptrs[] = {a.data(), b.data(), c.data()};
  double xy[6];
  EXPECT_FALSE(visorPlace(ptrs, 3, 3, xy));
}

// --- through the kernel ----------------------------------------------------------------------

TEST(VisorMapTest, WritesTwoCoordinatesPerObjectWithTheInputNames) {
  InputPin pin = objects(zkDOUBLE, {{2.9, -2.9}, {256.5, 300.7}});
  pin.matrices[0].name = "a";
  pin.matrices[1].name = "b";
  auto r = projizierer().call("_VISORMap", {pin}, {out(zkLONG)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, -2}));
  EXPECT_EQ(r.outputs[0][1].name, "b");
  EXPECT_EQ(r.outputs[0][1].planes, 2);
  r = projizierer().call("_VISORMap", {pin}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{0, 44}));

  const Points x = {{0, 0, 0}, {6, 0, 0}, {1, 2, 2}, {4, 4, 1}};
  r = projizierer().call("_VISORMap", {objects(zkFLOAT, x)}, {out(zkDOUBLE)});
  const std::vector<double> xy = place(x);
  for (size_t i = 0; i < x.size(); ++i)
    EXPECT_EQ(r.outputs[0][i].values, (std::vector<double>{xy[2 * i], xy[2 * i + 1]}));

  r = projizierer().call("_VISORMap", {objects(zkLONG, {{1, 2, 3}, {9, 9, 9}})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.outputs[0].at(1).values, (std::vector<double>{0, std::sqrt(149.0)}));

  r = projizierer().call("_VISORMap", {in(zkBYTE, {})}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(VisorMapTest, Refusals) {
  const Points x = {{0, 1, 2}, {3, 4, 5}, {6, 7, 9}};
  auto r = projizierer().call("_VISORMap", {objects(zkSHORT, x)}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = projizierer().call("_VISORMap", {objects(zkDOUBLE, x)}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = projizierer().call("_VISORMap", {objects(zkFLOAT, {{0, 1, 2}, {3, NAN, 5}, {6, 7, 9}})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error,
            error("Das 2. Objekt am 1. Input-Pin enthält den Wert nan, der keine endliche Zahl ist: Die Objekte lassen "
                  "sich nicht abbilden."));
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace projizierer::testing
