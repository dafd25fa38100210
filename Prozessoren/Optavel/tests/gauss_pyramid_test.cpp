// "GaussPyr": the reduction step against the rule written out, the layouts of the pyramid image,
// the conversions and the failures.
#include <random>

#include "gauss_pyramid.hpp"
#include "optavel_testing.h"
#include "zkEveryTarget.h"

namespace optavel::testing {
namespace {

// Level k + 1 from level k as the rule states it: 25 taps cut to the level, in double.
template <class T>
std::vector<T> naiveReduce(const std::vector<T>& src, int32_t rows, int32_t cols, bool oneRow) {
  const int b[5] = {1, 4, 6, 4, 1};
  const int32_t outRows = oneRow ? 1 : (rows + 1) / 2, outCols = (cols + 1) / 2;
  std::vector<T> out(static_cast<size_t>(outRows) * outCols);
  for (int32_t R = 0; R < outRows; ++R)
    for (int32_t C = 0; C < outCols; ++C) {
      double sum = 0, weights = 0;
      for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
          const int32_t r = 2 * R + i, c = 2 * C + j;
          if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
          sum += b[i + 2] * b[j + 2] * static_cast<double>(src[static_cast<size_t>(r) * cols + c]);
          weights += b[i + 2] * b[j + 2];
        }
      out[static_cast<size_t>(R) * outCols + C] = zk::convert<T>(sum / weights);
    }
  return out;
}

template <class T>
void expectReductionFollowsTheRule(int32_t rows, int32_t cols) {
  std::mt19937 rng(static_cast<unsigned>(rows * 100 + cols));
  std::uniform_int_distribution<int> v(0, 255);
  std::vector<T> src(static_cast<size_t>(rows) * cols);
  for (T& e : src) e = std::is_same_v<T, LONG> ? static_cast<T>(v(rng) * 1000003 - 90000000) : static_cast<T>(v(rng) / 3.0);
  const bool oneRow = rows == 1;
  const int32_t outRows = oneRow ? 1 : (rows + 1) / 2, outCols = (cols + 1) / 2;
  std::vector<T> got(static_cast<size_t>(outRows) * outCols);
  reduceLevel(src.data(), cols, rows, cols, oneRow, got.data(), outCols);
  EXPECT_EQ(got, naiveReduce(src, rows, cols, oneRow)) << rows << " x " << cols;
}

TEST(GaussPyramidTest, TheReductionFollowsTheRuleForEveryTypeSizeAndInstructionSet) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1},   {1, 9},   {2, 2},    {5, 5},   {6, 10},
                                               {9, 70}, {12, 133}, {4, 200}, {7, 517}};
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    for (const auto& [rows, cols] : sizes) {
      expectReductionFollowsTheRule<BYTE>(rows, cols);
      expectReductionFollowsTheRule<LONG>(rows, cols);
      expectReductionFollowsTheRule<float>(rows, cols);
      expectReductionFollowsTheRule<double>(rows, cols);
    }
  });
}

Matrix constant(int32_t x, int32_t y, double v, int32_t planes = 1) {
  return image(zkBYTE, x, y, [v](int32_t, int32_t) { return v; }, planes);
}

// The pyramid image of a constant image, described by the value of each rectangle; 0 elsewhere.
struct Block {
  int32_t c0, c1, r0, r1;
  double value;
};
void expectBlocks(const Matrix& m, const std::vector<Block>& blocks) {
  for (int32_t r = 0; r < m.y; ++r)
    for (int32_t c = 0; c < m.x; ++c) {
      double want = 0;
      for (const Block& b : blocks)
        if (c >= b.c0 && c <= b.c1 && r >= b.r0 && r <= b.r1) want = b.value;
      EXPECT_EQ(at(m, c, r), want) << c << "," << r;
    }
}

