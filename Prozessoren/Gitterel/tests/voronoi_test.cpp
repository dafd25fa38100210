// vbVoronoi through the library's export: hand-checked cells, the Voronoi property on a random
// set, the cell arrays' life cycle and every failure path.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Gitterel.h"
#include "SafeArray.h"

namespace {

struct Corner {
  double x, y;
  LONG neighbour;
};
using Cell = std::vector<Corner>;

// The scatter view's points array: elements 1 to n with their coordinates and empty cells.
class Scatter {
 public:
  explicit Scatter(const std::vector<std::pair<double, double>>& points) {
    SafeArray::CreateS(&array_, static_cast<unsigned>(points.size()) + 1, sizeof(WatchPoint));
    for (size_t i = 0; i < points.size(); ++i) {
      WatchPoint& p = at(static_cast<LONG>(i) + 1);
      p.X = points[i].first;
      p.Y = points[i].second;
      SafeArray::CreateS(&p.Cell, 0, sizeof(CellVertex));
    }
  }
  ~Scatter() {
    for (LONG i = 0; i <= count(); ++i) SafeArray::Destroy(at(i).Cell);
    SafeArray::Destroy(array_);
  }
  Scatter(const Scatter&) = delete;
  Scatter& operator=(const Scatter&) = delete;

  LONG count() const { return static_cast<LONG>(array_->rgsabound[0].cElements) - 1; }
  WatchPoint& at(LONG i) { return static_cast<WatchPoint*>(array_->pvData)[i]; }
  LONG run() { return vbVoronoi(&array_); }

  CellVertex* raw(LONG i) { return static_cast<CellVertex*>(at(i).Cell->pvData); }
  LONG cell_ubound(LONG i) { return SafeArray::UBound(&at(i).Cell, 1); }
  Cell cell(LONG i) {
    Cell c;
    for (LONG j = 1; j <= cell_ubound(i); ++j) c.push_back({raw(i)[j].X, raw(i)[j].Y, raw(i)[j].Neighbour});
    return c;
  }
  // Gives point i a cell array of n elements whose every field holds `fill`.
  void preset_cell(LONG i, unsigned n, double fill) {
    SafeArray::ReDim(&at(i).Cell, n);
    for (unsigned j = 0; j < n; ++j) raw(i)[j] = CellVertex{fill, fill, fill, fill, static_cast<LONG>(fill)};
  }

