// "Strecken Detektion", whichout 0: every voted line drawn across the picture, over the original
// picture converted into the output's type.
#include <algorithm>
#include <cmath>
#include <limits>

#include "segments_draw.hpp"
#include "segments_testing.h"

namespace zodir::testing {
namespace {

// The one-plane picture of one line, drawn by the body.
Pixels drawn(int32_t width, int32_t height, double rho, double phi) {
  std::vector<BYTE> buffer(static_cast<size_t>(width) * height, 0);
  const SegmentCanvas<BYTE> canvas{zkMatrixView<BYTE>(buffer.data(), width, width, height, 1)};
  drawLine(canvas, lineAt(rho, phi, width));
  return marked(std::vector<double>(buffer.begin(), buffer.end()), width);
}

Pixels pixels(std::initializer_list<std::pair<int32_t, int32_t>> list) { return Pixels(list); }

// The line at 45 degrees and distance 1.5 in a 4 x 3 picture: its rows at columns 0 to 4 are 2,
// 1, 0, 0 and -1.
const Pixels fortyFive = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {3, 0}};

TEST(SegmentLinesTest, LinesFollowTheirRowsColumnByColumnAndTheNearVerticalOnesStandUpright) {
  // The falling line takes both ends of a column, in a 10 x 8 and a 10 x 10 picture alike.
  const Pixels falling = columnRun(0, 6, 7) + columnRun(1, 5, 6) + columnRun(2, 4, 5) + columnRun(3, 3, 4) +
                         columnRun(4, 2, 3) + columnRun(5, 1, 2) + columnRun(6, 0, 1) + pixels({{7, 0}, {8, 0}});
  EXPECT_EQ(drawn(10, 8, 15, 45), falling);
  EXPECT_EQ(drawn(10, 10, 15, 45), falling);

  // A 10 x 8 picture.
  Pixels diagonal;
  for (int32_t x = 0; x < 7; ++x) diagonal.insert({x, x + 1});
  EXPECT_EQ(drawn(10, 8, 11, 135), diagonal);
  Pixels row3;
  for (int32_t x = 0; x < 10; ++x) row3.insert({x, 3});
  EXPECT_EQ(drawn(10, 8, 13.5, 90), row3);
  EXPECT_EQ(drawn(10, 8, 14.7, 0.5), columnRun(4, 0, 7));
  EXPECT_EQ(drawn(10, 8, 9.5, -0.5), Pixels{});  // column trunc(9.5) - 10 = -1

  // A 10 x 10 picture: the rising line leaves the next column's row to it.
  Pixels rising;
  for (int32_t x = 0; x < 7; ++x) rising.insert({x, x + 3});
  EXPECT_EQ(drawn(10, 10, 12.5, 135), rising);
  // 1 degree: rows 57 down to 0 in column 0, clipped to the picture, then row 0 once more.
  EXPECT_EQ(drawn(10, 10, 11, 1), columnRun(0, 0, 9) + pixels({{1, 0}}));
}

// Through the kernel: the lines of the Houghdaten cells in a one-plane picture, every other pixel 0.
TEST(SegmentLinesTest, TheHoughdatenCellsGiveTheirLinesInAPictureOfTheirOwn) {
  const struct {
    Matrix zodir;
    zkType grad, out;
    Pixels expected;
  } cases[] = {
      // 18 distance cells: step 0.5, cell (11, 1) is rho 5.5 at 45 degrees.
      {hough(zkLONG, 4, 18, 3, 4, 0, 180, {{11, 1}}), zkDOUBLE, zkDOUBLE, fortyFive},
      // 9 distance cells: step 1; row 6 is rho 6 at 0, 45 and 135 degrees.
      {hough(zkBYTE, 36, 9, 3, 4, 0, 180, {{6, 0}}), zkBYTE, zkBYTE, columnRun(2, 0, 2)},
      {hough(zkBYTE, 36, 9, 3, 4, 0, 180, {{6, 9, 200}}), zkBYTE, zkLONG, fortyFive},
      {hough(zkBYTE, 36, 9, 3, 4, 0, 180, {{6, 27}}), zkBYTE, zkDOUBLE, pixels({{0, 2}})},
      {hough(zkDOUBLE, 4, 18, 3, 4, 0, 180, {{11, 1, -5}, {12, 2, std::numeric_limits<double>::quiet_NaN()}}), zkLONG,
       zkBYTE, fortyFive},  // a negative vote draws, NaN does not
      // Cell (11, 1) at an angle that is not finite, or beyond whole 64-bit degrees: taken as 0
      // degrees, the column trunc(5.5) - 4.
      {hough(zkDOUBLE, 4, 18, 3, 4, 0, std::numeric_limits<double>::infinity(), {{11, 1}}), zkDOUBLE, zkDOUBLE,
       columnRun(1, 0, 2)},
      {hough(zkDOUBLE, 4, 18, 3, 4, 0, 4e300, {{11, 1}}), zkDOUBLE, zkDOUBLE, columnRun(1, 0, 2)},
  };
  for (const auto& c : cases) {
    auto r = zodirLib().call("_streckendetFkt", {in(c.zodir), unconnectedIn(c.grad), unconnectedIn(zkDOUBLE)},
                             {out(c.out)}, streckenParams(0, -7, -7, 999, -7));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    const Matrix& m = r.outputs[0][0];
    EXPECT_EQ(m.x, 4);
    EXPECT_EQ(m.y, 3);
    EXPECT_EQ(m.planes, 1);
    EXPECT_EQ(marked(m.values, 4), c.expected);
    EXPECT_EQ(std::count(m.values.begin(), m.values.end(), 0.0), 12 - static_cast<long>(c.expected.size()));
  }
}

TEST(SegmentLinesTest, OverAnOriginalPictureTheMarksFillTheFirstTwoPlanesOnly) {
  // Grey: each plane a copy; colour: plane by plane; two planes: plane 0 alone.
  const std::vector<double> grey = ramp(12, 1, 10);
  std::vector<double> colour = ramp(36, 1, 100);
  std::vector<double> twoPlanes = ramp(24, 1, 50);
  for (const auto& [orig, planes] : {std::pair{grey, 1}, std::pair{colour, 3}, std::pair{twoPlanes, 2}}) {
    auto r = zodirLib().call("_streckendetFkt",
                             {in(hough(zkLONG, 4, 18, 3, 4, 0, 180, {{11, 1}})), unconnectedIn(zkLONG),
                              in(matrix(zkLONG, 4, 3, orig, planes))},
                             {out(zkDOUBLE)}, streckenParams(0));
    ASSERT_EQ(r.error, "");
    const Matrix& m = r.outputs[0][0];
    ASSERT_EQ(m.planes, 3);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x) {
        const bool line = fortyFive.count({x, y}) == 1;
        for (int32_t k = 0; k < 3; ++k) {
          const double source = orig[static_cast<size_t>((y * 4 + x) * planes + (planes == 3 ? k : 0))];
          const double expected = line && k == 0 ? 100 : line && k == 1 ? 255 : source;
          EXPECT_EQ(m.values[static_cast<size_t>((y * 4 + x) * 3 + k)], expected) << x << "," << y << "," << k;
        }
      }
  }
}

