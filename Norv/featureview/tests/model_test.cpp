// The scatter view's tables: delivery, classes and symbols, axes, glyphs, neighbours and the
// drawing order, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "featureview/watch_model.h"
#include "featureview_testing.h"
#include "texts/texts.h"

namespace featureview {
namespace {

using testing::FakeHost;
using testing::table;

int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(FeatureviewModel, CoordinatesWidenTheSmallerSpanToTheLarger) {
  WatchModel m;
  ASSERT_EQ(m.Points_Set_XY(table<double>({{0, 2, 1}, {0, 10, 5}})), "");
  EXPECT_EQ(m.PointCount(), 3);
  // x spans 2, y 10: x grows by 4 at each end and spans 10 too.
  EXPECT_DOUBLE_EQ(m.XMin2D, -4);
  EXPECT_DOUBLE_EQ(m.XMax2D, 6);
  EXPECT_DOUBLE_EQ(m.YMin2D, 0);
  EXPECT_DOUBLE_EQ(m.YMax2D, 10);
  EXPECT_DOUBLE_EQ(m.XMin, -4);
  // Equal spans stay as they are; a wider x grows y about its middle.
  WatchModel square;
  ASSERT_EQ(square.Points_Set_XY(table<double>({{0, 10}, {0, 10}})), "");
  EXPECT_EQ(std::tuple(square.XMin2D, square.XMax2D, square.YMin2D, square.YMax2D), std::tuple(0.0, 10.0, 0.0, 10.0));
  WatchModel wide;
  ASSERT_EQ(wide.Points_Set_XY(table<double>({{0, 8}, {1, 3}})), "");
  EXPECT_EQ(std::tuple(wide.XMin2D, wide.XMax2D, wide.YMin2D, wide.YMax2D), std::tuple(0.0, 8.0, -2.0, 6.0));
  EXPECT_EQ(m.Points[2].Id, 2);
  EXPECT_DOUBLE_EQ(m.Points[2].Y2D, 10);
  EXPECT_EQ(m.Points[2].Values.size(), 1u);
  EXPECT_EQ(m.Points[2].Cell.size(), 1u);

  // One row: y is 0 everywhere and its range stays empty.
  WatchModel one;
  ASSERT_EQ(one.Points_Set_XY(table<double>({{3, 1, 2}})), "");
  EXPECT_DOUBLE_EQ(one.Points[1].Y, 0);
  EXPECT_DOUBLE_EQ(one.YMin2D, 0);
  EXPECT_DOUBLE_EQ(one.YMax2D, 0);
  EXPECT_DOUBLE_EQ(one.XMin2D, 1);
  EXPECT_DOUBLE_EQ(one.XMax2D, 3);

  EXPECT_EQ(m.Points_Set_XY(NumberTable{}), texts::GetResString(6003));
}

TEST(FeatureviewModel, TwinsAreMarkedOnlyBelowAThousandPoints) {
  for (const int32_t n : {4, 999, 1000}) {
    NumberTable t(2, n);
    for (int32_t j = 0; j < n; ++j) t.at(0, j) = j, t.at(1, j) = j;
    t.at(0, n - 1) = 1;
    t.at(1, n - 1) = 1;
    WatchModel m;
    ASSERT_EQ(m.Points_Set_XY(t), "");
    const bool marked = n < 1000;
    EXPECT_EQ(m.Points[2].Twin, marked) << n;
    EXPECT_EQ(m.Points[n].Twin, marked) << n;
    EXPECT_FALSE(m.Points[1].Twin) << n;
  }
}

TEST(FeatureviewModel, ValuesGiveRangesProfilesAndSpreads) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1}, {0, 1}}));
  ASSERT_EQ(m.Points_Set_Values(table<double>({{1, 3}, {2, 6}, {0, 4}})), "");
  ASSERT_EQ(m.FeatureRanges.size(), 3u);
  EXPECT_DOUBLE_EQ(m.FeatureRanges[1].Min, 2);
  EXPECT_DOUBLE_EQ(m.FeatureRanges[1].Max, 6);
  EXPECT_DOUBLE_EQ(m.ValueMin, 0);
  EXPECT_DOUBLE_EQ(m.ValueMax, 6);
  EXPECT_TRUE(m.XSpread);
  EXPECT_TRUE(m.ValuesLoaded);
  EXPECT_EQ(m.ZCount(), 3);
  // Three features: a triangle, first vertex up, radius (v - 0) × 20 / 6.
  const WatchSymbol& p = m.Points[2].Profile;
  EXPECT_EQ(p.Kind, kPolygon);
  ASSERT_EQ(p.VertexCount, 3);
  EXPECT_EQ(p.Vertices[0], (SymbolVertex{0, -10}));  // 3 × 20 / 6 upwards
  EXPECT_EQ(p.Vertices[1], (SymbolVertex{17, 10}));  // radius 20 at 120°
  EXPECT_EQ(p.Width, 20);
  EXPECT_EQ(m.Points_Set_Values(NumberTable{}), texts::GetResString(6002));
}

