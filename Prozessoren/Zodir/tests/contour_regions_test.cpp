// "Kontur Erkennung", smoothing of the range labels and region labelling: hand-checked cases,
// and both steps against a plain reference that follows the rules step by step.
#include "contour_regions.hpp"

#include <algorithm>
#include <random>

#include "contour_testing.h"

namespace zodir::testing {
namespace {

using Rows = std::vector<std::vector<int32_t>>;

// The reference smoothing: per range, a full scan for its core pixels into a work image; the
// opening then writes each core pixel's window back, range by range.
Rows referenceSmooth(Rows L, int32_t h, ContourSmoothing kind) {
  const int32_t Y = static_cast<int32_t>(L.size()), X = static_cast<int32_t>(L[0].size());
  int32_t n = 0;
  for (const auto& r : L) n = std::max(n, *std::max_element(r.begin(), r.end()));
  Rows W(Y, std::vector<int32_t>(X, 0));
  for (int32_t F = 1; F <= n; ++F)
    for (int32_t r = 0; r < Y; ++r)
      for (int32_t c = 0; c < X; ++c) {
        if (L[r][c] != F) continue;
        bool core = true;
        for (int32_t i = std::max(0, r - h); i <= std::min(Y - 1, r + h); ++i)
          for (int32_t j = std::max(0, c - h); j <= std::min(X - 1, c + h); ++j) core = core && L[i][j] == F;
        if (core) W[r][c] = F;
      }
  if (kind == ContourSmoothing::Erosion) return W;
  Rows out(Y, std::vector<int32_t>(X, 0));
  for (int32_t F = 1; F <= n; ++F)
    for (int32_t r = 0; r < Y; ++r)
      for (int32_t c = 0; c < X; ++c)
        if (W[r][c] == F)
          for (int32_t i = std::max(0, r - h); i <= std::min(Y - 1, r + h); ++i)
            for (int32_t j = std::max(0, c - h); j <= std::min(X - 1, c + h); ++j) out[i][j] = F;
  return out;
}

// The reference labelling: provisional labels from the upper and left neighbours, a merge
// rewriting the left label in all rows so far, then numbers in raster order of first meeting.
Rows referenceLabels(const Rows& R) {
  const int32_t Y = static_cast<int32_t>(R.size()), X = static_cast<int32_t>(R[0].size());
  Rows W(Y, std::vector<int32_t>(X, 0));
  int32_t n = 0;
  for (int32_t y = 0; y < Y; ++y)
    for (int32_t x = 0; x < X; ++x) {
      const int32_t r = R[y][x];
      if (r <= 0) continue;
      const bool up = y > 0 && R[y - 1][x] == r, left = x > 0 && R[y][x - 1] == r;
      if (!up && !left)
        W[y][x] = ++n;
      else
        W[y][x] = left ? W[y][x - 1] : W[y - 1][x];
      if (up && left && W[y][x - 1] != W[y - 1][x]) {
        const int32_t a = W[y][x - 1], b = W[y - 1][x];
        for (int32_t i = 0; i <= y; ++i)
          for (auto& v : W[i])
            if (v == a) v = b;
      }
    }
  std::vector<int32_t> number(n + 1, 0);
  int32_t next = 0;
  for (auto& row : W)
    for (auto& v : row)
      if (v != 0) v = number[v] != 0 ? number[v] : (number[v] = ++next);
  return W;
}

Rows smoothed(const Rows& rows, int32_t h, ContourSmoothing kind) {
  LabelPlane L = plane(rows);
  LabelPlane scratch(L.width(), L.height());
  smoothRanges(L, h, kind, scratch);
  return rowsOf(L);
}

Rows labelled(const Rows& rows, int32_t* count = nullptr) {
  const LabelPlane ranges = plane(rows);
  LabelPlane regions(ranges.width(), ranges.height());
  const int32_t n = labelRegions(ranges, regions);
  if (count != nullptr) *count = n;
  return rowsOf(regions);
}

Rows randomRanges(std::mt19937& rng, int32_t x, int32_t y, int32_t ranges) {
  std::uniform_int_distribution<int32_t> pick(0, ranges);
  Rows rows(y, std::vector<int32_t>(x));
  for (auto& r : rows)
    for (auto& v : r) v = pick(rng);
  // Blocks, so that regions and cores of several pixels occur.
  for (int k = 0; k < 3; ++k) {
    const int32_t x0 = pick(rng) % x, y0 = pick(rng) % y, v = pick(rng);
    for (int32_t i = y0; i < std::min(y, y0 + 4); ++i)
      for (int32_t j = x0; j < std::min(x, x0 + 5); ++j) rows[i][j] = v;
  }
  return rows;
}

TEST(ContourSmoothingTest, HandCheckedOpeningsAndErosions) {
  const auto O = ContourSmoothing::Opening, E = ContourSmoothing::Erosion;
  const Rows uniform(3, std::vector<int32_t>(4, 2));
  EXPECT_EQ(smoothed(uniform, 1, O), uniform);
  EXPECT_EQ(smoothed(uniform, 1, E), uniform);
  EXPECT_EQ(smoothed(uniform, 5, E), uniform);  // the window is cut at the edges

  const Rows halves(4, {1, 1, 2, 2});
  EXPECT_EQ(smoothed(halves, 1, O), halves);
  EXPECT_EQ(smoothed(halves, 1, E), Rows(4, {1, 0, 0, 2}));
  EXPECT_EQ(smoothed(halves, 0, E), halves);
  EXPECT_EQ(smoothed(halves, -3, O), halves);

  // A line one pixel wide vanishes to 0, not to the range around it.
  const Rows line = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
  EXPECT_EQ(smoothed(line, 1, O),
            (Rows{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}));

  // A 3 x 3 block survives an opening whole, a 2 x 2 block does not.
  Rows blocks(8, std::vector<int32_t>(12, 1));
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) blocks[i][j] = 3;
  for (int32_t i = 5; i <= 6; ++i)
    for (int32_t j = 8; j <= 9; ++j) blocks[i][j] = 3;
  const Rows opened = smoothed(blocks, 1, O);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(opened[i][j], 3);
  for (int32_t i = 5; i <= 6; ++i)
    for (int32_t j = 8; j <= 9; ++j) EXPECT_EQ(opened[i][j], 0);

