// Font sizes, drawing fonts, shortened texts and printing a picture into a PDF file.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "gui_support.h"
#include "norvalis/testing/volumes.h"
#include "platform/replace_file.h"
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

// A page into a PDF file on a full disk fails with the file and the cause, leaves the old file of
// that name as it was, and renews the program's printer with its settings; the next page, into a
// file on a disk with room, is a whole PDF.
TEST(Printing, APageOntoAFullDiskKeepsTheOldFileAndRenewsThePrinterWithItsSettings) {
  ot::app();
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  ot::TempDir dir;
  QPicture picture;
  {
    QPainter p(&picture);
    p.drawEllipse(0, 0, 400, 200);
  }
  const std::string old = "%PDF-1.4 alt\n%%EOF\n";
  ot::writeBytes(disk / "page.pdf", old);
  disk.fill();
  const ot::PrinterScope full(disk / "page.pdf");
  QPrinter* const before = &CurrentPrinter();
  before->setColorMode(QPrinter::GrayScale);
  before->setPageOrientation(QPageLayout::Landscape);
  before->setCopyCount(2);
  before->setDocName("Seite");
  try {
    zkCommon().PrintEMF(picture, "Merkmalsraum");
    ADD_FAILURE() << "printed onto a full disk";
  } catch (const plat::FileWriteFailure& e) {
    EXPECT_EQ(e.path(), disk / "page.pdf");
    EXPECT_EQ(e.cause(), ENOSPC);
  }
  EXPECT_EQ(ot::readBytes(disk / "page.pdf"), old);
  QPrinter& after = CurrentPrinter();
  EXPECT_NE(&after, before) << "the printer that failed is kept";
  EXPECT_EQ(after.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(after.outputFileName().toStdString(), disk / "page.pdf");
  EXPECT_EQ(after.colorMode(), QPrinter::GrayScale);
  EXPECT_EQ(after.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(after.copyCount(), 2);
  EXPECT_EQ(after.docName(), "Seite");
  after.setOutputFileName(QString::fromStdString(dir / "room.pdf"));
  zkCommon().PrintEMF(picture, "Merkmalsraum");
  const std::string pdf = ot::readBytes(dir / "room.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF"));
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 32), std::string::npos) << "a cut PDF";
  after.setColorMode(QPrinter::Color);
  after.setPageOrientation(QPageLayout::Portrait);
  after.setCopyCount(1);
  after.setDocName({});
}

}  // namespace
