// Screen, printer, system metrics and colours, bitmap sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinterInfo>
#include <QScreen>

#include "Ostrakit/zkScreen.h"
#include "gui_support.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;


TEST(SystemMetrics, PixelsTwipsAndTheRefusedScaleMode) {
  ot::app();
  const int dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  ASSERT_EQ(dpi, 96) << "the offscreen screen is expected at 96 dots per inch";
  zkSystemMetrics m;
  const int32_t width = QGuiApplication::primaryScreen()->geometry().width();
  EXPECT_EQ(m.ScreenX(), width);
  m.ScaleMode(1);
  EXPECT_EQ(m.ScreenX(), 15 * width);
  auto e = ot::errorOf([&] { m.ScaleMode(2); });
  EXPECT_EQ(e.number(), MErrors::ObjectErrorNumber(1));
  EXPECT_EQ(e.description(), "Eigenschaft wird nicht unterstützt!");
  EXPECT_EQ(m.ScreenX(), 15 * width);  // the factors stay
  m.ScaleMode(3);
  EXPECT_EQ(m.ScreenX(), width);
  // Two names for one metric; the two scroll-bar heights are two metrics of one style value.
  EXPECT_EQ(m.FrameX(), m.SizeFrameX());
  EXPECT_EQ(m.DlgFrameX(), m.FixedFrameX());
  EXPECT_GT(m.ScrollXV(), 0);
  EXPECT_GT(m.CaptionY(), 0);
}

TEST(Screen, TwipsOfTheScreenIn32Bits) {
  ot::app();
  zkScreen s;
  EXPECT_EQ(s.TwipsPerPixelX(), 15);
  EXPECT_FLOAT_EQ(s.TwipX(1500), 100.0f);
  const QRect g = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(s.WidthTwips(), 15 * g.width());
  EXPECT_EQ(s.HeightPixel(), g.height());
  EXPECT_GT(s.FontCount(), 0);
  EXPECT_EQ(s.Fonts(-1), "");
}

TEST(SystemColors, ComeFromThePaletteAndOleColoursTranslate) {
  ot::app();
  QColor face = QApplication::palette().color(QPalette::Button);
  zkSystemColors c;
  EXPECT_EQ(c.BtnFace(), face.red() | face.green() << 8 | face.blue() << 16);
  EXPECT_EQ(zkSystemColors::TranslateColor(0x8000000Fu), c.BtnFace());
  EXPECT_EQ(zkSystemColors::TranslateColor(0x000000C0u), 0xC0);
}

TEST(Bitmap, SizeFromTheFileHeader) {
  ot::TempDir dir;
  ASSERT_TRUE(QImage(640, 480, QImage::Format_RGB888).save(QString::fromStdString(dir / "a.bmp")));
  int32_t x = -1, y = -1;
  EXPECT_TRUE(zkBitmap().GetBitmapSizeS(dir / "a.bmp", x, y));
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 480);
  x = y = -1;
  EXPECT_FALSE(zkBitmap().GetBitmapSizeS(dir / "missing.bmp", x, y));
  EXPECT_EQ(x, -1);
}

TEST(Printer, PdfPrinterAnswersAndNoPrinterIsAPrinterError) {
  ot::app();
  ot::TempDir dir;
  QPrinter& p = CurrentPrinter();
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(QString::fromStdString(dir / "out.pdf"));
  p.setPageSize(QPageSize(QPageSize::A4));
  zkPrinter printer;
  EXPECT_EQ(printer.Width(), 11900);  // 595 points of 20 twips
  EXPECT_EQ(printer.Height(), 16840);  // 842 points
  EXPECT_EQ(printer.DeviceName(), dir / "out.pdf");
  p.setOutputFileName({});
  p.setOutputFormat(QPrinter::NativeFormat);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    EXPECT_EQ(ot::errorOf([&] { printer.Width(); }).number(), errPrinter);
  }
}

}  // namespace
