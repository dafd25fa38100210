// Data to pixels, the panning bars' ranges, the hit test and the drag offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "featureview/watch_geometry.h"
#include "featureview_testing.h"

namespace featureview {
namespace {

using testing::table;

PlotGeometry square(int32_t side) {
  PlotGeometry g;
  g.AreaWidth = g.AreaHeight = g.PlotWidth = g.PlotHeight = g.PlotBase = side;
  return g;
}

TEST(FeatureviewGeometry, DataMapsIntoTheFramedSquareUpwards) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 10}, {0, 10}}));
  PlotGeometry g = square(240);
  // Equal spans: the square keeps both axes alike, from corner to corner inside the frame.
  EXPECT_EQ(PointToPixel(m, g, 1), (Pixel{20, 220}));
  EXPECT_EQ(PointToPixel(m, g, 2), (Pixel{220, 20}));
  m.Props.Zoom = 2;
  g.ScrollX = -100;
  EXPECT_EQ(PointToPixel(m, g, 2), (Pixel{360, 20}));
  EXPECT_EQ(VertexToPixel(m, g, -5, 10), (Pixel{-300, 20}));

  // An empty range maps to the middle of the square whatever the zoom and offset.
  WatchModel flat;
  flat.Points_Set_XY(table<double>({{5, 5}}));
  flat.Props.Zoom = 3;
  EXPECT_EQ(PointToPixel(flat, g, 1).x, 120);
  EXPECT_EQ(PointToPixel(flat, g, 1).y, 120);
}

// Coordinates at the ends of the double range, whose span passes it: the middle point lies in the
// middle of the square, and the narrow axis grows to the wide one's span about its own middle.
TEST(FeatureviewGeometry, CoordinatesAtTheEndsOfTheDoubleRangeKeepTheirPlaces) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{-1.7e308, 0, 1.7e308}, {0, 1, 0}}));
  EXPECT_DOUBLE_EQ(m.YMin, 0.5 - 1.7e308);
  EXPECT_DOUBLE_EQ(m.YMax, 0.5 + 1.7e308);
  const PlotGeometry g = square(240);
  EXPECT_EQ(PointToPixel(m, g, 1), (Pixel{20, 120}));
  EXPECT_EQ(PointToPixel(m, g, 2), (Pixel{120, 120}));
  EXPECT_EQ(PointToPixel(m, g, 3), (Pixel{220, 120}));
}

// A coordinate that is no finite number is no extreme and has no place: the other points keep the
// places they have without it, where one infinity made the range infinite and put every other
// point on the square's edge, and the point itself showed at the window's corner.
TEST(FeatureviewGeometry, ACoordinateThatIsNoFiniteNumberHasNoPlace) {
  const PlotGeometry g = square(240);
  for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    for (const bool inY : {false, true}) {
      SCOPED_TRACE(::testing::Message() << bad << (inY ? " in Y" : " in X"));
      WatchModel m;
      m.Points_Set_XY(inY ? table<double>({{0, 10, 5}, {0, 10, bad}}) : table<double>({{0, 10, bad}, {0, 10, 5}}));
      EXPECT_DOUBLE_EQ(m.XMax - m.XMin, 10);
      EXPECT_DOUBLE_EQ(m.YMax - m.YMin, 10);
      EXPECT_EQ(PointToPixel(m, g, 1), (Pixel{20, 220}));
      EXPECT_EQ(PointToPixel(m, g, 2), (Pixel{220, 20}));
      EXPECT_EQ(PointToPixel(m, g, 3), kNoPlace);
    }
  }
}

