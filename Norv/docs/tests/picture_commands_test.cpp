// The picture window's commands: saving as bitmap or JPEG by extension, the clipboard and
// printing.
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <filesystem>

#include "docs/picture_window.h"
#include "jpeg_file.hpp"
#include "picture_print.h"
#include "platform/automation_error.h"
#include "platform/qt/testing/pdf_page.h"
#include "test_support.h"

namespace docs::test {
namespace {

class PictureCommands : public ::testing::Test {
 protected:
  PictureCommands() {
    area.resize(700, 500);
    area.show();
    window = open(displayBitmap(dir, colourMatrix(64, 48)));
  }

  frmDocPic* open(const std::string& file) {
    auto* w = new frmDocPic(host);
    QMdiSubWindow* sub = area.addSubWindow(w);
    w->setWindowTitle("Anzeige (Bild),1");
    bool fresh = true;
    EXPECT_TRUE(w->LoadPic(file, fresh));
    sub->show();
    QApplication::processEvents();
    return w;
  }

  QApplication& app = application();  // before any widget
  RecordingHost host;
  TempDir dir;
  QMdiArea area;
  frmDocPic* window = nullptr;
  plat::testing::MessageBoxRecorder boxes;
};

TEST_F(PictureCommands, SaveWritesTheFormatTheExtensionNames) {
  const std::string bmp = dir / "Bild.bmp";
  window->Save(bmp);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(norvalis::testing::readFile(bmp).starts_with("BM"));
  const QImage back(QString::fromStdString(bmp));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), window->Pic().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(window->FileName(), bmp);
  EXPECT_EQ(window->windowTitle(), "Bild.bmp");
  keepOutput(bmp, "picture_saved.bmp");

  for (const char* name : {"Bild.JPG", "Bild.jpeg"}) {
    const std::string jpg = dir / name;
    window->Save(jpg);
    EXPECT_TRUE(norvalis::testing::readFile(jpg).starts_with("\xFF\xD8\xFF")) << name;
    // Read back by the base library's own JPEG layer.
    LONG w = 0, h = 0;
    BYTE* rgb = fundor::JpegFile::ReadPixels(jpg.c_str(), &w, &h, nullptr);
    ASSERT_NE(rgb, nullptr) << name;
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 20}}) {
      const QColor want = window->Pic().pixelColor(x, y);
      const BYTE* px = rgb + (y * w + x) * 3;
      EXPECT_NEAR(px[0], want.red(), 12) << name << " " << x << "," << y;
      EXPECT_NEAR(px[1], want.green(), 12);
      EXPECT_NEAR(px[2], want.blue(), 12);
    }
    delete[] rgb;
    EXPECT_EQ(window->windowTitle().toStdString(), name);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  keepOutput(dir / "Bild.jpeg", "picture_saved.jpeg");
  // The saved JPEG shown again, the window named after its file.
  ASSERT_TRUE(window->LoadPic(dir / "Bild.jpeg", false));
  screenshot(*window->parentWidget(), "picture_saved_jpeg");
}

TEST_F(PictureCommands, SaveRefusesOtherExtensionsAndUnwritableFiles) {
  const std::string before = window->FileName();
  for (const char* name : {"Bild.png", "Bild"}) {
    boxes.boxes.clear();
    window->Save(dir / name);
    ASSERT_EQ(boxes.boxes.size(), 1u) << name;
    EXPECT_NE(boxes.boxes[0].text.find(dir / name), std::string::npos);
    EXPECT_NE(boxes.boxes[0].text.find(".jpg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / name));
  }

  const std::string locked = dir / "alt.bmp";
  norvalis::testing::writeFile(locked, "old");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  boxes.boxes.clear();
  window->Save(locked);
  EXPECT_EQ(boxes.boxes.size(), 1u);  // the file check's own message
  EXPECT_EQ(norvalis::testing::readFile(locked), "old");

  // A folder that does not exist: one message naming the file and the cause.
  boxes.boxes.clear();
  window->Save(dir / "fehlt/Bild.bmp");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + (dir / "fehlt/Bild.bmp") +
                                                    "\" kann nicht gespeichert werden: Den Ordner \"" + (dir / "fehlt") +
                                                    "\" gibt es nicht mehr."});
  EXPECT_EQ(window->FileName(), before);
  EXPECT_EQ(window->windowTitle(), "Anzeige (Bild),1");
}

TEST_F(PictureCommands, AFailedWriteKeepsTheFileThatWasThere) {
  const std::string bmp = dir / "Bild.bmp";
  norvalis::testing::writeFile(bmp, "alt");
  const std::string before = window->FileName();
  {
    FileSizeLimit full(100);
    window->Save(bmp);
  }
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + bmp + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf."});
  EXPECT_EQ(norvalis::testing::readFile(bmp), "alt");
  EXPECT_EQ(window->FileName(), before);
  EXPECT_EQ(window->windowTitle(), "Anzeige (Bild),1");
}

TEST_F(PictureCommands, CopyAndPasteGoThroughTheClipboardAtFullSize) {
  window->SetZoom(150);
  window->Copy();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            window->Pic().convertToFormat(QImage::Format_RGB32));

  QApplication::clipboard()->setText("kein Bild");
  window->Paste();
  EXPECT_EQ(window->windowTitle(), "Anzeige (Bild),1");
  EXPECT_NE(window->FileName(), "");

  QImage red(20, 10, QImage::Format_RGB32);
  red.fill(QColor(220, 30, 30));
  QApplication::clipboard()->setImage(red);
  window->Paste();
  EXPECT_EQ(window->Pic().size(), QSize(20, 10));
  EXPECT_EQ(window->windowTitle(), "Image");
  EXPECT_EQ(window->FileName(), "");
  EXPECT_EQ(window->Zoom(), 150);
  // Placed as after a resize: centred in the view.
  EXPECT_EQ(window->Pic_Left(), static_cast<int>(std::nearbyint((window->picView()->width() - 30) / 2.0)));
  screenshot(*window->parentWidget(), "picture_pasted");

  frmDocPic* second = open(displayBitmap(dir, colourMatrix(8, 8)));
  second->Paste();
  EXPECT_EQ(second->windowTitle(), "Image (2)");
  QApplication::clipboard()->clear();
  second->Copy();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), red);
}