TEST(FeatureviewModel, EqualFeatureValuesGiveAnEmptyProfileInsteadOfFailing) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1}, {0, 1}}));
  ASSERT_EQ(m.Points_Set_Values(table<double>({{2, 2}, {2, 2}})), "");
  const WatchSymbol& p = m.Points[1].Profile;
  EXPECT_EQ(p.Kind, kEllipse);
  EXPECT_EQ(p.Vertices[2], (SymbolVertex{0, 0}));
  EXPECT_TRUE(m.ValuesLoaded);
}

TEST(FeatureviewModel, LoadingValuesFromThePinWarnsAndStops) {
  {
    FakeHost host;
    host.vectors = {std::vector<double>(1025, 1.0)};
    WatchModel m;
    m.Points_Set_XY(table<double>({{0}, {0}}));
    EXPECT_EQ(m.Points_Load_Values(host), "");
    EXPECT_EQ(host.warnings, std::vector<std::string>{texts::GetResString(6007)});
    EXPECT_FALSE(m.ValuesLoaded);
  }
  {
    FakeHost host;
    host.vectors = {{1, 10}, {3, 20}, {-5}, {9, 9}};
    WatchModel m;
    m.Points_Set_XY(table<double>({{0, 1, 2, 3}, {0, 1, 2, 3}}));
    bool loaded = true;
    EXPECT_EQ(m.Points_Load_Values(host, &loaded), "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(host.warnings, std::vector<std::string>{texts::GetResString(6008)});
    EXPECT_EQ(m.Points[3].Values, std::vector<double>{-5});
    EXPECT_EQ(m.Points[4].Values, std::vector<double>{0});
    EXPECT_DOUBLE_EQ(m.FeatureRanges[0].Min, 1);
    EXPECT_DOUBLE_EQ(m.FeatureRanges[1].Max, 20);
    EXPECT_FALSE(m.ValuesLoaded);
  }
  {
    FakeHost host;
    host.vectors = {{1, 10}, {3, 20}};
    WatchModel m;
    m.Points_Set_XY(table<double>({{0, 1}, {0, 1}}));
    bool loaded = false;
    m.Points_Load_Values(host, &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(host.warnings.empty());
    EXPECT_DOUBLE_EQ(m.ValueMin, 1);
    EXPECT_DOUBLE_EQ(m.ValueRange, 19);
    EXPECT_TRUE(m.ValuesLoaded);
  }
  {
    FakeHost host;  // no matrix at all
    WatchModel m;
    m.Points_Load_Values(host);
    EXPECT_EQ(host.warnings, std::vector<std::string>{texts::GetResString(6009)});
  }
}

TEST(FeatureviewModel, ClassNumbersCreateTheMissingClassesWithPeriodicColours) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2}, {0, 0, 0}}));
  ASSERT_EQ(m.Points_Set_Classes(table<double>({{1, 40, -3}})), "");
  ASSERT_EQ(m.Classes.size(), 41u);
  EXPECT_EQ(m.Class_Count(), 0);
  EXPECT_EQ(m.Classes[0].Color, rgb(255, 0, 0));
  EXPECT_EQ(m.Classes[34].Color, ClassColors()[1]);
  EXPECT_EQ(m.Classes[40].Color, ClassColors()[7]);
  EXPECT_EQ(m.Classes[40].Caption, "40");
  EXPECT_EQ(m.Points[3].ClassGiven, 0);
  EXPECT_EQ(m.GetClass(2), 40);
  EXPECT_THROW(m.GetPointColor(2), std::out_of_range);
  EXPECT_EQ(m.Points_Set_Classes(NumberTable{}), texts::GetResString(6005));
  // A class number beyond the view's classes (from a damaged stream) is refused before any point
  // takes a class and before a class is made; the highest allowed one is taken.
  EXPECT_EQ(m.Points_Set_Classes(table<double>({{2, 1e9, 1}})), texts::GetResString(6005));
  EXPECT_EQ(m.Points_Set_Classes(table<double>({{2, HUGE_VAL, 1}})), texts::GetResString(6005));
  EXPECT_EQ(m.Classes.size(), 41u);
  EXPECT_EQ(m.GetClass(1), 1);
  EXPECT_EQ(m.GetClass(2), 40);
  ASSERT_EQ(m.Points_Set_Classes(table<double>({{2, WatchModel::kMostClasses, std::nan("")}})), "");
  EXPECT_EQ(m.Classes.size(), static_cast<size_t>(WatchModel::kMostClasses) + 1);
  EXPECT_EQ(m.Points[3].ClassGiven, 0) << "a label that is no number is no class, as before";

  WatchModel fresh;
  EXPECT_EQ(fresh.Class_Add("A"), 1);
  EXPECT_EQ(fresh.Classes[1].Color, rgb(255, 255, 0));
  EXPECT_EQ(fresh.Classes[0].Caption, texts::GetResString(6006));
  EXPECT_EQ(fresh.Class_Add("B", rgb(1, 2, 3)), 2);
  EXPECT_EQ(fresh.Classes[2].Color, rgb(1, 2, 3));
}