  // Erosion alone: a 5 x 5 block keeps its inner 3 x 3, and the range around it loses the ring
  // that touches the block, corners included.
  Rows square(7, std::vector<int32_t>(7, 1));
  for (int32_t i = 1; i <= 5; ++i)
    for (int32_t j = 1; j <= 5; ++j) square[i][j] = 2;
  EXPECT_EQ(smoothed(square, 1, E), (Rows{{0, 0, 0, 0, 0, 0, 0},
                                          {0, 0, 0, 0, 0, 0, 0},
                                          {0, 0, 2, 2, 2, 0, 0},
                                          {0, 0, 2, 2, 2, 0, 0},
                                          {0, 0, 2, 2, 2, 0, 0},
                                          {0, 0, 0, 0, 0, 0, 0},
                                          {0, 0, 0, 0, 0, 0, 0}}));
}

TEST(ContourSmoothingTest, AgreesWithTheReferenceOnRandomRanges) {
  std::mt19937 rng(37);
  for (int k = 0; k < 300; ++k) {
    const int32_t x = 1 + k % 13, y = 1 + (k / 13) % 11, h = 1 + k % 3;
    const Rows rows = randomRanges(rng, x, y, 1 + k % 3);
    for (ContourSmoothing kind : {ContourSmoothing::Opening, ContourSmoothing::Erosion})
      ASSERT_EQ(smoothed(rows, h, kind), referenceSmooth(rows, h, kind)) << x << "x" << y << " h " << h;
  }
}

TEST(ContourLabellingTest, HandCheckedRegions) {
  int32_t n = 0;
  // Two groups of range 2 that are not 4-connected stay apart.
  EXPECT_EQ(labelled({{1, 2, 1}, {1, 1, 1}, {0, 2, 2}}, &n), (Rows{{1, 2, 1}, {1, 1, 1}, {0, 3, 3}}));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(labelled({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}}, &n),
            (Rows{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
  EXPECT_EQ(n, 12);
  // A U whose arms meet in the bottom row: one region, numbered by its top-left pixel.
  EXPECT_EQ(labelled({{0, 0, 0, 2, 0, 0}, {5, 0, 5, 2, 5, 0}, {5, 0, 5, 2, 5, 0}, {5, 5, 5, 2, 5, 5}}, &n),
            (Rows{{0, 0, 0, 1, 0, 0}, {2, 0, 2, 1, 3, 0}, {2, 0, 2, 1, 3, 0}, {2, 2, 2, 1, 3, 3}}));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(labelled({{3, 0, 3}, {3, 3, 3}}, &n), (Rows{{1, 0, 1}, {1, 1, 1}}));
  EXPECT_EQ(labelled({{4, 4, 0, 4, 1, 1}}, &n), (Rows{{1, 1, 0, 2, 3, 3}}));
  EXPECT_EQ(labelled({{4}, {4}, {0}, {4}}, &n), (Rows{{1}, {1}, {0}, {2}}));
  EXPECT_EQ(labelled({{0, 0}, {0, 0}}, &n), (Rows{{0, 0}, {0, 0}}));
  EXPECT_EQ(n, 0);
  // A ring around other ranges: one region for the ring, the inner pixels apart.
  EXPECT_EQ(labelled({{1, 1, 1, 1}, {1, 2, 0, 1}, {1, 1, 1, 1}}, &n), (Rows{{1, 1, 1, 1}, {1, 2, 0, 1}, {1, 1, 1, 1}}));
  EXPECT_EQ(n, 2);
}

TEST(ContourLabellingTest, AgreesWithTheReferenceOnRandomRanges) {
  std::mt19937 rng(38);
  for (int k = 0; k < 300; ++k) {
    const int32_t x = 1 + k % 17, y = 1 + (k / 17) % 13;
    const Rows rows = randomRanges(rng, x, y, 1 + k % 3);
    int32_t n = 0;
    const Rows got = labelled(rows, &n);
    ASSERT_EQ(got, referenceLabels(rows)) << x << "x" << y;
    int32_t most = 0;
    for (const auto& r : got) most = std::max(most, *std::max_element(r.begin(), r.end()));
    EXPECT_EQ(n, most);
  }
}

}  // namespace
}  // namespace zodir::testing
