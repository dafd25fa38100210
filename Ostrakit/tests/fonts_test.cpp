// Font sizes, drawing fonts, shortened texts and printing a picture into a PDF file.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "gui_support.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

// A device of 96 dots per inch.
QImage device96() {
  QImage image(960, 960, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return image;
}

TEST(Fonts, ScaledToTheDeviceWithPointsRoundedToEven) {
  ot::app();
  QImage device = device96();
  zkCommon c;
  EXPECT_EQ(c.ScaleFontSize(&device, 12), 16);
  QFont ole("DejaVu Sans");
  ole.setPointSizeF(8.5);  // 8 points after rounding halves to even
  ole.setBold(true);
  QFont f = c.CreateFontOLE(&device, ole);
  EXPECT_EQ(QFontMetrics(f, &device).height(), 11);  // the cell, as the device lays out lines
  EXPECT_TRUE(f.bold());
  EXPECT_NEAR(c.MMperPixX(&device), 25.4 / 96, 0.01);
}

TEST(Fonts, ShortTextsKeepTheFileNameBehindTheEllipsis) {
  ot::app();
  zkCommon c;
  QFont font("DejaVu Sans", 9);
  const std::string path = "/home/user/Norvalis/Workspaces/Projekt Alpha/Bilder/Auswertung.zkp";
  EXPECT_EQ(c.GetShortText(font, "/tmp/a.zkp", 250), "/tmp/a.zkp");
  std::string shortened = c.GetShortText(font, path, 250);
  EXPECT_LT(QFontMetrics(font).horizontalAdvance(QString::fromStdString(shortened)), 251);
  EXPECT_NE(shortened.find("..."), std::string::npos);
  EXPECT_TRUE(shortened.starts_with("/home/"));
  EXPECT_TRUE(shortened.ends_with("/Auswertung.zkp"));
  std::string ended = c.GetShortText(font, path, 100, 0x8000);
  EXPECT_TRUE(ended.ends_with("..."));
  EXPECT_EQ(c.GetShortText(font, path, 100, 0x10), path);  // no ellipsis style asked for
}

TEST(Printing, PictureAndCaptionGoToThePdfPrinter) {
  ot::app();
  ot::TempDir dir;
  QPicture picture;
  {
    QPainter p(&picture);
    p.setBrush(Qt::blue);
    p.drawEllipse(0, 0, 400, 200);
  }
  QPrinter& printer = CurrentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir / "page.pdf"));
  ASSERT_FALSE(printer.fullPage());
  zkCommon().PrintEMF(picture, "Merkmalsraum");
  EXPECT_FALSE(printer.fullPage());  // the shared printer keeps its page mode
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::NativeFormat);
  std::string pdf = ot::readBytes(dir / "page.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF"));
  EXPECT_GT(pdf.size(), 500u);
}

// With nowhere to print (fresh settings on a machine without a printer: the PDF printer without
// a file) the page fails with the printer error before anything is painted, which leaves the
// printer usable: the file chosen afterwards gets the page.
TEST(Printing, NowhereToPrintIsThePrinterErrorAndAFileChosenLaterIsPrinted) {
  ot::app();
  ot::TempDir dir;
  QPicture picture;
  {
    QPainter p(&picture);
    p.drawRect(0, 0, 100, 100);
  }
  const ot::PrinterScope nowhere("");
  QPrinter& printer = CurrentPrinter();
  ASSERT_FALSE(CanPrint(printer));
  EXPECT_EQ(ot::errorOf([&] { zkCommon().PrintEMF(picture, "Merkmalsraum"); }).number(), errPrinter);
  EXPECT_NE(printer.printerState(), QPrinter::Active) << "a page left begun";
  printer.setOutputFileName(QString::fromStdString(dir / "later.pdf"));
  zkCommon().PrintEMF(picture, "Merkmalsraum");
  EXPECT_TRUE(ot::readBytes(dir / "later.pdf").starts_with("%PDF"));
}

}  // namespace