TEST(GaussPyramidTest, LaysOutTheLevelsSideBySide) {
  struct Case {
    const char* name;
    Matrix m;
    LONG level, lowest;
    std::vector<Block> blocks;
  } cases[] = {
      {"8 x 8, level 1, Laplace", constant(8, 8, 100), 1, 2, {{0, 3, 0, 3, 100}, {0, 3, 4, 7, 128}}},
      {"8 x 8, level 3", constant(8, 8, 100), 3, 1, {{0, 3, 0, 3, 100}, {4, 5, 0, 1, 100}, {6, 6, 0, 0, 100}}},
      {"10 wide, level 3", constant(10, 4, 50), 3, 1, {{0, 4, 0, 1, 50}, {5, 7, 0, 0, 50}, {7, 8, 0, 0, 50}}},
      {"lowest 3 acts as 1", constant(8, 8, 100), 3, 3, {{0, 3, 0, 3, 100}, {4, 5, 0, 1, 100}, {6, 6, 0, 0, 100}}},
      {"level 0", constant(8, 8, 100), 0, 2, {}},
      {"odd size, lowest level", constant(5, 3, 9), 0, 0, {{0, 3, 0, 1, 9}}},
      {"one row has no Laplace half", constant(8, 1, 100), 2, 2, {{0, 3, 0, 0, 100}, {4, 5, 0, 0, 100}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Result r = optavel().call("_GaussPyr", {in(k.m)}, {out(zkBYTE)}, {par(k.level), par(k.lowest)});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0][0].x, k.m.x);
    expectBlocks(r.outputs[0][0], k.blocks);
  }
}

TEST(GaussPyramidTest, TheCornerSampleAndTheOneRowImageUseTheCutKernel) {
  const auto f = [](int32_t c, int32_t r) { return (c * 7 + r * 13) % 17 + 0.25; };
  Result r = optavel().call("_GaussPyr", {in(image(zkDOUBLE, 6, 6, f))}, {out(zkDOUBLE)}, {par(LONG{1}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].x, 3);
  const double w[3][3] = {{36, 24, 6}, {24, 16, 4}, {6, 4, 1}};
  double sum = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) sum += w[i][j] * f(j, i);
  EXPECT_EQ(at(r.outputs[0][0], 0, 0), sum / 121);

  r = optavel().call("_GaussPyr", {in(image(zkDOUBLE, 9, 1, f))}, {out(zkDOUBLE)}, {par(LONG{1}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0][0].x, 4);
  ASSERT_EQ(r.outputs[0][0].y, 1);
  EXPECT_EQ(at(r.outputs[0][0], 2, 0), (f(2, 0) + 4 * f(3, 0) + 6 * f(4, 0) + 4 * f(5, 0) + f(6, 0)) / 16);
}

TEST(GaussPyramidTest, LaplaceValuesWrapInBytesAndOutputsConvertWithoutClamping) {
  const auto f = [](int32_t c, int32_t r) { return c == 0 && r == 0 ? 10.0 : 255.0; };
  Result r = optavel().call("_GaussPyr", {in(image(zkBYTE, 8, 8, f))}, {out(zkLONG)}, {par(LONG{1}), par(LONG{2})});
  ASSERT_EQ(r.error, "");
  const double smooth = static_cast<int>((121 * 255.0 - 36 * 245.0) / 121);
  EXPECT_EQ(at(r.outputs[0][0], 0, 0), smooth);
  EXPECT_EQ(at(r.outputs[0][0], 0, 4), static_cast<BYTE>(static_cast<int>(10 - smooth + 128)));

  r = optavel().call("_GaussPyr", {in(matrix(zkDOUBLE, 2, 2, {300.7, -1.5, 3, 4}))}, {out(zkBYTE)},
                     {par(LONG{0}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 255, 3, 4}));
}

TEST(GaussPyramidTest, EachPlaneAndMatrixIsReducedByItself) {
  Matrix a = constant(4, 4, 10, 3), b = constant(4, 4, 20, 3);
  a.name = "a";
  b.name = "b";
  const Result r = optavel().call("_GaussPyr", {in(zkBYTE, {a, b})}, {out(zkBYTE)}, {par(LONG{1}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{10, 11, 12, 10, 11, 12, 10, 11, 12, 10, 11, 12}));
  EXPECT_EQ(r.outputs[0][1].name, "b");
  EXPECT_EQ(r.outputs[0][1].planes, 3);
}

TEST(GaussPyramidTest, RefusesLevelsOutOfRangeAndEmptyOutputs) {
  Result r = optavel().call("_GaussPyr", {in(constant(4, 4, 1))}, {out(zkBYTE)}, {par(LONG{31}), par(LONG{0})});
  EXPECT_EQ(r.error, error("Die Anzahl der Pyramidenstufen muss zwischen 0 und 30 liegen (level = 31)."));
  r = optavel().call("_GaussPyr", {in(constant(1, 4, 1))}, {out(zkBYTE)}, {par(LONG{1}), par(LONG{0})});
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
}

}  // namespace
}  // namespace optavel::testing
