// The scatter view as a widget: drawing (with screenshots in build/test-output), the mouse, the
// keys, zoom, the property bag and the picture's output.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "featureview/nwatch.h"
#include "featureview/rounding.h"
#include "featureview_testing.h"
#include "platform/automation_error.h"
#include "platform/dynlib.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/wait.h"
#include "norvalis/testing/watchdog.h"

namespace featureview {
namespace {

using testing::FakeVoronoi;
using testing::table;

QRgb rgbOf(int32_t c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

struct ApplicationFirst {
  ApplicationFirst() {
    plat::qt::testing::application();
    plat::setProcessorFolder(std::getenv("NORVALIS_BIN_DIR"));  // where the geometry library is
  }
};

// A shown view of 320 × 320 pixels with the given points (x row, y row) and classes.
struct ShownView : ApplicationFirst {
  explicit ShownView(const NumberTable& xy, const NumberTable& classes = {}, bool realCells = false)
      : view(nullptr, realCells ? nullptr : std::make_unique<FakeVoronoi>()) {
    view.resize(320, 320);
    view.SetBackColor(0xFFFFFF);
    EXPECT_EQ(view.Points_Set_XY(xy), "");
    if (classes.IsArray()) {
      EXPECT_EQ(view.Points_Set_Classes(classes), "");
    }
    view.SetPointStyle(2);  // as the window does after delivery: the glyphs are made
    view.show();
    view.Refresh();
  }
  Pixel at(int32_t i) const { return PointToPixel(view.Model(), view.Geometry(), i); }
  QRgb pixel(int32_t x, int32_t y) const { return view.hdc().pixel(x, y); }
  void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint local,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* pic = view.picView();
    QMouseEvent e(type, QPointF(local), QPointF(pic->mapToGlobal(local)), button, buttons, mods);
    QApplication::sendEvent(pic, &e);
  }
  void click(Pixel p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {p.x, p.y}, mods);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {p.x, p.y}, mods);
  }
  // A key struck: pressed with the modifiers, then released with none, as the platform reports
  // it: the application keeps the modifiers of the last key, and the platform's later mouse
  // moves carry them (a Shift kept down switches the point tips off).
  void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods);
    QApplication::sendEvent(&view, &press);
    QTest::keyRelease(&view, static_cast<Qt::Key>(qtKey));
  }
  nWatch view;
};

NumberTable classPoints() {
  return table<double>({{1, 3, 2, 6, 7, 5, 8, 4}, {1, 2, 5, 6, 2, 8, 7, 4}});
}
NumberTable classLabels() { return table<double>({{1, 1, 1, 2, 2, 3, 3, 0}}); }

TEST(FeatureviewView, DrawsCellsClassAreasAndDelaunayEdges) {
  ShownView v(classPoints(), classLabels(), true);
  v.view.SetVoronoiGrid(1);
  v.view.SetClassAreas(1);
  v.view.SetDelaunayGrid(1);
  v.view.SetPointText(true);
  v.view.Refresh();
  plat::qt::testing::screenshot(v.view, "featureview_cells_areas");
  const WatchModel& m = v.view.Model();
  ASSERT_GT(m.Points[1].Cell.size(), 3u);
  // Beside point 1 (class 1) its cell is filled with class 1's colour, the point itself white.
  const Pixel p1 = v.at(1);
  EXPECT_EQ(v.pixel(p1.x + 6, p1.y), qRgb(255, 255, 255));
  EXPECT_EQ(v.pixel(p1.x - 15, p1.y + 15), rgbOf(m.Classes[1].Color));
  // The frame is black.
  EXPECT_EQ(v.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(v.pixel(1, 100), qRgb(0, 0, 0));

  v.view.SetVoronoiGrid(2);
  v.view.SetClassAreas(0);
  v.view.SetDelaunayGrid(0);
  v.view.Refresh();
  plat::qt::testing::screenshot(v.view, "featureview_class_boundaries");
  EXPECT_EQ(v.pixel(p1.x + 6, p1.y), rgbOf(m.Classes[1].Color));
}

// Features of very different spans on the axes: the cells' rectangle reaches ten times the wide
// span beyond the points, billions of pixels along the narrow axis, where the line walk took 2^31
// steps per edge and the fill's differences overflowed. The view draws at once, its cells where
// they lie.
TEST(FeatureviewView, CellsOfAxesOfVeryDifferentSpansDrawAtOnce) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(20));
  ShownView v(table<double>({{0, 1, 2, 3}, {0, 1, 0, 1}}), table<double>({{1, 2, 1, 2}}), true);
  ASSERT_EQ(v.view.Points_Set_Values(table<double>({{0, 1e6, 2e6, 3e6}, {0, 1e-3, 2e-3, 0.5e-3}})), "");
  v.view.SetVoronoiGrid(1);
  v.view.SetClassAreas(1);
  v.view.SetAxis_X(0);
  v.view.SetAxis_Y(1);
  v.view.Refresh();
  plat::qt::testing::screenshot(v.view, "featureview_cells_of_unlike_spans");
  // The cells are upright strips: between points 1 and 2 lies their border, a black column
  // across the picture, with point 1's class colour left of it and point 2's right of it.
  const WatchModel& m = v.view.Model();
  const int32_t border = (v.at(1).x + v.at(2).x) / 2, row = v.view.Geometry().PlotHeight / 3;
  int32_t black = -1;
  for (int32_t x = border - 2; x <= border + 2; ++x)
    if (v.pixel(x, row) == qRgb(0, 0, 0)) black = x;
  ASSERT_GE(black, 0) << "no border near column " << border;
  EXPECT_EQ(v.pixel(black - 5, row), rgbOf(m.Classes[1].Color));
  EXPECT_EQ(v.pixel(black + 5, row), rgbOf(m.Classes[2].Color));
}

