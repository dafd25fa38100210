// "Eindring Histogr.": the body on literal images, and the export through the kernel.
#include "penetration.hpp"

#include "vidrel_testing.h"

namespace vidrel::testing {
namespace {

std::vector<Param> params(LONG source, LONG value, LONG left, LONG top, LONG right, LONG bottom) {
  return {par(source), par(value), par(left), par(top), par(right), par(bottom)};
}

const std::vector<double> kRow = {10, 10, 50, 10, 10, 10, 10, 10, 10, 10};

TEST(PenetrationBodyTest, MarksThroughLowValuesThenBridgesAtMostFivePerSide) {
  struct Case {
    PenetrationSides sides;
    std::vector<BYTE> marks;
  } cases[] = {
      {{true, false, false, false}, {255, 255, 255, 255, 255, 255, 255, 0, 0, 0}},
      {{true, false, true, false}, std::vector<BYTE>(10, 255)},
      {{false, false, false, false}, std::vector<BYTE>(10, 0)},
      // a single row is the top and the bottom row at once
      {{false, true, false, false}, std::vector<BYTE>(10, 255)},
  };
  const std::vector<BYTE> img(kRow.begin(), kRow.end());
  for (const Case& c : cases) {
    std::vector<BYTE> marks(10, 7);
    penetrate(view(img, {10, 1}, 1), BYTE{40}, c.sides, zkMatrixView<BYTE>(marks.data(), 10, 10, 1, 1));
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(PenetrationBodyTest, ReachesTheInsideThroughTheMarkedBorderAndFollowsPlaneZero) {
  // 5 x 5, border 50, inside 10, centre 60; three planes of which only plane 0 counts.
  std::vector<double> img(75, 255.0);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) img[(r * 5 + c) * 3] = (r == 0 || c == 0 || r == 4 || c == 4) ? 50 : (r == 2 && c == 2 ? 60 : 10);
  std::vector<double> marks(25);
  penetrate(view(img, {5, 5}, 3), 40.0, PenetrationSides{}, zkMatrixView<double>(marks.data(), 5, 5, 5, 1));
  EXPECT_EQ(marks, std::vector<double>(25, 255.0));
  std::vector<LONG> counts(5);
  countUnmarked(zkMatrixView<const double>(marks.data(), 5, 5, 5, 1), counts.data());
  EXPECT_EQ(counts, std::vector<LONG>(5, 0));
}

TEST(PenetrationTest, WritesMarksAndUnmarkedCountsPerRow) {
  Matrix m = matrix(zkBYTE, 10, 2, {10, 10, 50, 10, 10, 10, 10, 10, 10, 10, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90});
  m.name = "bild";
  auto r = vidrel().call("_EindringHistogramm", {in(m), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE), out(zkLONG)},
                         params(0, 40, 1, 0, 0, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].name, "bild");
  EXPECT_EQ(r.outputs[0][0].values,
            (std::vector<double>{255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const Matrix& counts = r.outputs[1][0];
  EXPECT_EQ(std::vector<int32_t>({counts.x, counts.y, counts.planes}), std::vector<int32_t>({1, 2, 1}));
  EXPECT_EQ(counts.name, "");
  EXPECT_EQ(counts.values, (std::vector<double>{3, 9}));  // column 0 alone starts no bridging
}

TEST(PenetrationTest, TakesTheThresholdFromTheSecondPinOrTheParameterInTheImageType) {
  const Matrix row = matrix(zkBYTE, 10, 1, {10, 10, 39, 10, 10, 10, 10, 10, 10, 44});
  struct Case {
    InputPin threshold;
    LONG source, value;
    double unmarked;
  } cases[] = {
      {in(matrix(zkDOUBLE, 1, 1, {39.9})), 1, 0, 3},   // 39.9 -> 39: column 2 stops the walk
      {in(matrix(zkDOUBLE, 1, 1, {39.9})), 0, 300, 0},  // the parameter decides: 300 -> 44
      {unconnectedIn(zkDOUBLE), 1, 300, 0},             // no pin: the parameter
      {in(matrix(zkBYTE, 1, 1, {39})), 5, 40, 0},       // source 5 reads as 0
  };
  for (const Case& c : cases) {
    auto r = vidrel().call("_EindringHistogramm", {in(row), c.threshold}, {out(zkBYTE), out(zkDOUBLE)},
                           params(c.source, c.value, 1, 0, 0, 0));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{c.unmarked}));
  }
}

TEST(PenetrationTest, WarnsOncePerMultiPlaneImage) {
  const Matrix colour = matrix(zkBYTE, 2, 1, {10, 200, 200, 10, 200, 200}, 3);
  auto r = vidrel().call("_EindringHistogramm", {in(zkBYTE, {colour, colour}), unconnectedIn(zkDOUBLE)},
                         {out(zkBYTE), unconnectedOut(zkDOUBLE)}, params(0, 40, 1, 1, 1, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warningCount, 2);
  EXPECT_EQ(r.warning.substr(0, 31), "Es liegen mehrbandige Daten an ");
}

TEST(PenetrationTest, ARefusedImageIsReportedAsAnErrorAndEarlierOutputsStay) {
  const Matrix good = matrix(zkBYTE, 2, 1, {10, 10});
  auto r = runWithEmptyMatrix("_EindringHistogramm", {in(good), unconnectedIn(zkDOUBLE)}, {out(zkBYTE), out(zkLONG)},
                              params(0, 40, 1, 1, 1, 1), 1);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Es werden Grauwertbilder (1 Planes) erwartet."));
  EXPECT_EQ(r.outputCounts, (std::vector<int32_t>{1, 1}));
}

TEST(PenetrationTest, CountsWithoutAMarksPinAndRefusesAMissingThreshold) {
  auto r = vidrel().call("_EindringHistogramm", {in(matrix(zkDOUBLE, 4, 1, {10, 10, 90, 90})), unconnectedIn(zkDOUBLE)},
                         {unconnectedOut(zkDOUBLE), out(zkBYTE)}, params(0, 40, 1, 0, 0, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{0}));  // bridging covers the last two

  r = vidrel().call("_EindringHistogramm",
                    {in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), matrix(zkBYTE, 1, 1, {1})}), in(matrix(zkBYTE, 1, 1, {9}))},
                    {out(zkBYTE), unconnectedOut(zkDOUBLE)}, params(1, 40, 1, 0, 0, 0));
  EXPECT_EQ(r.error, error("Für das Bild 2 liegt am 2. Input-Pin keine Schwelle an."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
}

TEST(PenetrationTest, RefusesTypesInPinOrderAndDoesNothingWithoutOutputs) {
  const Matrix img = matrix(zkBYTE, 1, 1, {1});
  auto r = vidrel().call("_EindringHistogramm", {in(img), unconnectedIn(zkLONG)}, {out(zkBYTE), out(zkFLOAT)},
                         params(0, 40, 1, 1, 1, 1));
  EXPECT_EQ(r.error, refusal("Input", 2));
  r = vidrel().call("_EindringHistogramm", {in(img), unconnectedIn(zkBYTE)}, {out(zkBYTE), out(zkFLOAT)},
                    params(0, 40, 1, 1, 1, 1));
  EXPECT_EQ(r.error, refusal("Output", 2));
  const auto none = runWithEmptyMatrix("_EindringHistogramm", {in(img), unconnectedIn(zkBYTE)},
                                       {unconnectedOut(zkBYTE), unconnectedOut(zkLONG)}, params(0, 40, 1, 1, 1, 1), 0);
  EXPECT_EQ(none.returned, 1);
  EXPECT_EQ(none.error, "");
}

}  // namespace
}  // namespace vidrel::testing
