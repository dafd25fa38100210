// "Sobel", "Laplace" and "Roberts": hand-checked images through the exports, and the vector rows
// of Sobel against the rule written out on every instruction set.
#include "edge.hpp"

#include <cmath>
#include <limits>
#include <random>

#include "kantrel_testing.h"
#include "zkEveryTarget.h"

namespace kantrel::testing {
namespace {

const zkType kTypes[] = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// A 6 x 4 image: columns 0 to 2 hold 0, columns 3 to 5 hold 255.
Matrix verticalStep(zkType type) {
  std::vector<double> v;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) v.push_back(c < 3 ? 0 : 255);
  return matrix(type, 6, 4, v);
}

TEST(EdgeTest, SobelOfAVerticalStepMarksTheTwoColumnsBesideIt) {
  for (zkType in : kTypes)
    for (zkType out : kTypes) {
      SCOPED_TRACE(std::to_string(in) + " -> " + std::to_string(out));
      const double edge = out == zkFLOAT || out == zkDOUBLE ? 127.5 : 127;  // 1020 / 8
      const std::vector<double> row = {0, 0, edge, edge, 0, 0};
      std::vector<double> expected(6, 0);
      for (int r = 1; r <= 2; ++r) expected.insert(expected.end(), row.begin(), row.end());
      expected.insert(expected.end(), 6, 0);
      EXPECT_EQ(filtered("Sobel", verticalStep(in), out), expected);
    }
}

// A 7 x 7 zero image with 255 at (3, 3): the first pass gives 2040 / 16 = 127 there and
// -255 / 16 = -15 at its eight neighbours.
TEST(EdgeTest, LaplaceOfASinglePixelInItsThreeModes) {
  std::vector<double> v(49, 0);
  v[3 * 7 + 3] = 255;
  const Matrix pixel = matrix(zkBYTE, 7, 7, v);
  auto picture = [](double centre, double neighbours, double rest, std::vector<int> marked = {}) {
    std::vector<double> p(49, 0);
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c)
        p[static_cast<size_t>(r * 7 + c)] = (r == 3 && c == 3)                       ? centre
                                            : (r >= 2 && r <= 4 && c >= 2 && c <= 4) ? neighbours
                                                                                     : rest;
    for (int i : marked) p[static_cast<size_t>(i)] = 255;
    return p;
  };
  // Zero crossings: the pixel and its left, upper and upper-left neighbours.
  const std::vector<double> crossings = picture(255, 0, 0, {2 * 7 + 2, 2 * 7 + 3, 3 * 7 + 2});
  struct Case {
    double threshold;
    zkType out;
    std::vector<double> expected;
  } cases[] = {
      {5, zkLONG, crossings},
      {5, zkBYTE, crossings},
      {-2, zkLONG, picture(255, 0, 0)},
      {-2, zkBYTE, picture(255, 0, 0)},
      {-1, zkLONG, picture(254, 112, 127)},
      {-1, zkBYTE, picture(254, 112, 127)},  // the sign is kept until the offset is added
      {-2.5, zkDOUBLE, picture(254.5, 111.0625, 127)},
      {142.5, zkFLOAT, crossings},  // |127.5 + 15.9375| = 143.4375 still crosses
      {143.4375, zkFLOAT, picture(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + " " + std::to_string(c.out));
    EXPECT_EQ(filtered("Laplace", pixel, c.out, {par(c.threshold)}), c.expected);
  }
  // The infinities are thresholds: +inf marks no crossing, -inf is negative, the offset picture.
  const double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(filtered("Laplace", pixel, zkLONG, {par(kInfinity)}), picture(0, 0, 0));
  EXPECT_EQ(filtered("Laplace", pixel, zkLONG, {par(-kInfinity)}), picture(254, 112, 127));
  // NaN chooses no mode: refused before any output matrix is made.
  const Result nan = kantrel().call("Laplace", {in(pixel)}, {out(zkLONG)}, {par(std::nan(""))});
  EXPECT_EQ(nan.error, error("Der Parameter \"threshold\" muss eine Zahl sein (angegeben: nan)."));
  EXPECT_TRUE(nan.outputs[0].empty());
  // A box without the parameter runs with 5.0 and keeps the parameter it created.
  const Result r = kantrel().call("Laplace", {in(pixel)}, {out(zkLONG)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, crossings);
  EXPECT_EQ(r.params, std::vector<Param>{par(5.0)});
}

// Constant images: 0 in the interior for Sobel and Roberts; Laplace 0 or 127 by its mode.
TEST(EdgeTest, ConstantImagesGiveFlatInteriors) {
  const Matrix flat = matrix(zkFLOAT, 4, 3, std::vector<double>(12, 77.25));
  const std::vector<double> zero(12, 0);
  std::vector<double> offset(12, 0);
  offset[5] = offset[6] = 127;
  EXPECT_EQ(filtered("Sobel", flat, zkDOUBLE), zero);
  EXPECT_EQ(filtered("Roberts", flat, zkDOUBLE), zero);
  EXPECT_EQ(filtered("Laplace", flat, zkDOUBLE, {par(0.0)}), zero);
  EXPECT_EQ(filtered("Laplace", flat, zkLONG, {par(-7.0)}), offset);
}

// Roberts at (1, 1): a = 200 - 50 (left minus upper), b = 0 - 150 (right minus upper left); the
// pixel itself takes no part. A BYTE output keeps the low 8 bits of 300.
TEST(EdgeTest, RobertsAddsTheTwoCrossDifferencesUnscaled) {
  const Matrix image = matrix(zkLONG, 3, 3, {150, 50, 9, 200, 99, 0, 7, 7, 7});
  auto centre = [](double v) { return std::vector<double>{0, 0, 0, 0, v, 0, 0, 0, 0}; };
  EXPECT_EQ(filtered("Roberts", image, zkLONG), centre(300));
  EXPECT_EQ(filtered("Roberts", image, zkBYTE), centre(44));
  EXPECT_EQ(filtered("Roberts", image, zkFLOAT), centre(300));
  EXPECT_EQ(filtered("Roberts", matrix(zkDOUBLE, 3, 3, {0, 0.25, 0, -1.5, 0, 1, 0, 0, 0}), zkDOUBLE), centre(2.75));
}

// Sobel of BYTE images into BYTE outputs goes through the vector rows: every width past the
// vector tails, against the rule in integers, on every instruction set.
TEST(EdgeTest, SobelVectorRowsFollowTheRuleOnEveryTarget) {
  std::mt19937 rng(3);
  for (LONG x : {3, 4, 17, 18, 33, 34, 66, 67, 130, 131}) {
    const LONG y = 5;
    std::vector<BYTE> in(static_cast<size_t>(x * y));
    for (BYTE& b : in) b = static_cast<BYTE>(rng());
    std::vector<BYTE> want(in.size(), 0);
    auto at = [&](LONG r, LONG c) { return static_cast<int>(in[static_cast<size_t>(r * x + c)]); };
    for (LONG r = 1; r < y - 1; ++r)
      for (LONG c = 1; c < x - 1; ++c) {
        const int gx = at(r - 1, c + 1) + 2 * at(r, c + 1) + at(r + 1, c + 1) - at(r - 1, c - 1) - 2 * at(r, c - 1) -
                       at(r + 1, c - 1);
        const int gy = at(r + 1, c - 1) + 2 * at(r + 1, c) + at(r + 1, c + 1) - at(r - 1, c - 1) - 2 * at(r - 1, c) -
                       at(r - 1, c + 1);
        want[static_cast<size_t>(r * x + c)] = static_cast<BYTE>((std::abs(gx) + std::abs(gy)) / 8);
      }
    zk::testing::forEachTarget([&](const char* target) {
      std::vector<BYTE> out(in.size(), 0);
      Sobel(in.data(), out.data(), y, x, 0, 0, x, y);
      EXPECT_EQ(out, want) << target << " " << x;
    });
  }
}

}  // namespace
}  // namespace kantrel::testing