// With a cell display on, coordinates beyond single precision and a point without a number were
// refused as the XY data ("Übergabe der XY-Daten gescheitert!"), so that the window did not open.
TEST(FeatureviewView, CellsOfFarPointsAndOfAPointWithoutANumber) {
  ApplicationFirst app;
  nWatch view;
  view.resize(320, 320);
  view.SetVoronoiGrid(1);
  ASSERT_EQ(view.Points_Set_XY(table<double>({{0, 1e300, 2e300, std::nan("")}, {0, 1e300, 0, 1}})), "");
  const WatchModel& m = view.Model();
  EXPECT_TRUE(m.CellsValid);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_GE(m.Points[i].Cell.size(), 4u) << i;  // three corners or more
  EXPECT_EQ(m.Points[4].Cell.size(), 1u);
}

TEST(FeatureviewView, SmallSymbolsAreSetPixelByPixel) {
  ShownView v(table<double>({{0, 10}, {0, 10}}), table<double>({{1, 2}}));
  v.view.SetPointSize(3);
  const Pixel p = v.at(1);
  const QRgb c = rgbOf(v.view.Model().Classes[1].Color);
  EXPECT_EQ(v.pixel(p.x - 1, p.y - 1), c);
  EXPECT_EQ(v.pixel(p.x, p.y), c);
  EXPECT_EQ(v.pixel(p.x + 1, p.y), qRgb(255, 255, 255));
  EXPECT_EQ(v.pixel(p.x, p.y + 1), qRgb(255, 255, 255));
}