TEST(FeatureviewModel, SymbolsAreBoxesOnlyWhenAxisParallel) {
  WatchModel m;
  ASSERT_EQ(m.Symbols.size(), 3u);
  EXPECT_EQ(m.Symbols[1].Kind, kPolygon);
  EXPECT_EQ(m.Symbols[1].Width, 20);
  EXPECT_EQ(m.Symbols[2].Kind, kRectangle);
  EXPECT_EQ(m.Symbol_Add(table<int32_t>({{0, 10, 0, -10}, {-10, 0, 10, 0}})), 3);
  EXPECT_EQ(m.Symbols[3].Kind, kPolygon);
  EXPECT_EQ(m.Symbols[3].Width, 20);
  m.Symbol_Add(table<int32_t>({{-2, 4, 4, -2}, {-1, -1, 3, 3}}));
  EXPECT_EQ(m.Symbols[4].Kind, kRectangle);
  EXPECT_EQ(m.Symbols[4].Height, 6);
}

TEST(FeatureviewModel, AnAxisBeyondTheFeaturesIsOnlyStored) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 4}, {0, 2}}));
  m.Points_Set_Values(table<double>({{1, 2}, {3, 4}, {5, 6}, {7, 9}}));
  m.CellsValid = true;
  EXPECT_FALSE(m.SetAxis_X(5));
  EXPECT_EQ(m.Axis_X, 5);
  EXPECT_FALSE(m.CellsValid);
  EXPECT_DOUBLE_EQ(m.Points[2].X, 4);
  m.CellsValid = true;
  EXPECT_FALSE(m.SetAxis_X(5));
  EXPECT_TRUE(m.CellsValid);

  EXPECT_TRUE(m.SetAxis_Y(3));
  EXPECT_DOUBLE_EQ(m.Points[2].Y, 9);
  EXPECT_DOUBLE_EQ(m.YMin, 7);
  EXPECT_DOUBLE_EQ(m.YMax, 9);
  EXPECT_TRUE(m.SetAxis_Y(-1));
  EXPECT_DOUBLE_EQ(m.Points[2].Y, 2);
  EXPECT_DOUBLE_EQ(m.YMax, m.YMax2D);
}

