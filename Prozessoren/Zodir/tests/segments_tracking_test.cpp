// "Strecken Detektion", whichout 1 and 2 through the kernel: the segments each family finds and
// draws, the Streckendaten records and their numbering, and the angles the walk refuses or
// bounds.
#include <cmath>
#include <tuple>

#include "segments_testing.h"

namespace zodir::testing {
namespace {

const std::string kAngle = "Es liegt ein Fehler in der internen Winkelberechnug vor.";

// A vertical line at column 10 of a 20-column picture: Houghdaten of one angle cell (0 degrees)
// whose cell `r` holds the line (rho - W between 10 and 11).
Matrix verticalLine(zkType type, int32_t height, int32_t distances, int32_t r) {
  return hough(type, 1, distances, height, 20, 0, 180, {{r, 0}});
}

// Every instance keeps the end of a closed segment, and a second edge on the same line gives a
// segment of its own, in the middle of the picture as beside its side edges, where the window
// reaches past the edge. A 20 x 200 picture, support on rows 10 to 59 and 120 to 169 of one
// column, window 1 to each side, 2 missed windows allowed: segments rows 10 to 62 and 120 to 172.
// 220 distance cells: step 1.00454, cell 20 + c is the column c.
TEST(SegmentTrackingTest, EveryInstanceKeepsTheEndOfAClosedSegmentAndFindsEachEdgeOfALine) {
  auto supported = [](int32_t y) { return (y >= 10 && y <= 59) || (y >= 120 && y <= 169); };
  for (zkType zodirType : kSegmentTypes)
    for (zkType gradType : kSegmentTypes)
      for (zkType origType : kSegmentTypes)
        for (zkType outType : kSegmentTypes)
          for (int32_t column : {1, 10, 18}) {
            SCOPED_TRACE(::testing::Message() << zodirType << gradType << origType << outType << " column " << column);
            const Matrix line = verticalLine(zodirType, 200, 220, 20 + column);
            const Matrix g = gradient(gradType, 20, 200,
                                      [&](int32_t x, int32_t y) { return x == column && supported(y) ? 100 : 0; });
            auto r = zodirLib().call("_streckendetFkt", {in(line), in(g), unconnectedIn(origType)}, {out(outType)},
                                     streckenParams(2, 1, 2, 20, 20));
            ASSERT_EQ(r.error, "");
            ASSERT_EQ(r.outputs[0].size(), 2u);
            const double c = column;
            EXPECT_EQ(std::vector<double>(r.outputs[0][0].values.begin(), r.outputs[0][0].values.begin() + 4),
                      (std::vector<double>{c, 10, c, 62}));
            EXPECT_EQ(std::vector<double>(r.outputs[0][1].values.begin(), r.outputs[0][1].values.begin() + 4),
                      (std::vector<double>{c, 120, c, 172}));
            r = zodirLib().call("_streckendetFkt", {in(line), in(g), unconnectedIn(origType)}, {out(outType)},
                                streckenParams(1, 1, 2, 20, 20));
            ASSERT_EQ(r.error, "");
            EXPECT_EQ(marked(r.outputs[0][0].values, 20), columnRun(column, 10, 61) + columnRun(column, 120, 171));
          }

  // A tall picture: an edge on rows 100 to 200 of 480 ends at row 206 however many windows miss
  // after it (500 distance cells: step 1.00083, cell 30 is rho - W = 10.025).
  const Matrix tall = verticalLine(zkLONG, 480, 500, 30);
  auto r =
      zodirLib().call("_streckendetFkt",
                      {in(tall),
                       in(gradient(zkDOUBLE, 20, 480,
                                   [](int32_t x, int32_t y) { return x == 10 && y >= 100 && y <= 200 ? 255.0 : 0.0; })),
                       unconnectedIn(zkBYTE)},
                      {out(zkBYTE)}, streckenParams(1, 3, 5, 20, 20));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(marked(r.outputs[0][0].values, 20), columnRun(10, 100, 205));
}

// Horizontal lines through a 310 x 20 picture whose gradient supports everywhere: each gives one
// segment, from column 0 to the border column 309. 620 distance cells: step 1.00104.
Matrix horizontalLines(const std::vector<int32_t>& cells, const std::string& name) {
  std::vector<Vote> votes;
  for (int32_t r : cells) votes.push_back({r, 1});
  return hough(zkLONG, 2, 620, 20, 310, 0, 180, votes, name);
}

TEST(SegmentTrackingTest, RecordsAreNumberedAcrossTheCallAndBearTheirHoughdatenMatrixsName) {
  const Matrix g = gradient(zkLONG, 310, 20, [](int32_t, int32_t) { return 100; });
  const double step = (std::sqrt(310.0 * 310 + 20 * 20) + 310) / 620;
  const struct {
    int32_t r, row;
    const char* name;
  } expected[] = {{320, 10, "A"}, {325, 15, "A"}, {315, 5, "B"}, {320, 10, "B"}, {325, 15, "B"}};
  for (zkType type : kSegmentTypes) {
    SCOPED_TRACE(type);
    auto r = zodirLib().call("_streckendetFkt",
                             {in(zkLONG, {horizontalLines({320, 325}, "A"), horizontalLines({315, 320, 325}, "B")}),
                              in(zkLONG, {g, g}), unconnectedIn(zkBYTE)},
                             {out(type)}, streckenParams(2, 3, 5, 20, 20));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
      const Matrix& m = r.outputs[0][k];
      EXPECT_EQ(m.name, expected[k].name);
      EXPECT_EQ(std::tuple(m.x, m.y, m.planes), std::tuple(1, 6, 1));
      const double rho = expected[k].r * step - 310;
      const double row = expected[k].row;
      const std::vector<double> values = type == zkDOUBLE ? std::vector<double>{0, row, 309, row, rho, 90}
                                         : type == zkLONG
                                             ? std::vector<double>{0, row, 309, row, std::trunc(rho), 90}
                                             : std::vector<double>{0, row, 309 - 256, row, std::trunc(rho), 90};
      EXPECT_EQ(m.values, values) << k;
    }
  }