TEST(FeatureviewView, ZoomIsHeldBetweenOneAndOneHundredFold) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  std::vector<int32_t> raised;
  v.view.CangeZoom = [&](int32_t& zoom) { raised.push_back(zoom); };
  v.view.SetZoom(50);
  EXPECT_EQ(v.view.Zoom(), 100);
  v.view.SetZoom(20000);
  EXPECT_EQ(v.view.Zoom(), 10000);
  v.view.SetZoom(100);
  v.key(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(v.view.Zoom(), 100);
  v.key(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(v.view.Zoom(), 150);
  EXPECT_EQ(raised, (std::vector<int32_t>{100, 150}));
  v.key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(v.view.Zoom(), 100);
}

TEST(FeatureviewView, PageKeysStepTheSizingFeatureWithinItsRange) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  v.view.Points_Set_Values(table<double>({{1, 2}, {3, 4}}));
  std::vector<int32_t> raised;
  v.view.CangeZ = [&](int32_t z) { raised.push_back(z); };
  v.key(Qt::Key_PageDown);
  v.key(Qt::Key_PageUp);
  v.key(Qt::Key_PageUp);
  v.key(Qt::Key_PageUp);
  v.key(Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(raised, (std::vector<int32_t>{-1, 0, 1, 1, -1}));
}

TEST(FeatureviewView, ClickingAPointRaisesPointClickAndShowsItsNeighbours) {
  ShownView v(table<double>({{0, 10, 10, 2}, {0, 10, 0, 8}}));
  v.view.Points_Set_Values(table<double>({{0, 10, 8, 1}}));
  std::vector<int32_t> clicked;
  v.view.PointClick = [&](int32_t id, int16_t&) { clicked.push_back(id); };
  v.click(v.at(1));
  EXPECT_EQ(clicked, std::vector<int32_t>{1});
  const WatchModel& m = v.view.Model();
  EXPECT_TRUE(m.Points[1].Selected);
  EXPECT_EQ(m.Points[1].Neighbours[2], 4);
  EXPECT_EQ(m.Points[1].Neighbours[3], 3);
  EXPECT_EQ(m.Points[1].Neighbours[4], 2);
  plat::qt::testing::screenshot(v.view, "featureview_neighbours");
  // The path runs through every other point of the small set: its last leg, from point 3 to the
  // farthest, point 2, is drawn in red.
  const Pixel leg = VertexToPixel(m, v.view.Geometry(), 10, 5);
  EXPECT_EQ(v.pixel(leg.x, leg.y), qRgb(255, 0, 0));

  // Pressed on one point and released on another: no click.
  v.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {v.at(2).x, v.at(2).y});
  v.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {v.at(3).x, v.at(3).y});
  EXPECT_EQ(clicked.size(), 1u);
}

// A neighbour whose coordinate is no number has no place: no ray goes to it, where a ray ran to
// the window's corner, to which rounding took the point.
TEST(FeatureviewView, NoRayGoesToANeighbourWithoutAPlace) {
  ShownView v(table<double>({{0, 10, std::nan(""), 5}, {0, 10, 0, 5}}));
  v.view.SetNNStyle(1);
  v.view.Points_Set_Values(table<double>({{0, 10, 0.1, 5}}));
  v.click(v.at(1));
  const WatchModel& m = v.view.Model();
  ASSERT_EQ(m.Points[1].Neighbours[2], 3);
  plat::qt::testing::screenshot(v.view, "featureview_neighbour_without_a_place");
  const Pixel p = v.at(1);
  // Up and left of it nothing is drawn: neither the point, at the left edge where rounding took
  // it, nor a ray, towards that edge or the far place the point now takes.
  for (const Pixel& off : {Pixel{3 - p.x, 0}, Pixel{-14, -14}, Pixel{-p.x / 2, -p.y / 2}})
    EXPECT_EQ(v.pixel(p.x + off.x, p.y + off.y), qRgb(255, 255, 255)) << off.x << "," << off.y;
  // The rays to the points that have a place are drawn.
  const Pixel ray = VertexToPixel(m, v.view.Geometry(), 2.5, 2.5);
  EXPECT_EQ(v.pixel(ray.x, ray.y), qRgb(255, 0, 0));
}

