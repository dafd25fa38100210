// The cells through the built geometry library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "featureview/host_ports.h"
#include "platform/dynlib.h"
#include "featureview/watch_model.h"
#include "featureview_testing.h"

namespace featureview {
namespace {

TEST(FeatureviewVoronoi, CellsComeBackIntoThePoints) {
  plat::setProcessorFolder(std::getenv("NORVALIS_BIN_DIR"));
  GitterelVoronoi voronoi;
  ASSERT_TRUE(voronoi.Available());
  WatchModel m;
  m.Points_Set_XY(testing::table<double>({{0, 10, 0}, {0, 0, 10}}));
  m.ComputeCells(voronoi);
  EXPECT_TRUE(m.CellsValid);
  for (int32_t i = 1; i <= 3; ++i) {
    const auto& cell = m.Points[i].Cell;
    ASSERT_GE(cell.size(), 4u) << i;
    int named = 0;
    for (size_t j = 1; j < cell.size(); ++j) {
      const int32_t k = cell[j].Neighbour;
      EXPECT_NE(k, i);
      EXPECT_GE(k, 0);
      EXPECT_LE(k, 3);
      named += k != 0;
    }
    EXPECT_EQ(named, 2) << "every point borders the two others";
  }
  // Point 1's cell holds the corner region below and left of it.
  bool lowerLeft = false;
  for (const CellVertex& v : m.Points[1].Cell) lowerLeft |= v.X < 0 && v.Y < 0;
  EXPECT_TRUE(lowerLeft);

  // A point without a place gets a cell without corners; the others are cut as if it were not
  // there.
  m.Points[2].X = std::nan("");
  voronoi.Compute(m.Points);
  EXPECT_EQ(m.Points[2].Cell.size(), 1u);
  for (int32_t i : {1, 3})
    for (const CellVertex& v : m.Points[i].Cell) EXPECT_NE(v.Neighbour, 2) << i;
}

}  // namespace
}  // namespace featureview