// A pasted picture that would pass the memory limit with the window's 32-bit copy for the screen
// (27,000 x 27,000 pixels of one bit: 91 MB, its copy 2.9 GB) is said too large, and the window
// keeps what it showed.
TEST_F(PictureCommands, PasteRefusesAPictureTooLargeForTheWindow) {
  const QImage huge(27000, 27000, QImage::Format_MonoLSB);
  ASSERT_FALSE(huge.isNull());
  QApplication::clipboard()->setImage(huge);
  window->Paste();
  QApplication::clipboard()->clear();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Das Bild ist zu groß für die Anzeige."});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Anzeige (Bild),1");
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONERROR);
  EXPECT_EQ(window->Pic().size(), QSize(64, 48));
  EXPECT_EQ(window->windowTitle(), "Anzeige (Bild),1");
  EXPECT_NE(window->FileName(), "");
}

TEST_F(PictureCommands, PrintOutPutsTheCaptionAndThePictureAtItsSizeOnScreen) {
  // The page at 150 dpi, the screen at 75 dpi: a picture pixel covers two by two page pixels;
  // margins of 20 mm and 25 mm are 118 and 148 pixels.
  const QImage picture = window->Pic().scaled(128, 96).convertToFormat(QImage::Format_RGB32);
  QImage page(1240, 1754, QImage::Format_RGB32);
  page.setDotsPerMeterX(5906);
  page.setDotsPerMeterY(5906);
  page.fill(Qt::white);
  QImage screen(1, 1, QImage::Format_RGB32);
  screen.setDotsPerMeterX(2953);
  screen.setDotsPerMeterY(2953);
  {
    QPainter p(&page);
    PaintPicturePage(p, picture, "Anzeige (Bild),1", screen);
  }
  QDir().mkpath(DOCS_TEST_OUTPUT);
  page.save(QString(DOCS_TEST_OUTPUT) + "/picture_print_page.png");
  EXPECT_EQ(page.pixelColor(118, 148), picture.pixelColor(0, 0));
  EXPECT_EQ(page.pixelColor(117, 148), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(118 + 255, 148 + 191), picture.pixelColor(127, 95));
  EXPECT_EQ(page.pixelColor(118 + 256, 148 + 191), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(118 + 255, 148 + 192), QColor(Qt::white));
  // The caption: dark pixels above the margin, centred across the page.
  int first = page.width(), last = -1;
  for (int y = 0; y < 148; ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
  ASSERT_GE(last, 0);
  EXPECT_NEAR((first + last) / 2.0, page.width() / 2.0, 4);

  // On paper: the window's 64 by 48 pixels at their size on screen, 20 mm and 25 mm into the
  // printable area; a picture wider than the page within the same margins on the right is
  // reduced to fit, keeping its proportions.
  const QRectF printable = ostrakit::CurrentPrinter().pageLayout().paintRect(QPageLayout::Millimeter);
  const double mmPerPixel = 25.4 / window->logicalDpiX();
  TempDir wideDir;
  frmDocPic* wide = open(displayBitmap(wideDir, colourMatrix(1600, 400)));
  ASSERT_EQ(wide->Pic().size(), QSize(1600, 400));
  struct Case {
    frmDocPic* window;
    const char* pdf;
    double widthMm, heightMm;
  };
  const Case cases[] = {
      {window, "bild.pdf", 64 * mmPerPixel, 48 * mmPerPixel},
      {wide, "breit.pdf", printable.width() - 40, (printable.width() - 40) / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    const std::string pdf = dir / c.pdf;
    {
      PdfPrinter printer(pdf);
      c.window->PrintOut();
    }
    const plat::qt::testing::PdfPage printed = plat::qt::testing::readPdfPage(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.read);
    EXPECT_EQ(printed.texts, std::vector<QString>{"Anzeige (Bild),1"});
    ASSERT_EQ(printed.pictures.size(), 1u);
    EXPECT_NEAR(printed.pictures[0].left(), printable.left() + 20, 0.25);
    EXPECT_NEAR(printed.pictures[0].top(), printable.top() + 25, 0.25);
    EXPECT_NEAR(printed.pictures[0].width(), c.widthMm, 0.25);
    EXPECT_NEAR(printed.pictures[0].height(), c.heightMm, 0.25);
  }
  const std::string bytes = norvalis::testing::readFile(dir / "bild.pdf");
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  EXPECT_NE(bytes.find("/Width 64"), std::string::npos) << "the picture's own pixels go to the printer";
  EXPECT_NE(bytes.find("/Height 48"), std::string::npos);
  keepOutput(dir / "bild.pdf", "picture_print.pdf");
}

// A print with nowhere to print (no printer of the system, no output file) fails with the
// printer error, and leaves the printer as it was: a PDF file set up on it afterwards is printed.
TEST_F(PictureCommands, PrintOutWithNowhereToPrintLeavesThePrinterForAFileSetUpLater) {
  expectNowhereThenAPdf([&] { window->PrintOut(); }, dir / "später.pdf");
}

}  // namespace
}  // namespace docs::test