TEST(FeatureviewModel, NeighbourListsHoldThePointAndItsNearestOthers) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2, 3}, {0, 0, 0, 0}}));
  m.Points_Set_Values(table<double>({{0, 10, 1, 3}}));
  m.ShowNeighboursOf(1);
  m.Points[3].Neighbours.assign(7, 4);
  m.Calc_ALND();
  // Every other point of a small set, the farthest included.
  const std::vector<int32_t> expected{0, 1, 3, 4, 2, 0, 0};
  EXPECT_EQ(m.Points[1].Neighbours, expected);
  EXPECT_EQ(m.Points[3].Neighbours.size(), 1u);
  EXPECT_TRUE(m.Points[1].Selected);

  // A pair: each point has the other as its neighbour. Eight points: the five nearest.
  WatchModel pair;
  pair.Points_Set_XY(table<double>({{0, 1}, {0, 0}}));
  pair.Points_Set_Values(table<double>({{0, 5}}));
  pair.ShowNeighboursOf(2);
  pair.Calc_ALND();
  EXPECT_EQ(pair.Points[2].Neighbours, (std::vector<int32_t>{0, 2, 1, 0, 0, 0, 0}));
  WatchModel eight;
  eight.Points_Set_XY(table<double>({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0, 0}}));
  eight.Points_Set_Values(table<double>({{0, 70, 10, 60, 20, 50, 30, 40}}));
  eight.ShowNeighboursOf(1);
  eight.Calc_ALND();
  EXPECT_EQ(eight.Points[1].Neighbours, (std::vector<int32_t>{0, 1, 3, 5, 7, 8, 6}));

  m.Points[2].Values = {1, 2};
  EXPECT_THROW(m.Calc_ALND(), std::invalid_argument);
}

// A point whose distance is no number (a feature value that is none) is farther than every point
// with a distance: it was listed as the nearest, with its ray, where it came before the others.
TEST(FeatureviewModel, APointWithoutADistanceIsNoNearNeighbour) {
  const double nan = std::nan("");
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2, 3}, {0, 0, 0, 0}}));
  m.Points_Set_Values(table<double>({{0, nan, 5, 1}}));
  m.ShowNeighboursOf(1);
  m.Calc_ALND();
  EXPECT_EQ(m.Points[1].Neighbours, (std::vector<int32_t>{0, 1, 4, 3, 2, 0, 0}));
  WatchModel eight;
  eight.Points_Set_XY(table<double>({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0, 0}}));
  eight.Points_Set_Values(table<double>({{0, nan, 10, 60, 20, nan, 30, 40}}));
  eight.ShowNeighboursOf(1);
  eight.Calc_ALND();
  EXPECT_EQ(eight.Points[1].Neighbours, (std::vector<int32_t>{0, 1, 3, 5, 7, 8, 4}));
}

// The same four points at scales where the squares of their distances pass the double range or
// underflow to 0: the nearest others are still listed nearest first.
TEST(FeatureviewModel, NeighbourListsKeepTheirOrderBeyondTheRangeOfSquares) {
  for (double scale : {1e200, 1e-200}) {
    SCOPED_TRACE(scale);
    WatchModel m;
    m.Points_Set_XY(table<double>({{0, 1, 2, 3}, {0, 0, 0, 0}}));
    m.Points_Set_Values(table<double>({{0, 10 * scale, 1 * scale, 3 * scale}}));
    m.ShowNeighboursOf(1);
    m.Calc_ALND();
    EXPECT_EQ(m.Points[1].Neighbours, (std::vector<int32_t>{0, 1, 3, 4, 2, 0, 0}));
  }
  // At the ends of the double range the differences themselves pass it: -1.7e308 lies 7e307 from
  // -1e308, 2.7e308 from 1e308 and 3.4e308 from 1.7e308, the last two beyond the largest double.
  WatchModel ends;
  ends.Points_Set_XY(table<double>({{0, 1, 2, 3}, {0, 0, 0, 0}}));
  ends.Points_Set_Values(table<double>({{-1.7e308, 1.7e308, 1e308, -1e308}}));
  ends.ShowNeighboursOf(1);
  ends.Calc_ALND();
  EXPECT_EQ(ends.Points[1].Neighbours, (std::vector<int32_t>{0, 1, 4, 3, 2, 0, 0}));
}