// A point with an infinite coordinate has no place either, and the others keep theirs: the
// infinity made the axis's range infinite and put every other point on the square's edge. No ray
// runs to it, along its row towards either edge, and the rays to the others are drawn.
TEST(FeatureviewView, APointWithAnInfiniteCoordinateIsNotDrawnAndTheOthersKeepTheirPlaces) {
  for (const double bad : {HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(bad);
    ShownView v(table<double>({{0, 10, bad, 5}, {0, 10, 5, 5}}));
    v.view.SetNNStyle(1);
    v.view.Points_Set_Values(table<double>({{0, 10, 0.1, 5}}));
    v.click(v.at(1));
    const WatchModel& m = v.view.Model();
    ASSERT_EQ(m.Points[1].Neighbours[2], 3);
    plat::qt::testing::screenshot(v.view, bad > 0 ? "featureview_infinite_coordinate" : "featureview_minus_infinite_coordinate");
    const PlotGeometry& g = v.view.Geometry();
    EXPECT_EQ(v.at(1), VertexToPixel(m, g, 0, 0));
    EXPECT_EQ(v.at(2).x - v.at(1).x, v.at(1).y - v.at(2).y) << "the square shows both axes alike";
    EXPECT_GT(v.at(2).x - v.at(1).x, 200);
    // The row of the point's other coordinate, between the clicked point and both edges.
    const Pixel row = VertexToPixel(m, g, 0, 5);
    for (const int32_t x : {row.x / 2, (row.x + g.PlotWidth) / 2})
      EXPECT_EQ(v.pixel(x, row.y), qRgb(255, 255, 255)) << x;
    const Pixel ray = VertexToPixel(m, g, 2.5, 2.5);
    EXPECT_EQ(v.pixel(ray.x, ray.y), qRgb(255, 0, 0));
  }
}

TEST(FeatureviewView, CtrlClickSendsTheTopPointToTheBack) {
  // Points 1 and 2 overlap; point 2 is drawn last and lies on top.
  ShownView v(table<double>({{0, 0.1, 10}, {0, 0, 10}}), table<double>({{1, 2, 1}}));
  const Pixel p = v.at(2);
  EXPECT_EQ(v.pixel(p.x, p.y), rgbOf(v.view.Model().Classes[2].Color));
  int clicks = 0;
  v.view.PointClick = [&](int32_t, int16_t&) { ++clicks; };
  v.click(p, Qt::ControlModifier);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(v.view.Model().Points[1].Id, 2);
  EXPECT_EQ(v.view.Model().Points[2].Id, 1);
  EXPECT_EQ(v.pixel(p.x, p.y), rgbOf(v.view.Model().Classes[1].Color));
}

TEST(FeatureviewView, RightDragUpwardsZoomsByEPerHundredPixels) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  int32_t last = 0;
  v.view.CangeZoom = [&](int32_t& zoom) { last = zoom; };
  v.mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {150, 200});
  v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {150, 100});
  v.mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {150, 100});
  EXPECT_EQ(v.view.Zoom(), 272);
  EXPECT_EQ(last, 272);
}

TEST(FeatureviewView, LeftDragPansOnlyWhenZoomedIn) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  auto drag = [&](QPoint from, QPoint to) {
    v.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    v.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
  };
  drag({150, 150}, {100, 120});
  EXPECT_EQ(v.view.Geometry().ScrollX, 0);
  v.view.SetZoom(200);
  drag({150, 150}, {100, 120});
  EXPECT_EQ(v.view.Geometry().ScrollX, -50);
  EXPECT_EQ(v.view.Geometry().ScrollY, -30);
  plat::qt::testing::screenshot(v.view, "featureview_zoomed");
}

TEST(FeatureviewView, PropertiesGoToTheBagAsTheirNames) {
  plat::qt::testing::application();
  nWatch view(nullptr, std::make_unique<FakeVoronoi>());
  zkPropertyBag bag;
  view.WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("Zoom"));
  EXPECT_FALSE(bag.Contains("PointSize"));
  view.Model().Props.Zoom = 2.5;
  view.Model().Props.NNStyle = 1;
  view.WriteProperties(bag);
  EXPECT_DOUBLE_EQ(bag.ReadProperty("Zoom").toDouble(), 250);
  nWatch other(nullptr, std::make_unique<FakeVoronoi>());
  other.ReadProperties(bag);
  EXPECT_EQ(other.Zoom(), 250);
  EXPECT_EQ(other.NNStyle(), 1);
  EXPECT_EQ(other.PointSize(), 20);
  EXPECT_EQ(other.PointStyle(), 2);

  try {
    other.SetPointCount(3);
    ADD_FAILURE() << "PointCount was set";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 393);
  }
}

TEST(FeatureviewView, PictureGoesToABitmapFileAndAVectorPicture) {
  ShownView v(classPoints(), classLabels());
  const QByteArray svg = v.view.GetMetafile();
  EXPECT_TRUE(svg.contains("<svg"));
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/view.bmp").toStdString();
  v.view.Save(file);
  QImage saved(QString::fromStdString(file));
  EXPECT_EQ(saved.size(), QSize(v.view.Geometry().PlotWidth, v.view.Geometry().PlotHeight));
  EXPECT_THROW(v.view.Save(dir.path().toStdString() + "/missing/view.bmp"), std::runtime_error);

  v.view.CopyToClipboard();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasImage());
  EXPECT_TRUE(copied->data("image/svg+xml").contains("<svg"));

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.path() + "/view.pdf");
  v.view.PrintOut(printer);
  EXPECT_GT(QFile(dir.path() + "/view.pdf").size(), 1000);
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

