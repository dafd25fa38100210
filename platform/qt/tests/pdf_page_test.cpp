// The PDF page reader of the tests: pictures placed by Qt's PDF writer come back at their place
// and size in millimetres, texts as they were drawn.
#include "platform/qt/testing/pdf_page.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/qt/param_dialog.h"

namespace {

using plat::qt::testing::PdfPage;
using plat::qt::testing::readPdfPage;

TEST(PdfPage, GivesThePlaceAndSizeOfEveryPictureInMillimetresAndEveryText) {
  // An application for this test alone: others in this program need to start without one.
  const plat::qt::DialogSession session;
  QTemporaryDir dir;
  const QString file = dir.path() + "/page.pdf";
  {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 15, 10, 10),
                                     QPageLayout::Millimeter));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QPainter p(&writer);
    p.drawText(100, 100, "Überschrift (1)");
    // 1200 dots per inch: 2362 dots are 50 mm, 1181 dots 25 mm.
    p.drawImage(QRect(2362, 1181, 2362, 1181), red);
    p.save();
    p.translate(0, 4724);
    p.scale(0.5, 0.5);
    p.drawImage(QPoint(0, 0), red);
    p.restore();
  }
  const PdfPage page = readPdfPage(file);
  ASSERT_TRUE(page.read);
  EXPECT_NEAR(page.size.width(), 210, 0.5);
  EXPECT_NEAR(page.size.height(), 297, 0.5);
  ASSERT_EQ(page.pictures.size(), 2u);
  // Measured from the paper's edge: the printable area starts 10 mm in and 15 mm down (the
  // writer keeps its margins in whole points, a point is 0.35 mm).
  EXPECT_NEAR(page.pictures[0].left(), 60, 0.25);
  EXPECT_NEAR(page.pictures[0].top(), 40, 0.25);
  EXPECT_NEAR(page.pictures[0].width(), 50, 0.05);
  EXPECT_NEAR(page.pictures[0].height(), 25, 0.05);
  EXPECT_NEAR(page.pictures[1].left(), 10, 0.25);
  EXPECT_NEAR(page.pictures[1].top(), 115, 0.25);
  EXPECT_NEAR(page.pictures[1].width(), 20 * 25.4 / 1200, 0.005);
  EXPECT_NEAR(page.pictures[1].height(), 10 * 25.4 / 1200, 0.005);

  EXPECT_EQ(page.texts, std::vector<QString>{"Überschrift (1)"});

  EXPECT_FALSE(readPdfPage(dir.path() + "/missing.pdf").read);
}

TEST(PdfPage, GivesEveryPageInOrderWithWhereEachTextStarts) {
  const plat::qt::DialogSession session;
  QTemporaryDir dir;
  const QString file = dir.path() + "/pages.pdf";
  {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 15, 10, 10),
                                     QPageLayout::Millimeter));
    QPainter p(&writer);
    // 1200 dots per inch: 2362 dots are 50 mm, 1181 dots 25 mm.
    p.drawText(2362, 1181, "eins");
    p.drawText(1181, 2362, "zwei");
    writer.newPage();
    p.drawText(0, 4724, "drei");
  }
  const std::vector<plat::qt::testing::PdfPage> pages = plat::qt::testing::readPdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].texts, (std::vector<QString>{"eins", "zwei"}));
  EXPECT_EQ(pages[1].texts, std::vector<QString>{"drei"});
  ASSERT_EQ(pages[0].textOrigins.size(), 2u);
  EXPECT_NEAR(pages[0].textOrigins[0].x(), 60, 0.25);
  EXPECT_NEAR(pages[0].textOrigins[0].y(), 40, 0.25);
  EXPECT_NEAR(pages[0].textOrigins[1].x(), 35, 0.25);
  EXPECT_NEAR(pages[0].textOrigins[1].y(), 65, 0.25);
  ASSERT_EQ(pages[1].textOrigins.size(), 1u);
  EXPECT_NEAR(pages[1].textOrigins[0].x(), 10, 0.25);
  EXPECT_NEAR(pages[1].textOrigins[0].y(), 115, 0.25);
  EXPECT_TRUE(plat::qt::testing::readPdfPages(dir.path() + "/missing.pdf").empty());
}

}  // namespace