TEST(FeatureviewGeometry, PanningBarRanges) {
  const PlotGeometry g = square(300);
  EXPECT_FALSE(Calc_ScrollBar(g, 1, 300, 0, true, true).Changed);

  const ScrollBarSetting s = Calc_ScrollBar(g, 3, 300, -150, false, false);
  EXPECT_TRUE(s.Changed);
  EXPECT_TRUE(s.Enabled);
  EXPECT_EQ(s.Max, 600);
  EXPECT_EQ(s.Tag, "1");
  EXPECT_EQ(s.Value, 150);
  EXPECT_EQ(s.LargeChange, 300);
  EXPECT_EQ(s.SmallChange, 30);
  // While the selector shows the delivered coordinate, the axis's spread enables the bar.
  EXPECT_FALSE(Calc_ScrollBar(g, 3, 300, 0, false, true).Enabled);

  // A range beyond the bar's units is scaled.
  const ScrollBarSetting big = Calc_ScrollBar(square(700), 101, 700, -35000, true, false);
  EXPECT_EQ(big.Max, 32767);
  EXPECT_DOUBLE_EQ(big.Scale, 70000.0 / 32767);
  EXPECT_NE(big.Tag, "1");
  EXPECT_EQ(big.Value, 16383);  // the offset divided by the scale: the thumb in the middle
  EXPECT_EQ(big.LargeChange, 328);
  // Panned to the far end, beyond 32767 pixels, the thumb stands at the bar's end.
  EXPECT_EQ(Calc_ScrollBar(square(700), 101, 700, -70000, true, false).Value, 32767);
}

TEST(FeatureviewGeometry, HitTestFindsTheTopmostShape) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 10, 10, 0}, {0, 10, 10, 10}}));
  m.Calc_Shapes();
  const PlotGeometry g = square(240);
  EXPECT_EQ(HitTest(m, g, 220, 20), 3);  // two points on one spot: the later one
  EXPECT_EQ(HitTest(m, g, 25, 215), 1);
  EXPECT_EQ(HitTest(m, g, 120, 120), 0);
  EXPECT_EQ(HitTest(m, g, 29, 229), 0);  // the circle's box corner lies outside the circle

  WatchSymbol pixel{{}, 0, 1, 1, kPixel};
  EXPECT_TRUE(ShapeContains(pixel, 5, 5, 5, 5));
  EXPECT_FALSE(ShapeContains(pixel, 5, 5, 5.2f, 5));
  WatchSymbol box{{{-4, -2}, {4, -2}, {4, 2}, {-4, 2}}, 4, 8, 4, kRectangle};
  EXPECT_TRUE(ShapeContains(box, 0, 0, -4, -2));
  EXPECT_FALSE(ShapeContains(box, 0, 0, 0, 3));
}

TEST(FeatureviewGeometry, DragStopsAtTheEdgesAndMovesTheAnchor) {
  PlotGeometry g = square(200);
  PressState press;
  press.PressX = 100;
  press.PressY = 100;
  // At zoom 1 nothing moves.
  Calc_DragOffset(g, press, 1, 150, 150);
  EXPECT_EQ(g.ScrollX, 0);

  // Dragging right beyond the left edge: the offset stays 0 and the anchor follows the mouse.
  Calc_DragOffset(g, press, 2, 150, 100);
  EXPECT_EQ(g.ScrollX, 0);
  EXPECT_EQ(press.PressX, 150);
  Calc_DragOffset(g, press, 2, 140, 100);
  EXPECT_EQ(g.ScrollX, -10);

  // Dragging far left: the square's right edge stops at the window's.
  Calc_DragOffset(g, press, 2, -500, 100);
  EXPECT_EQ(g.ScrollX, -200);
  EXPECT_EQ(press.PressX, -300);
}

TEST(FeatureviewGeometry, PlotSizesFollowTheAreaAndZoom) {
  PlotGeometry g;
  g.AreaWidth = 400;
  g.AreaHeight = 300;
  EXPECT_FALSE(LayoutPlotSizes(g, 1));
  EXPECT_EQ(g.PlotBase, 300);
  EXPECT_EQ(g.PlotWidth, 300);
  EXPECT_EQ(g.PlotHeight, 300);
  LayoutPlotSizes(g, 2);
  EXPECT_EQ(g.PlotWidth, 400);
  EXPECT_TRUE(LayoutPlotSizes(g, 1.2));
  EXPECT_EQ(g.PlotWidth, 360);
}

}  // namespace
}  // namespace featureview