// Holds the left button on the navigator button at local (x, y) of the button, then moves by
// (dx, dy) from the anchor the navigator chose and releases.
void dragNavigator(nWatch& view, int dx, int dy) {
  QWidget* nav = view.findChild<QWidget*>("picPreView");
  ASSERT_NE(nav, nullptr);
  auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, QPoint local) {
    QMouseEvent e(type, QPointF(local), QPointF(nav->mapToGlobal(local)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(nav, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
  const QPoint anchor = nav->mapFromGlobal(QCursor::pos());
  send(QEvent::MouseMove, Qt::LeftButton, anchor + QPoint(dx, dy));
  send(QEvent::MouseButtonRelease, Qt::NoButton, anchor + QPoint(dx, dy));
}

TEST(FeatureviewView, TheNavigatorFrameMovesTheViewOnlyWhenZoomedIn) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  const QPoint cursor = QCursor::pos();  // the navigator moves the mouse pointer
  dragNavigator(v.view, 20, 10);
  EXPECT_EQ(v.view.Geometry().ScrollX, 0);
  v.view.SetZoom(200);
  dragNavigator(v.view, 20, 10);
  // The frame is half the overview's side (112 of 225 pixels); 20 frame pixels are 20 × the
  // plot's side / 112 picture pixels.
  const int32_t side = v.view.Geometry().PlotWidth;
  EXPECT_EQ(v.view.Geometry().ScrollX, nint(-20.0 * side / 112));
  EXPECT_EQ(v.view.Geometry().ScrollY, nint(-10.0 * side / 112));
  QCursor::setPos(cursor);
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

TEST(FeatureviewView, SelectorBarsChooseTheAxesAndHomeGoesBack) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  v.view.Points_Set_Values(table<double>({{1, 2}, {3, 7}}));
  v.view.SetSelector(true);
  v.view.Refresh();
  int changes = 0;
  v.view.Cange = [&] { ++changes; };
  auto* h = v.view.findChild<QScrollBar*>("HScroll2");
  auto* y = v.view.findChild<QScrollBar*>("VScroll2");
  ASSERT_TRUE(h && y && h->isVisible());
  EXPECT_EQ(h->maximum(), 1);
  h->setValue(1);
  y->setValue(0);
  EXPECT_EQ(v.view.Axis_X(), 1);
  EXPECT_EQ(v.view.Axis_Y(), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(v.view.Model().Points[2].X, 7);
  plat::qt::testing::screenshot(v.view, "featureview_selector");
  v.view.findChild<QPushButton*>("btnHome")->click();
  EXPECT_EQ(v.view.Axis_X(), -1);
  EXPECT_EQ(v.view.Axis_Y(), -1);
  EXPECT_EQ(h->value(), -1);
  EXPECT_TRUE(v.view.AutoRefresh());
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

// A square wider than the bar's 32767 units: the thumb dragged to the end shows the far edge, and
// the bars set anew (as every layout and redraw of the window does) leave the view where it is.
TEST(FeatureviewView, AViewPannedBeyondTheBarsUnitsStaysWhereItIsWhenTheBarsAreSetAgain) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  v.view.resize(600, 600);
  v.view.SetZoom(10000);
  v.view.Refresh();
  auto* h = v.view.findChild<QScrollBar*>("HScroll1");
  ASSERT_NE(h, nullptr);
  const PlotGeometry& g = v.view.Geometry();
  ASSERT_GT(g.PlotBase * 100 - g.PlotWidth, 32767);
  ASSERT_EQ(h->maximum(), 32767);
  h->triggerAction(QAbstractSlider::SliderToMaximum);
  const int32_t farEnd = g.ScrollX;
  EXPECT_EQ(farEnd, g.PlotWidth - g.PlotBase * 100);
  v.view.Refresh();
  EXPECT_EQ(h->value(), 32767);
  EXPECT_EQ(g.ScrollX, farEnd);
  // Half way along, likewise.
  h->setValue(16000);
  const int32_t halfWay = g.ScrollX;
  v.view.Refresh();
  EXPECT_EQ(h->value(), 16000);
  EXPECT_EQ(g.ScrollX, halfWay);
}

TEST(FeatureviewView, APanDragLeftOfThePictureKeepsScrollingUntilReleased) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  // The pointer of the screen stays away from the view, whose moves would end the auto-scroll.
  const QPoint cursor = QCursor::pos();
  QCursor::setPos(v.view.mapToGlobal(QPoint(v.view.width() + 200, v.view.height() + 200)));
  QApplication::processEvents();
  v.view.SetZoom(200);
  v.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {150, 150});
  v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {-20, 150});
  EXPECT_EQ(v.view.Geometry().ScrollX, 0);
  // 20 pixels more with every tick after the first jump; a loaded machine may take longer to tick.
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.view.Geometry().ScrollX <= -190; }, 2000));
  const int32_t scrolled = v.view.Geometry().ScrollX;
  v.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {-20, 150});
  plat::qt::testing::waitPast(100);
  EXPECT_EQ(v.view.Geometry().ScrollX, scrolled);
  QCursor::setPos(cursor);
}