  SAFEARRAY* array_ = nullptr;
};

// Equal as cyclic sequences (the first corner is not fixed), corners within 1e-4.
::testing::AssertionResult SameCell(const Cell& actual, const Cell& expected) {
  auto text = [](const Cell& c) {
    std::string s;
    for (const Corner& k : c)
      s += "(" + std::to_string(k.x) + "," + std::to_string(k.y) + "," + std::to_string(k.neighbour) + ") ";
    return s;
  };
  if (actual.size() == expected.size()) {
    for (size_t shift = 0; shift < actual.size(); ++shift) {
      bool same = true;
      for (size_t j = 0; j < actual.size() && same; ++j) {
        const Corner& a = actual[(j + shift) % actual.size()];
        const Corner& e = expected[j];
        same = std::fabs(a.x - e.x) < 1e-4 && std::fabs(a.y - e.y) < 1e-4 && a.neighbour == e.neighbour;
      }
      if (same) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "got " << text(actual) << "\nwant " << text(expected);
}

struct HandChecked {
  const char* name;
  std::vector<std::pair<double, double>> points;
  std::vector<Cell> cells;
};

// Clockwise with y up. The enclosing rectangle reaches 10 x the larger side of the points'
// bounding box beyond it (10 for a single point).
const std::vector<HandChecked> kHandChecked = {
    {"OnePoint", {{0, 0}}, {{{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}}}},
    {"TwoPoints",
     {{0, 0}, {2, 0}},
     {{{-20, -20, 0}, {-20, 20, 0}, {1, 20, 2}, {1, -20, 0}},
      {{1, 20, 0}, {22, 20, 0}, {22, -20, 0}, {1, -20, 1}}}},
    {"Square",  // the diagonal bisectors pass through the common corner and cut nothing
     {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
     {{{-20, -20, 0}, {-20, 1, 4}, {1, 1, 2}, {1, -20, 0}},
      {{1, 1, 3}, {22, 1, 0}, {22, -20, 0}, {1, -20, 1}},
      {{1, 1, 4}, {1, 22, 0}, {22, 22, 0}, {22, 1, 2}},
      {{-20, 1, 0}, {-20, 22, 0}, {1, 22, 3}, {1, 1, 1}}}},
    {"Triangle",
     {{0, 0}, {4, 0}, {0, 4}},
     {{{-40, -40, 0}, {-40, 2, 3}, {2, 2, 2}, {2, -40, 0}},
      {{2, 2, 3}, {44, 44, 0}, {44, -40, 0}, {2, -40, 1}},
      {{-40, 2, 0}, {-40, 44, 0}, {44, 44, 2}, {2, 2, 1}}}},
    {"HorizontalLine",
     {{0, 0}, {1, 0}, {3, 0}},
     {{{-30, -30, 0}, {-30, 30, 0}, {0.5, 30, 2}, {0.5, -30, 0}},
      {{0.5, -30, 1}, {0.5, 30, 0}, {2, 30, 3}, {2, -30, 0}},
      {{2, -30, 2}, {2, 30, 0}, {33, 30, 0}, {33, -30, 0}}}},
    {"VerticalLine",
     {{0, 0}, {0, 1}, {0, 3}},
     {{{-30, -30, 0}, {-30, 0.5, 2}, {30, 0.5, 0}, {30, -30, 0}},
      {{-30, 0.5, 0}, {-30, 2, 3}, {30, 2, 0}, {30, 0.5, 1}},
      {{-30, 2, 0}, {-30, 33, 0}, {30, 33, 0}, {30, 2, 2}}}},
    {"Duplicates",  // identical cells; the third point's edge names the duplicate met last
     {{0, 0}, {0, 0}, {2, 0}},
     {{{-20, -20, 0}, {-20, 20, 0}, {1, 20, 3}, {1, -20, 0}},
      {{-20, -20, 0}, {-20, 20, 0}, {1, 20, 3}, {1, -20, 0}},
      {{1, 20, 0}, {22, 20, 0}, {22, -20, 0}, {1, -20, 1}}}},
    {"AllAtOnePlace",
     {{5, 5}, {5, 5}, {5, 5}},
     {{{-5, -5, 0}, {-5, 15, 0}, {15, 15, 0}, {15, -5, 0}},
      {{-5, -5, 0}, {-5, 15, 0}, {15, 15, 0}, {15, -5, 0}},
      {{-5, -5, 0}, {-5, 15, 0}, {15, 15, 0}, {15, -5, 0}}}},
};

class HandCheckedCells : public ::testing::TestWithParam<HandChecked> {};

TEST_P(HandCheckedCells, MatchTheHandCheckedPolygons) {
  const HandChecked& c = GetParam();
  Scatter s(c.points);
  ASSERT_EQ(s.run(), -1);
  EXPECT_STREQ(vbVoronoiError(), "");
  for (LONG i = 1; i <= s.count(); ++i)
    EXPECT_TRUE(SameCell(s.cell(i), c.cells[static_cast<size_t>(i - 1)])) << "point " << i;
}

INSTANTIATE_TEST_SUITE_P(Gitterel, HandCheckedCells, ::testing::ValuesIn(kHandChecked),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells keep their shape at every scale: points beyond the single-precision range were
// refused, and those whose enclosing rectangle passed it (from about 1e37 on) got infinite
// corners. The sets whose rectangle reaches a fixed 10 beyond one place do not scale.
TEST(Voronoi, HandCheckedCellsHoldAtEveryScale) {
  for (const HandChecked& c : kHandChecked) {
    if (std::string(c.name) == "OnePoint" || std::string(c.name) == "AllAtOnePlace") continue;
    for (double scale : {1e30, 1e37, 1e38, 1e200, 1e300}) {
      SCOPED_TRACE(std::string(c.name) + " x " + std::to_string(scale));
      std::vector<std::pair<double, double>> points;
      for (const auto& [x, y] : c.points) points.emplace_back(x * scale, y * scale);
      Scatter s(points);
      ASSERT_EQ(s.run(), -1);
      for (LONG i = 1; i <= s.count(); ++i) {
        Cell cell = s.cell(i);
        for (Corner& k : cell) {
          ASSERT_TRUE(std::isfinite(k.x) && std::isfinite(k.y)) << "point " << i;
          k.x /= scale;
          k.y /= scale;
        }
        EXPECT_TRUE(SameCell(cell, c.cells[static_cast<size_t>(i - 1)])) << "point " << i;
      }
    }
  }
}

// Points at the ends of the double range, whose rectangle 10 times their span beyond them would
// pass it: the cells end at the largest double.
TEST(Voronoi, CellsAtTheEndsOfTheDoubleRangeEndThere) {
  Scatter s({{-1.7e308, 0}, {1.7e308, 0}});
  ASSERT_EQ(s.run(), -1);
  const double b = DBL_MAX / 1e308;
  auto scaled = [](Cell c) {
    for (Corner& k : c) k.x /= 1e308, k.y /= 1e308;
    return c;
  };
  EXPECT_TRUE(SameCell(scaled(s.cell(1)), {{-b, -b, 0}, {-b, b, 0}, {0, b, 2}, {0, -b, 0}}));
  EXPECT_TRUE(SameCell(scaled(s.cell(2)), {{0, b, 0}, {b, b, 0}, {b, -b, 0}, {0, -b, 1}}));
  // The neighbour's coordinates in single precision, as everywhere.
  for (LONG j = 1; j <= s.cell_ubound(1); ++j) {
    if (s.raw(1)[j].Neighbour == 2) {
      EXPECT_NEAR(s.raw(1)[j].NeighbourX / 1.7e308, 1.0, 1e-7);
    }
  }
}

// A point whose coordinate is no number or infinite has no place: it gets a cell without corners
// and the others are cut as if it were not there, where the whole set was refused.
TEST(Voronoi, PointsWithoutAPlaceGetNoCellAndCutNone) {
  Scatter s({{0, 0}, {std::nan(""), 1}, {2, 0}, {INFINITY, 0}, {0, -INFINITY}});
  s.preset_cell(2, 3, 9.0);
  ASSERT_EQ(s.run(), -1);
  EXPECT_STREQ(vbVoronoiError(), "");
  EXPECT_TRUE(SameCell(s.cell(1), {{-20, -20, 0}, {-20, 20, 0}, {1, 20, 3}, {1, -20, 0}}));
  EXPECT_TRUE(SameCell(s.cell(3), {{1, 20, 0}, {22, 20, 0}, {22, -20, 0}, {1, -20, 1}}));
  for (LONG i : {2, 4, 5}) EXPECT_EQ(s.cell_ubound(i), 0) << "point " << i;
}

TEST(Voronoi, NeighbourFieldsCarryTheOtherPointsCoordinates) {
  Scatter s({{0, 0}, {2, 0}});
  ASSERT_EQ(s.run(), -1);
  for (LONG j = 1; j <= s.cell_ubound(1); ++j) {
    const CellVertex& v = s.raw(1)[j];
    if (v.Neighbour == 2) {
      EXPECT_EQ(v.NeighbourX, 2.0);
      EXPECT_EQ(v.NeighbourY, 0.0);
    } else {
      EXPECT_EQ(v.NeighbourX, 0.0);
      EXPECT_EQ(v.NeighbourY, 0.0);
    }
  }
}

TEST(Voronoi, TwinsWithinTheToleranceNeverCutOrNameEachOther) {
  // The larger side is 2, so the enclosing rectangle's is 42 and the twin tolerance 4.2e-7.
  Scatter s({{0, 0}, {1e-7, 1e-7}, {2, 0}});
  ASSERT_EQ(s.run(), -1);
  for (LONG i = 1; i <= 2; ++i) {
    for (const Corner& k : s.cell(i)) EXPECT_NE(k.neighbour, 3 - i) << "point " << i;
    EXPECT_EQ(s.cell(i).size(), 4u);
  }
}

// Every cell of a random set is a convex clockwise polygon inside the enclosing rectangle that
// contains its point; every corner is at least as close to its point as to any other, and every
// edge with a neighbour lies on their bisector, the neighbour naming the point back.
TEST(Voronoi, RandomCellsAreTheVoronoiCells) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0.0, 100.0);
  std::vector<std::pair<double, double>> pts(300);
  for (auto& p : pts) p = {coord(rng), coord(rng)};
  Scatter s(pts);
  ASSERT_EQ(s.run(), -1);

  double lo_x = 1e9, lo_y = 1e9, hi_x = -1e9, hi_y = -1e9;
  for (const auto& p : pts) {
    lo_x = std::min(lo_x, p.first);
    hi_x = std::max(hi_x, p.first);
    lo_y = std::min(lo_y, p.second);
    hi_y = std::max(hi_y, p.second);
  }
  const double m = 10 * std::max(hi_x - lo_x, hi_y - lo_y), eps = 1e-3;
  auto dist = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); };
  for (LONG i = 1; i <= s.count(); ++i) {
    const Cell c = s.cell(i);
    const auto [px, py] = pts[static_cast<size_t>(i - 1)];
    ASSERT_GE(c.size(), 3u);
    for (size_t j = 0; j < c.size(); ++j) {
      const Corner& a = c[j];
      const Corner& b = c[(j + 1) % c.size()];
      const Corner& d = c[(j + 2) % c.size()];
      EXPECT_LE((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), eps) << "convex, point " << i;
      EXPECT_LE((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x), eps) << "contains, point " << i;
      EXPECT_TRUE(a.x >= lo_x - m - eps && a.x <= hi_x + m + eps && a.y >= lo_y - m - eps &&
                  a.y <= hi_y + m + eps);
      for (size_t k = 0; k < pts.size(); ++k)
        EXPECT_LE(dist(a.x, a.y, px, py), dist(a.x, a.y, pts[k].first, pts[k].second) + eps);
      if (a.neighbour == 0) {
        const bool on_rect = (std::fabs(a.x - b.x) < eps && std::fabs(std::fabs(a.x - (lo_x + hi_x) / 2) - (hi_x - lo_x) / 2 - m) < eps) ||
                             (std::fabs(a.y - b.y) < eps && std::fabs(std::fabs(a.y - (lo_y + hi_y) / 2) - (hi_y - lo_y) / 2 - m) < eps);
        EXPECT_TRUE(on_rect) << "point " << i << " corner " << j;
        continue;
      }
      const auto [qx, qy] = pts[static_cast<size_t>(a.neighbour - 1)];
      EXPECT_NEAR(dist(a.x, a.y, px, py), dist(a.x, a.y, qx, qy), eps);
      EXPECT_NEAR(dist(b.x, b.y, px, py), dist(b.x, b.y, qx, qy), eps);
      bool named_back = false;
      for (const Corner& k : s.cell(a.neighbour)) named_back = named_back || k.neighbour == i;
      EXPECT_TRUE(named_back) << i << " and " << a.neighbour;
    }
  }
}

TEST(Voronoi, CellArraysShrinkAndGrowAndElementZeroIsNeverTouched) {
  Scatter s({{0, 0}, {2, 0}, {1, 2}});
  s.preset_cell(1, 9, 77.0);  // more corners than the new cell
  s.preset_cell(2, 2, 77.0);  // fewer
  ASSERT_EQ(s.run(), -1);
  for (LONG i = 1; i <= 2; ++i) {
    EXPECT_EQ(s.cell_ubound(i), static_cast<LONG>(s.cell(i).size()));
    EXPECT_EQ(SafeArray::LBound(&s.at(i).Cell, 1), 0);
    EXPECT_EQ(s.raw(i)[0].X, 77.0);
    EXPECT_EQ(s.raw(i)[0].Neighbour, 77);
    for (const Corner& k : s.cell(i)) EXPECT_NE(k.neighbour, 77) << "stale neighbour kept";
  }
  EXPECT_EQ(s.cell(1).size(), 4u);
}

TEST(Voronoi, UpperBoundZeroWritesNothing) {
  Scatter s({});
  s.at(0).X = 1.0;
  SafeArray::CreateS(&s.at(0).Cell, 1, sizeof(CellVertex));
  s.raw(0)[0].Neighbour = 5;
  EXPECT_EQ(s.run(), -1);
  EXPECT_EQ(s.cell_ubound(0), 0);
  EXPECT_EQ(s.raw(0)[0].Neighbour, 5);
}

TEST(Voronoi, MissingCellArrayStopsAtThatPoint) {
  Scatter s({{0, 0}, {2, 0}, {1, 2}});
  SafeArray::Destroy(s.at(2).Cell);
  s.at(2).Cell = nullptr;
  s.preset_cell(3, 2, 5.0);
  EXPECT_EQ(s.run(), 0);
  EXPECT_STREQ(vbVoronoiError(), "SaCreate auf struct nicht möglich");
  EXPECT_EQ(s.cell(1).size(), 4u);
  EXPECT_EQ(s.cell_ubound(3), 1);
  EXPECT_EQ(s.raw(3)[1].X, 5.0);

  // The next good call clears the failure.
  SafeArray::CreateS(&s.at(2).Cell, 0, sizeof(CellVertex));
  EXPECT_EQ(s.run(), -1);
  EXPECT_STREQ(vbVoronoiError(), "");
}

// Failures of the array services and bad input are caught and returned as 0 with their text
// instead of escaping the entry point.
TEST(Voronoi, FailuresAreReturnedWithTheirText) {
  const std::string check = "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!";
  {
    EXPECT_EQ(vbVoronoi(nullptr), 0);
    EXPECT_EQ(vbVoronoiError(), check);
    SAFEARRAY* none = nullptr;
    EXPECT_EQ(vbVoronoi(&none), 0);
    EXPECT_EQ(vbVoronoiError(), check);
  }
  {
    SAFEARRAY* doubles = nullptr;  // not an array of scatter points
    SafeArray::Create(&doubles, 3, zkDOUBLE);
    EXPECT_EQ(vbVoronoi(&doubles), 0);
    EXPECT_EQ(vbVoronoiError(), check);
    SafeArray::Destroy(doubles);
  }
  {
    Scatter s({{0, 0}, {1, 1}});
    SafeArray::Destroy(s.at(2).Cell);
    SafeArray::Create(&s.at(2).Cell, 4, zkDOUBLE);  // a cell array of the wrong records
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(vbVoronoiError(), check);
  }
  {
    Scatter s({{0, 0}, {2, 0}});
    ASSERT_EQ(SafeArrayLock(s.at(2).Cell), S_OK);  // the host holds it locked
    EXPECT_EQ(s.run(), 0);
    EXPECT_STREQ(vbVoronoiError(), "Prozessor-Fehler: Allokation fehlgeschlagen!");
    EXPECT_EQ(s.cell(1).size(), 4u);
  }
}

// Running out of memory returns an error instead of ending the process. Runs in a child process
// whose address space is capped just above what it already uses.
TEST(Voronoi, OutOfMemoryIsReturnedNotFatal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves far more address space than the cap allows";
#endif
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::pair<double, double>> pts(100000);
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = {double(i % 317), double(i / 317)};
    Scatter s(pts);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit cap{used + (4u << 20), used + (4u << 20)};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(3);
    const LONG r = s.run();
    _exit(r == 0 && std::strcmp(vbVoronoiError(), "Not enough memory") == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the process was ended";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