// Values at the ends of the double range, whose span passes it, keep their places in the glyphs:
// the profile's radius and the size by Z were NaN, drawn as 0, where the middle value's are half.
TEST(FeatureviewModel, GlyphsOfValuesAtTheEndsOfTheDoubleRangeKeepTheirSizes) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2}, {0, 1, 2}}));
  ASSERT_EQ(m.Points_Set_Values(table<double>({{-1.7e308, 0, 1.7e308}})), "");
  EXPECT_EQ(m.Points[2].Profile.Vertices[2], (SymbolVertex{10, 10}));  // radius 1.7e308 x 20 / 3.4e308
  EXPECT_EQ(m.Points[3].Profile.Vertices[2], (SymbolVertex{20, 20}));
  m.Props.Z = 0;
  m.Props.PointSize = 20;
  m.Calc_Shapes();
  EXPECT_DOUBLE_EQ(m.Points[1].Shape.Width, 10);
  EXPECT_DOUBLE_EQ(m.Points[2].Shape.Width, 25);
  EXPECT_DOUBLE_EQ(m.Points[3].Shape.Width, 40);
}

// An infinite value is no extreme of its feature, and its glyph is held at the end of the range it
// lies beyond: the range was infinite, every other profile and size by Z the smallest, and the
// infinite value's own glyph as large as the 32-bit range or none. A value that is no number takes
// the smallest glyph, where its size by Z was NaN and the point neither seen nor hit. Through both
// deliveries.
TEST(FeatureviewModel, InfiniteValuesAreNoExtremesAndTheirGlyphsStayInTheRange) {
  const std::vector<double> values{0, 10, HUGE_VAL, -HUGE_VAL, 5, std::nan("")};
  for (const bool fromPin : {false, true}) {
    SCOPED_TRACE(fromPin ? "from the pin" : "set");
    WatchModel m;
    m.Points_Set_XY(table<double>({{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}}));
    if (fromPin) {
      FakeHost host;
      for (const double v : values) host.vectors.push_back({v});
      bool loaded = false;
      m.Points_Load_Values(host, &loaded);
      ASSERT_TRUE(loaded);
    } else {
      ASSERT_EQ(m.Points_Set_Values(table<double>({{0, 10, HUGE_VAL, -HUGE_VAL, 5, std::nan("")}})), "");
    }
    EXPECT_DOUBLE_EQ(m.FeatureRanges[0].Min, 0);
    EXPECT_DOUBLE_EQ(m.FeatureRanges[0].Max, 10);
    EXPECT_DOUBLE_EQ(m.ValueRange, 10);
    const int32_t radius[] = {0, 20, 20, 0, 10, 0};
    const double width[] = {10, 40, 40, 10, 25, 10};
    m.Props.Z = 0;
    m.Props.PointSize = 20;
    m.Calc_Shapes();
    for (int32_t i = 1; i <= 6; ++i) {
      EXPECT_EQ(m.Points[i].Profile.Vertices[2], (SymbolVertex{radius[i - 1], radius[i - 1]})) << i;
      EXPECT_DOUBLE_EQ(m.Points[i].Shape.Width, width[i - 1]) << i;
    }
  }
}