// The point tip's window while it shows, else null.
QLabel* shownTip() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* label = qobject_cast<QLabel*>(w);
        label != nullptr && label->isVisible() && (label->windowFlags() & Qt::ToolTip) == Qt::ToolTip)
      return label;
  return nullptr;
}

// The tip of a point named by its picture file: the whole name in one line of the tip window,
// and the whole window on the screen, also for a long name with the pointer near the right edge
// or the bottom right corner.
TEST(FeatureviewView, APointsTipShowsItsWholeFileName) {
  NumberTable xy(2, 12);
  for (int32_t i = 0; i < 12; ++i) {
    xy.at(0, i) = i % 4;
    xy.at(1, i) = i / 4;
  }
  ShownView v(xy);
  const Pixel p = v.at(12);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct CursorBack {
    QPoint at = QCursor::pos();
    ~CursorBack() { QCursor::setPos(at); }
  } cursorBack;
  const std::string longName = "/daten/bilder/serie_2026_12_17/probe_0001_links_oben_beleuchtung_seitlich_"
                               "vergroessert_nachbearbeitet.bmp";
  const struct {
    const char* name;
    std::string caption;
    QPoint pointer;  // on the screen, away from the view, whose moves would switch the tips off
  } cases[] = {
      {"below and right of the view", "/daten/bilder/probe_0001_links_oben.bmp",
       v.view.mapToGlobal(QPoint(v.view.width() + 200, v.view.height() + 200))},
      {"300 pixels from the right edge", longName, QPoint(area.right() + 1 - 300, area.top() + 400)},
      {"in the bottom right corner", longName, QPoint(area.right() - 2, area.bottom() - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(v.view.frameGeometry().contains(c.pointer));
    v.view.Model().Points[12].Caption = c.caption;
    v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {1, 1});  // off the point: the tip goes
    QCursor::setPos(c.pointer);
    QApplication::processEvents();
    // The first move switches the tips on, the next one over the point starts the tip's delay.
    for (int k = 0; k < 3; ++k) v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {p.x, p.y + k % 2});
    QLabel* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = shownTip()) != nullptr; }, 2000));
    const QString text = QString::fromStdString(" 12: " + c.caption);
    EXPECT_EQ(tip->text(), text);
    const QFontMetrics fm = tip->fontMetrics();
    // The room the label leaves its text: inside the frame and margins, less its indent.
    EXPECT_GE(tip->contentsRect().width() - fm.horizontalAdvance('x'), fm.horizontalAdvance(text));
    EXPECT_EQ((tip->contentsRect().height() + fm.leading()) / fm.lineSpacing(), 1);
    if (c.caption == longName) {
      EXPECT_GT(tip->width(), 300) << "the tip is wider than the room right of the pointer";
    }
    EXPECT_TRUE(area.contains(tip->geometry())) << "the tip leaves the screen";
    EXPECT_FALSE(tip->geometry().contains(c.pointer)) << "the tip covers the pointer";
    plat::qt::testing::screenshot(*tip, c.caption == longName ? "featureview_point_tip_long_name" : "featureview_point_tip");
  }
  v.mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {1, 1});
}

}  // namespace
}  // namespace featureview

