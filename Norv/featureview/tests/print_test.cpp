// Printing the scatter view: on the program's current printer (where Print Setup points), nothing
// and no error without a printer, and the caption's top 20 mm below the paper's edge.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainterPath>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPolygonF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTransform>
#include <climits>

#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkScreen.h"
#include "featureview/nwatch.h"
#include "featureview_testing.h"
#include "platform/qt/testing/dialog_driver.h"

namespace featureview {
namespace {

struct PrintApplicationFirst {
  PrintApplicationFirst() { plat::qt::testing::application(); }
};

// A shown view of three points, its form captioned "Zizuzi Zedidar,1".
struct PrintedView : PrintApplicationFirst {
  PrintedView() : view(nullptr, std::make_unique<testing::FakeVoronoi>()) {
    view.setWindowTitle("Zizuzi Zedidar,1");
    view.resize(320, 320);
    EXPECT_EQ(view.Points_Set_XY(testing::table<double>({{0, 1, 3}, {0, 2, 1}})), "");
    view.show();
    view.Refresh();
  }
  nWatch view;
};

using ostrakit::testing::PrinterScope;

TEST(FeatureviewPrint, PrintsOnTheCurrentPrinterAndWithoutOneNeitherPrintsNorFails) {
  PrintedView v;
  QTemporaryDir dir;
  const QString pdf = dir.path() + "/scatter.pdf";
  {
    const PrinterScope printer(pdf);
    EXPECT_NO_THROW(v.view.PrintOut());
  }
  EXPECT_GT(QFile(pdf).size(), 1000) << "printed where Print Setup points";
  QFile::remove(plat::qt::testing::screenshotPath("scatter_print.pdf"));
  EXPECT_TRUE(QFile::copy(pdf, plat::qt::testing::screenshotPath("scatter_print.pdf")));
  {
    const PrinterScope none("");
    EXPECT_NO_THROW(v.view.PrintOut());
  }
  // A printer set up afterwards prints.
  const QString again = dir.path() + "/again.pdf";
  {
    const PrinterScope printer(again);
    v.view.PrintOut();
  }
  EXPECT_GT(QFile(again).size(), 1000);
}

// A paint engine that keeps the texts drawn: their baselines and fonts; of everything else it keeps
// only the box that holds all of it, in device pixels.
class TextRecordingEngine : public QPaintEngine {
 public:
  struct Text {
    QString text;
    QPointF baseline;
    QFont font;
  };
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.push_back({item.text(), p, item.font()}); }
  void drawPath(const QPainterPath& path) override { shapes |= transform.mapRect(path.boundingRect()); }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) shapes |= transform.mapRect(rects[i]);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << points[i];
    shapes |= transform.map(polygon).boundingRect();
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<Text> texts;
  QRectF shapes;

 private:
  QTransform transform;
};

// An A4 page at 600 dots per inch whose printable area lies `margin` millimetres inside the paper
// on every side (0: the whole paper, no physical offsets).
class A4PrintEngine : public QPrintEngine {
 public:
  static constexpr int kDpi = 600;
  explicit A4PrintEngine(double margin = 0) : margin_(margin) {}
  bool newPage() override { return true; }
  bool abort() override { return true; }
  QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
  void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
  QVariant property(PrintEnginePropertyKey key) const override {
    switch (key) {
      case PPK_Resolution: return kDpi;
      case PPK_OutputFileName: return QStringLiteral("recorded.pdf");  // somewhere to print
      case PPK_QPageLayout: return QVariant::fromValue(layout());
      case PPK_PageRect: return layout().paintRectPixels(kDpi);
      case PPK_PaperRect: return layout().fullRectPixels(kDpi);
      default: return {};
    }
  }
  int metric(QPaintDevice::PaintDeviceMetric m) const override {
    const QRect page = layout().paintRectPixels(kDpi);
    switch (m) {
      case QPaintDevice::PdmWidth: return page.width();
      case QPaintDevice::PdmHeight: return page.height();
      case QPaintDevice::PdmWidthMM: return static_cast<int>(210 - 2 * margin_);
      case QPaintDevice::PdmHeightMM: return static_cast<int>(297 - 2 * margin_);
      case QPaintDevice::PdmDpiX:
      case QPaintDevice::PdmDpiY:
      case QPaintDevice::PdmPhysicalDpiX:
      case QPaintDevice::PdmPhysicalDpiY: return kDpi;
      case QPaintDevice::PdmNumColors: return INT_MAX;
      case QPaintDevice::PdmDepth: return 32;
      case QPaintDevice::PdmDevicePixelRatio: return 1;
      case QPaintDevice::PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QPageLayout layout() const {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(margin_, margin_, margin_, margin_),
                       QPageLayout::Millimeter);
  }
  double margin_;
};

class RecordingPrinter : public QPrinter {
 public:
  explicit RecordingPrinter(double margin = 0) : print(margin) {
    setOutputFormat(QPrinter::PdfFormat);
    setEngines(&print, &paint);
  }
  A4PrintEngine print;
  TextRecordingEngine paint;
};

TEST(FeatureviewPrint, TheCaptionsTopLiesTwentyMillimetresBelowThePapersEdge) {
  PrintedView v;
  RecordingPrinter printer;
  ASSERT_TRUE(v.view.PrintOut(printer));
  const TextRecordingEngine::Text* caption = nullptr;
  for (const TextRecordingEngine::Text& t : printer.paint.texts)
    if (t.text == "Zizuzi Zedidar,1") caption = &t;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->font.family(), "Tahoma");
  const double ascent = QFontMetricsF(caption->font, &printer).ascent();
  EXPECT_GT(ascent, 50.0) << "12 points at 600 dots per inch";
  const double top = (caption->baseline.y() - ascent) * 25.4 / A4PrintEngine::kDpi;
  EXPECT_NEAR(top, 20.0, 0.25) << "the caption's top in millimetres";
}

// On a printer whose printable area starts 6 mm inside the paper the page keeps its place on the
// paper: the caption's top 20 mm and the square 30 mm below the paper's top edge, the square 25 mm
// from its left and right edges (the square's top lay 6 mm higher, the offset taken off twice).
TEST(FeatureviewPrint, APrintersOffsetsLeaveTheMarginsOnThePaperAsTheyAre) {
  PrintedView v;
  constexpr double kMargin = 6;
  RecordingPrinter printer(kMargin);
  ASSERT_TRUE(v.view.PrintOut(printer));
  const auto mm = [](double pixels) { return pixels * 25.4 / A4PrintEngine::kDpi + kMargin; };
  const TextRecordingEngine::Text* caption = nullptr;
  for (const TextRecordingEngine::Text& t : printer.paint.texts)
    if (t.text == "Zizuzi Zedidar,1") caption = &t;
  ASSERT_NE(caption, nullptr);
  EXPECT_NEAR(mm(caption->baseline.y() - QFontMetricsF(caption->font, &printer).ascent()), 20.0, 0.25);
  const QRectF square = printer.paint.shapes;
  ASSERT_FALSE(square.isEmpty());
  EXPECT_NEAR(mm(square.top()), 30.0, 0.25);
  EXPECT_NEAR(mm(square.left()), 25.0, 0.25);
  EXPECT_NEAR(210 - mm(square.right()), 25.0, 1.0);  // the view's frame ends a view pixel inside
}

}  // namespace
}  // namespace featureview
