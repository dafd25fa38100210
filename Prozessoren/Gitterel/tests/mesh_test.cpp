// The mesh behind vbVoronoi: the spatial index gives exactly the cells, twin lists and statistics
// of the plain sorted-index walk; statistics, sort axis and twin lines by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mesh.hpp"

namespace {

using gitterel::InputPoint;
using gitterel::Mesh;
using gitterel::SearchKind;

std::string captured(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  return text;
}

struct PointSet {
  const char* name;
  std::function<std::vector<InputPoint>(std::mt19937&)> make;
};

// Sets that stress the search: equal sort keys, duplicates at many places, strips, ties in
// distance (grids, circles), twins that are not exactly equal.
const std::vector<PointSet> kSets = {
    {"Uniform",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(-50, 50);
       std::vector<InputPoint> p(1500);
       for (auto& q : p) q = {u(r), u(r)};
       return p;
     }},
    {"ThinBand",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 100), v(0, 0.05);
       std::vector<InputPoint> p(400);
       for (auto& q : p) q = {u(r), v(r)};
       return p;
     }},
    {"SlantedLine",  // every bisector parallel: the hardest case for ending a cell early
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 10);
       std::vector<InputPoint> p(200);
       for (auto& q : p) {
         const double t = u(r);
         q = {t * 0.8, t * 0.6};
       }
       return p;
     }},
    {"LineWithRepeats",
     [](std::mt19937& r) {
       std::uniform_int_distribution<int> u(0, 60);
       std::vector<InputPoint> p(150);
       for (auto& q : p) q = {u(r) * 0.5, 3.0};
       return p;
     }},
    {"GridWithRepeats",
     [](std::mt19937& r) {
       std::uniform_int_distribution<int> u(0, 5);
       std::vector<InputPoint> p(300);
       for (auto& q : p) q = {double(u(r)), double(u(r))};
       return p;
     }},
    {"TwoColumns",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> v(0, 0.5);
       std::bernoulli_distribution side;
       std::vector<InputPoint> p(300);
       for (auto& q : p) q = {side(r) ? 1.0 : 0.0, v(r)};
       return p;
     }},
    {"CircleAroundRepeatedCentre",
     [](std::mt19937&) {
       std::vector<InputPoint> p;
       for (int k = 0; k < 12; ++k) p.push_back({std::cos(k * M_PI / 6), std::sin(k * M_PI / 6)});
       for (int k = 0; k < 7; ++k) p.push_back({0, 0});
       return p;
     }},
    {"NearTwinClusters",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 10), jitter(0, 1e-7);
       std::vector<InputPoint> p;
       for (int c = 0; c < 40; ++c) {
         const double x = u(r), y = u(r);
         for (int k = 0; k < 4; ++k) p.push_back({x + (k % 2) * jitter(r), y + (k / 2) * jitter(r)});
       }
       return p;
     }},
    {"OnePlace", [](std::mt19937&) { return std::vector<InputPoint>(25, InputPoint{3, -2}); }},
};

class SearchKinds : public ::testing::TestWithParam<PointSet> {};