  // No segment: no record and no error.
  auto r = zodirLib().call("_streckendetFkt",
                           {in(horizontalLines({320}, "A")),
                            in(gradient(zkLONG, 310, 20, [](int32_t, int32_t) { return 3; })), unconnectedIn(zkBYTE)},
                           {out(zkDOUBLE)}, streckenParams(2));
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
}

// The records' walk takes the angle itself: at 180.5 degrees it ends the call after the records
// of the cells before, where the drawing walks the line by its whole degrees.
TEST(SegmentTrackingTest, AnAngleBeyondTheSectorsEndsTheRecordsButNotTheDrawing) {
  // Angle cells of 90.5 degrees from 90: cell 0 is the horizontal line, cell 1 lies at 180.5.
  const Matrix zodir = hough(zkDOUBLE, 2, 620, 20, 310, 90, 271, {{320, 0}, {320, 1}});
  const Matrix g = gradient(zkDOUBLE, 310, 20, [](int32_t, int32_t) { return 100; });
  auto r = zodirLib().call("_streckendetFkt", {in(zodir), in(g), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE)},
                           streckenParams(2));
  EXPECT_EQ(r.error, error(kAngle));
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values[5], 90);
  r = zodirLib().call("_streckendetFkt", {in(zodir), in(g), unconnectedIn(zkDOUBLE)}, {out(zkDOUBLE)},
                      streckenParams(1));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(marked(r.outputs[0][0].values, 310).size(), 309u);  // row 10, the end column left out
}

// At exactly 180 degrees sin(a) is about -2e-13: every line's rows lie some 10^12 rows out, and
// each mode still ends at once.
TEST(SegmentTrackingTest, LinesAtOneHundredEightyDegreesFinishInEveryMode) {
  std::vector<Vote> votes;
  for (int32_t r = 0; r < 600; ++r) votes.push_back({r, 1});
  const Matrix zodir = hough(zkDOUBLE, 2, 600, 200, 200, 0, 360, votes);
  const Matrix g = gradient(zkDOUBLE, 200, 200, [](int32_t, int32_t) { return 100; });
  for (LONG whichout : {0, 1, 2}) {
    auto r = zodirLib().call("_streckendetFkt", {in(zodir), in(g), unconnectedIn(zkDOUBLE)}, {out(zkBYTE)},
                             streckenParams(whichout));
    EXPECT_EQ(r.error, "") << whichout;
    EXPECT_EQ(r.outputs[0].size(), whichout == 2 ? 0u : 1u);
  }
}

// A window that reaches past the picture's left or right edge is missed when every probe inside
// misses: one supporting pixel close to the edge opens a segment that its missed windows drop,
// as they do in the middle, instead of running on until the edge column closes it at minlength.
TEST(SegmentTrackingTest, WindowsCutByTheEdgeCountAsMissedWhenTheirProbesInsideMiss) {
  // 220 distance cells of a 20 x 200 picture (step 1.00454): cell 20 + c is the column c.
  for (int32_t column : {0, 1, 10, 19}) {
    SCOPED_TRACE(column);
    const Matrix line = verticalLine(zkLONG, 200, 220, 20 + column);
    const Matrix lone = gradient(zkLONG, 20, 200, [=](int32_t x, int32_t y) { return x == column && y == 50 ? 100 : 0; });
    for (LONG whichout : {1, 2}) {
      auto r = zodirLib().call("_streckendetFkt", {in(line), in(lone), unconnectedIn(zkBYTE)}, {out(zkLONG)},
                               streckenParams(whichout, 3, 2, 20, 5));
      ASSERT_EQ(r.error, "");
      if (whichout == 1)
        EXPECT_EQ(marked(r.outputs[0][0].values, 20), Pixels{});
      else
        EXPECT_TRUE(r.outputs[0].empty());
    }
    // Support along rows 50 to 90 still gives its segment beside the edge.
    const Matrix run =
        gradient(zkLONG, 20, 200, [=](int32_t x, int32_t y) { return x == column && y >= 50 && y <= 90 ? 100 : 0; });
    auto r = zodirLib().call("_streckendetFkt", {in(line), in(run), unconnectedIn(zkBYTE)}, {out(zkLONG)},
                             streckenParams(2, 3, 2, 20, 5));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    // Rows 50 to 93, as in the middle: the window reaching past the side edge closes nothing.
    const double c = column;
    EXPECT_EQ(std::vector<double>(r.outputs[0][0].values.begin(), r.outputs[0][0].values.begin() + 4),
              (std::vector<double>{c, 50, c, 93}));
  }
}

}  // namespace
}  // namespace zodir::testing