namespace featureview {
namespace {

// The screen's pointer put on places of the shown view as a user's mouse puts it: the view gets
// each move from the platform, and the pointer is back where it was afterwards.
struct Pointer {
  QPoint was = QCursor::pos();
  ~Pointer() { QCursor::setPos(was); }
  // Moves the pointer to `local` of the view's picture.
  static void to(ShownView& v, QPoint local) {
    QCursor::setPos(v.view.picView()->mapToGlobal(local));
    QApplication::processEvents();
  }
  // Rests the pointer on point i: the first move over it gives the tip its text, the next one
  // starts the tip's delay. The tip's window once it shows.
  static QLabel* restOn(ShownView& v, int32_t i) {
    const Pixel p = v.at(i);
    to(v, {p.x, p.y});
    to(v, {p.x, p.y + 1});
    QLabel* tip = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (tip = shownTip()) != nullptr; }, 2000)) << "no tip for point " << i;
    return tip;
  }
};

// Each point's tip goes below the pointer where that point is: also when the pointer comes
// straight from another point whose tip shows, and then as when it comes from empty space.
TEST(FeatureviewView, APointsTipGoesWhereThePointerIsNotWhereThePreviousTipWas) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  Pointer pointer;
  Pointer::to(v, {v.view.picView()->width() / 2, v.view.picView()->height() / 2});
  QLabel* tip = Pointer::restOn(v, 1);
  ASSERT_NE(tip, nullptr);
  const QPoint first = QCursor::pos();
  EXPECT_EQ(tip->pos(), first + QPoint(0, 20));
  EXPECT_EQ(tip->text(), " Nr.:1");

  const Pixel p2 = v.at(2);
  Pointer::to(v, {p2.x, p2.y});
  const QPoint second = QCursor::pos();
  ASSERT_GT((second - first).manhattanLength(), 200);
  ASSERT_EQ(shownTip(), tip);
  EXPECT_EQ(tip->text(), " Nr.:2");
  EXPECT_EQ(tip->pos(), second + QPoint(0, 20)) << "the tip stays where point 1's was, at " << first.x() << ", " << first.y() + 20;
  plat::qt::testing::waitPast(50);
  EXPECT_EQ(tip->pos(), second + QPoint(0, 20));
  plat::qt::testing::screenshot(*tip, "featureview_point_tip_after_another");

  Pointer::to(v, {v.view.picView()->width() / 2, v.view.picView()->height() / 2});
  EXPECT_EQ(shownTip(), nullptr);
  tip = Pointer::restOn(v, 2);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->pos(), second + QPoint(0, 21));
}

// A point named by a path wider than the screen: its tip is wrapped to the screen's width and
// shows every character of the name, on the screen and off the pointer.
TEST(FeatureviewView, APointsTipWiderThanTheScreenIsWrappedNotCut) {
  ShownView v(table<double>({{0, 10}, {0, 10}}));
  const QRect area = v.view.screen()->availableGeometry();
  std::string path = "/daten/bilder/serie_2026_12_17/probe_0001_links_oben_beleuchtung_seitlich_mit_langem_Dateinamen";
  while (QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(path)) < 2 * area.width())
    path += "_und_noch_mehr";
  path += ".bmp";
  v.view.Model().Points[1].Caption = path;
  Pointer pointer;
  Pointer::to(v, {v.view.picView()->width() / 2, v.view.picView()->height() / 2});
  QLabel* tip = Pointer::restOn(v, 1);
  ASSERT_NE(tip, nullptr);
  const QString text = QString::fromStdString(" 1: " + path);
  const QStringList lines = tip->text().split('\n');
  EXPECT_GE(lines.size(), 3);
  EXPECT_EQ(QString(tip->text()).remove('\n').remove(' '), QString(text).remove(' ')) << "characters are missing";
  const QFontMetrics fm = tip->fontMetrics();
  // The room the label leaves its text: inside the frame and margins, less its indent.
  const int room = tip->contentsRect().width() - fm.horizontalAdvance('x');
  for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
  EXPECT_GE(tip->contentsRect().height(), lines.size() * fm.lineSpacing() - fm.leading()) << "lines are cut";
  EXPECT_LE(tip->width(), area.width());
  EXPECT_TRUE(area.contains(tip->geometry())) << "the tip leaves the screen";
  EXPECT_FALSE(tip->geometry().contains(QCursor::pos())) << "the tip covers the pointer";
  plat::qt::testing::screenshot(*tip, "featureview_point_tip_wider_than_the_screen");
}

}  // namespace
}  // namespace featureview