TEST_P(SearchKinds, IndexGivesExactlyTheResultsOfTheScan) {
  std::mt19937 rng(11);
  const std::vector<InputPoint> points = GetParam().make(rng);
  Mesh index(SearchKind::Index, nullptr), scan(SearchKind::Scan, nullptr);
  ASSERT_TRUE(index.load_points(points));
  ASSERT_TRUE(scan.load_points(points));
  index.build_polygons();
  scan.build_polygons();

  EXPECT_EQ(index.min_dist(), scan.min_dist());
  EXPECT_EQ(index.max_dist(), scan.max_dist());
  EXPECT_EQ(index.mean_dist(), scan.mean_dist());
  EXPECT_EQ(index.deviaton(), scan.deviaton());
  EXPECT_EQ(index.has_twins(), scan.has_twins());
  for (int i = 0; i < index.vecnum(); ++i) {
    const auto& a = index.nodes()[static_cast<size_t>(i)];
    const auto& b = scan.nodes()[static_cast<size_t>(i)];
    ASSERT_EQ(a.twins < 0, b.twins < 0) << "node " << i;
    if (a.twins >= 0) {
      EXPECT_EQ(index.twin_list(a.twins), scan.twin_list(b.twins)) << "node " << i;
    }

    const auto& pa = index.polygons()[static_cast<size_t>(i)];
    const auto& pb = scan.polygons()[static_cast<size_t>(i)];
    EXPECT_EQ(pa.center, i);
    ASSERT_EQ(pa.n_pts(), pb.n_pts()) << "node " << i;
    for (int j = 0; j < pa.n_pts(); ++j) {
      const auto& va = pa.vertices[static_cast<size_t>(j)];
      const auto& vb = pb.vertices[static_cast<size_t>(j)];
      EXPECT_TRUE(va.x == vb.x && va.y == vb.y && va.neighbor == vb.neighbor)
          << "node " << i << " corner " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gitterel, SearchKinds, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

struct Stats {
  const char* name;
  std::vector<InputPoint> points;
  float min, max, mean;
};

TEST(Mesh, StatisticsCountEachNearestPairOnce) {
  const std::vector<Stats> cases = {
      {"one point", {{4, 4}}, 0, 0, 0},
      {"two points", {{0, 0}, {3, 4}}, 5, 5, 5},
      // 0 counts 1 and marks its neighbour 1; 3 counts 2.
      {"row 0 1 3", {{0, 0}, {1, 0}, {3, 0}}, 1, 2, 1.5f},
  };
  for (SearchKind kind : {SearchKind::Index, SearchKind::Scan}) {
    for (const Stats& c : cases) {
      Mesh m(kind, nullptr);
      ASSERT_TRUE(m.load_points(c.points));
      EXPECT_TRUE(m.flags() & Mesh::kStatistics) << c.name;
      EXPECT_EQ(m.min_dist(), c.min) << c.name;
      EXPECT_EQ(m.max_dist(), c.max) << c.name;
      EXPECT_EQ(m.mean_dist(), c.mean) << c.name;
      EXPECT_EQ(m.deviaton(), c.name == std::string("row 0 1 3") ? std::sqrt(0.5f) : 0.0f) << c.name;
    }
  }
}

TEST(Mesh, SortsOnTheAxisOfTheLargerSpread) {
  Mesh tall(SearchKind::Index, nullptr), even(SearchKind::Index, nullptr);
  ASSERT_TRUE(tall.load_points(std::vector<InputPoint>{{0, 0}, {1, 3}}));
  ASSERT_TRUE(even.load_points(std::vector<InputPoint>{{0, 0}, {2, 2}}));
  EXPECT_EQ(tall.sort_axis(), 1);
  EXPECT_EQ(even.sort_axis(), 0);
  EXPECT_EQ(tall.xy_window().width, 1.0);
  EXPECT_EQ(tall.xy_window().height, 3.0);
}

TEST(Mesh, TwinListsAndTheirLines) {
  for (SearchKind kind : {SearchKind::Index, SearchKind::Scan}) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Mesh m(kind, out);
    // Nodes 0 and 2 coincide; node 3 is within the twin tolerance of them but not equal.
    ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {5, 5}, {0, 0}, {0, 1e-8}}));
    m.build_polygons();
    EXPECT_TRUE(m.has_twins());
    const auto& n = m.nodes();
    EXPECT_EQ(n[0].twins, n[2].twins);
    EXPECT_EQ(m.twin_list(n[0].twins), (std::vector<int>{0, 2, 3}));
    // 0 and 2 are equally far from 3: the first met walking down the sorted index wins, and
    // equal keys are ordered by y, then by node, so 2 sits just below 3.
    EXPECT_EQ(m.twin_list(n[3].twins), (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(n[1].twins, -1);
    EXPECT_EQ(captured(out),
              "Twins of node 0: 0 2 3 NUL\n"
              "Twins of node 3: 3 2 0 NUL\n"
              "Creating polygons\n");
    std::fclose(out);
  }
}

TEST(Mesh, RefusesCoordinatesOutsideSinglePrecision) {
  Mesh m(SearchKind::Index, nullptr);
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {1, 1}}));
  EXPECT_FALSE(m.load_points(std::vector<InputPoint>{{0, 0}, {1e39, 1}}));
  EXPECT_EQ(m.vecnum(), 2) << "a refused load changes nothing";
}

}  // namespace