// The original picture's elements in the output's type: integers keep their low bits, doubles
// are truncated first; nothing is rounded, clamped or saturated.
TEST(SegmentLinesTest, OriginalElementsAreConvertedPlainlyIntoTheOutputType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    zkType orig, out;
    std::vector<double> values, expected;
  } cases[] = {
      {zkBYTE, zkBYTE, {0, 200, 255}, {0, 200, 255}},
      {zkBYTE, zkLONG, {0, 200, 255}, {0, 200, 255}},
      {zkBYTE, zkDOUBLE, {0, 200, 255}, {0, 200, 255}},
      {zkLONG, zkBYTE, {256, 300, 511, -1, -200}, {0, 44, 255, 255, 56}},
      {zkLONG, zkLONG, {300, -1, 70000}, {300, -1, 70000}},
      {zkLONG, zkDOUBLE, {300, -1, 70000}, {300, -1, 70000}},
      {zkDOUBLE, zkBYTE, {255.9, 256.0, 300.5, -0.5, -1.0, 12.99, nan, 1e30, inf}, {255, 0, 44, 0, 255, 12, 0, 0, 0}},
      {zkDOUBLE, zkLONG, {300.5, -2.7, 4294967301.0, -0.99, nan, -inf, 1e30}, {300, -2, 5, 0, 0, 0, 0}},
      {zkDOUBLE, zkDOUBLE, {0.5, -3.5, 1e300}, {0.5, -3.5, 1e300}},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<int32_t>(c.values.size());
    auto r = zodirLib().call(
        "_streckendetFkt",
        {in(hough(zkDOUBLE, 4, 18, 1, n, 0, 180, {})), unconnectedIn(zkDOUBLE), in(matrix(c.orig, n, 1, c.values))},
        {out(c.out)}, streckenParams(0));
    ASSERT_EQ(r.error, "") << c.orig << " " << c.out;
    std::vector<double> expected;
    for (double v : c.expected) expected.insert(expected.end(), 3, v);
    EXPECT_EQ(r.outputs[0][0].values, expected) << c.orig << " " << c.out;
  }
}

}  // namespace
}  // namespace zodir::testing