TEST(FeatureviewModel, SendingAPointToTheBackRenumbersCellsAndKeepsTheSpareRecord) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2}, {0, 0, 0}}));
  m.Points[1].Cell = {CellVertex{}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 0}};
  m.Points[3].Cell = {CellVertex{}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}};
  m.Points[3].Class = 5;
  m.SendToBack(3);
  EXPECT_EQ(m.Points[1].Id, 3);
  EXPECT_EQ(m.Points[2].Id, 1);
  EXPECT_EQ(m.Points[3].Id, 2);
  EXPECT_EQ(m.Points[2].Cell[1].Neighbour, 1);  // the old point 1 named point 3, now point 1
  EXPECT_EQ(m.Points[2].Cell[2].Neighbour, 0);
  EXPECT_EQ(m.Points[1].Cell[1].Neighbour, 2);
  EXPECT_EQ(m.Points[1].Cell[2].Neighbour, 3);
  EXPECT_EQ(m.Points[0].Class, 0);
  EXPECT_EQ(m.Points[0].Id, 0);
}

TEST(FeatureviewModel, SelectingWalksThePointsInOrder) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 2}, {0, 0, 0}}));
  m.Points[1].Selected = m.Points[3].Selected = true;
  EXPECT_EQ(m.SelectPoint(2), 2);
  EXPECT_FALSE(m.Points[1].Selected);
  EXPECT_TRUE(m.Points[2].Selected);
  EXPECT_FALSE(m.Points[3].Selected);
  EXPECT_EQ(m.SelectPoint(2), 0);
  EXPECT_EQ(m.SelectPoint(9), 0);
  EXPECT_FALSE(m.Points[2].Selected);
}

TEST(FeatureviewModel, ShapesFollowStyleSizeAndZ) {
  WatchModel m;
  m.Points_Set_XY(table<double>({{0, 1, 1}, {0, 1, 1}}));
  m.Points_Set_Values(table<double>({{0, 5, 10}}));
  m.Props.PointSize = 19;  // (19 + 1) / 20: the built-in glyphs keep their size
  m.Calc_Shapes();
  EXPECT_EQ(m.Points[1].Shape.Kind, kEllipse);
  EXPECT_EQ(m.Points[2].Shape.Kind, kPolygon);  // a twin shows the hexagon
  EXPECT_EQ(m.Points[2].Shape.Vertices[1], (SymbolVertex{8, -5}));
  EXPECT_DOUBLE_EQ(m.Points[1].Shape.Width, 20);

  m.Props.Z = 0;  // sizes from MinSize 10 to 10 + 20 / 20 × 30 = 40
  m.Props.PointSize = 20;
  m.Calc_Shapes();
  EXPECT_EQ(m.Points[1].Shape.Kind, kRectangle);
  EXPECT_DOUBLE_EQ(m.Points[1].Shape.Width, 10);
  EXPECT_DOUBLE_EQ(m.Points[3].Shape.Width, 40);
  EXPECT_EQ(m.Points[3].Shape.Vertices[2], (SymbolVertex{20, 20}));

  m.Props.Z = -1;
  m.Props.PointStyle = 0;  // caption boxes: width kept, height × PointSize / 20
  m.Points[1].CaptionLeft = -8, m.Points[1].CaptionRight = 8;
  m.Points[1].CaptionTop = -5, m.Points[1].CaptionBottom = 5;
  m.Props.PointSize = 40;
  m.Calc_Shapes();
  EXPECT_EQ(m.Points[1].Shape.Kind, kRectangle);
  EXPECT_EQ(m.Points[1].Shape.Vertices[2], (SymbolVertex{8, 10}));
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

TEST(FeatureviewModel, TipTextsNameThePointAndItsClass) {
  WatchModel m;
  m.Points_Set_XY(testing::table<double>({{0, 1}, {0, 1}}));
  EXPECT_EQ(m.TipText(2), " Nr.:2");
  m.Points[1].Caption = "Apfel";
  m.Class_Add("3 (Birne)");
  m.Points[1].Class = 1;
  EXPECT_EQ(m.TipText(1), " 1: Apfel\n" + texts::GetResString(6001) + "3 (Birne)");
  EXPECT_EQ(texts::GetResString(6001), " Klasse: ");
}

}  // namespace
}  // namespace featureview
