// The one print job on the program's printer: a PDF whose painting breaks off never replaces the
// old file and is said with its cause, the printer is renewed with every setting after a failure,
// and a PDF name that is a link is printed where the link leads.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "gui_support.h"
#include "platform/replace_file.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

// A PDF the printer finished: it begins with the header and ends with the end-of-file marker.
bool wholePdf(const std::string& bytes) {
  return bytes.starts_with("%PDF") && bytes.find("%%EOF", bytes.size() > 32 ? bytes.size() - 32 : 0) != std::string::npos;
}

// Paints one page with a picture of noise, which the PDF cannot make small: some hundred
// kilobytes.
bool paintNoise(QPrinter& printer) {
  QImage noise(300, 300, QImage::Format_RGB32);
  quint32 state = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state >> 8);
    }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.drawImage(QRect(0, 0, 3000, 3000), noise);
  return painter.end();
}

// A print whose painting breaks off: the PDF being painted reaches this process's limit on a
// file's size (the signal for it ignored, as a program that checks its writes does). The cut
// pages never replace the old file, the failure names the file and its cause as a failed write
// does, and the printer is renewed: the next print, without the limit, writes a whole PDF.
TEST(PrintJob, PagesCutShortWhilePaintedKeepTheOldFileAreSaidWithTheCauseAndTheNextPrintIsWhole) {
  ot::app();
  ot::TempDir dir;
  const std::string pdf = dir / "seite.pdf";
  const std::string old = "%PDF-1.4 alt\n%%EOF\n";
  ot::writeBytes(pdf, old);
  const ot::PrinterScope scope(pdf);
  QPrinter* const before = &CurrentPrinter();
  {
    norvalis::testing::FileSizeLimit limit(16384);
    try {
      PrintJob(paintNoise);
      ADD_FAILURE() << "a print past the limit on a file's size succeeded";
    } catch (const plat::FileWriteFailure& e) {
      EXPECT_EQ(e.path(), pdf);
      EXPECT_EQ(e.cause(), EFBIG);
      EXPECT_EQ(zkFile().WriteFailure(e.path(), e.cause()),
                "Die Datei \"" + pdf + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf.");
    }
  }
  EXPECT_TRUE(ot::readBytes(pdf) == old) << "a cut PDF replaced the old file";
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "seite.pdf");
  EXPECT_NE(&CurrentPrinter(), before) << "the printer that failed is kept";
  EXPECT_EQ(CurrentPrinter().outputFileName().toStdString(), pdf);
  PrintJob(paintNoise);
  EXPECT_TRUE(wholePdf(ot::readBytes(pdf))) << "the print after the failure";
}

// A PDF name that is a link in a folder that takes no new file, pointing at no file yet in a
// folder that does: the print is not refused, and the PDF is made at the link's end, the link
// kept.
TEST(PrintJob, APdfNameLinkedFromALockedFolderIntoAnOpenOneIsPrintedAtTheLinksEnd) {
  ot::app();
  ot::TempDir dir;
  const std::string locked = dir / "gesperrt", open = dir / "offen";
  std::filesystem::create_directory(locked);
  std::filesystem::create_directory(open);
  std::filesystem::create_symlink("../offen/druck.pdf", locked + "/druck.pdf");
  // The superuser is stopped by the folder's flag, anyone else by its permission bits.
  std::optional<norvalis::testing::FolderFlag> flag;
  if (::geteuid() == 0) {
    flag.emplace(locked, FS_IMMUTABLE_FL);
    if (!flag->applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
  } else {
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  }
  {
    const ot::PrinterScope linked(locked + "/druck.pdf");
    PrintJob(paintNoise);
  }
  EXPECT_TRUE(wholePdf(ot::readBytes(open + "/druck.pdf")));
  EXPECT_TRUE(std::filesystem::is_symlink(locked + "/druck.pdf"));
  if (::geteuid() != 0) ::chmod(locked.c_str(), 0755);
}

// One setting of the printer: how it is read, how it is set, and a value a fresh printer does
// not have.
struct Setting {
  const char* name;
  std::function<QVariant(const QPrinter&)> get;
  std::function<void(QPrinter&, const QVariant&)> set;
  QVariant chosen;
};

// Every setting the renewal of a failed printer promises to keep. The file comes before the
// format, which a file's name may change, and the page layout before the full page, which is the
// layout's mode.
std::vector<Setting> printerSettings(const std::string& file) {
  QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(7, 8, 9, 10),
                     QPageLayout::Millimeter);
  return {
      {"output file", [](const QPrinter& p) { return QVariant(p.outputFileName()); },
       [](QPrinter& p, const QVariant& v) { p.setOutputFileName(v.toString()); }, QString::fromStdString(file)},
      {"output format", [](const QPrinter& p) { return QVariant(int(p.outputFormat())); },
       [](QPrinter& p, const QVariant& v) { p.setOutputFormat(QPrinter::OutputFormat(v.toInt())); },
       int(QPrinter::PdfFormat)},
      {"resolution", [](const QPrinter& p) { return QVariant(p.resolution()); },
       [](QPrinter& p, const QVariant& v) { p.setResolution(v.toInt()); }, 300},
      {"page layout", [](const QPrinter& p) { return QVariant::fromValue(p.pageLayout()); },
       [](QPrinter& p, const QVariant& v) { p.setPageLayout(v.value<QPageLayout>()); }, QVariant::fromValue(layout)},
      {"full page", [](const QPrinter& p) { return QVariant(p.fullPage()); },
       [](QPrinter& p, const QVariant& v) { p.setFullPage(v.toBool()); }, true},
      {"colour mode", [](const QPrinter& p) { return QVariant(int(p.colorMode())); },
       [](QPrinter& p, const QVariant& v) { p.setColorMode(QPrinter::ColorMode(v.toInt())); },
       int(QPrinter::GrayScale)},
      {"copies", [](const QPrinter& p) { return QVariant(p.copyCount()); },
       [](QPrinter& p, const QVariant& v) { p.setCopyCount(v.toInt()); }, 3},
      {"collated copies", [](const QPrinter& p) { return QVariant(p.collateCopies()); },
       [](QPrinter& p, const QVariant& v) { p.setCollateCopies(v.toBool()); }, !QPrinter().collateCopies()},
      {"both sides", [](const QPrinter& p) { return QVariant(int(p.duplex())); },
       [](QPrinter& p, const QVariant& v) { p.setDuplex(QPrinter::DuplexMode(v.toInt())); },
       int(QPrinter::DuplexLongSide)},
      {"page order", [](const QPrinter& p) { return QVariant(int(p.pageOrder())); },
       [](QPrinter& p, const QVariant& v) { p.setPageOrder(QPrinter::PageOrder(v.toInt())); },
       int(QPrinter::LastPageFirst)},
      {"print range", [](const QPrinter& p) { return QVariant(int(p.printRange())); },
       [](QPrinter& p, const QVariant& v) { p.setPrintRange(QPrinter::PrintRange(v.toInt())); },
       int(QPrinter::PageRange)},
      {"page ranges", [](const QPrinter& p) { return QVariant(p.pageRanges().toString()); },
       [](QPrinter& p, const QVariant& v) { p.setPageRanges(QPageRanges::fromString(v.toString())); },
       QStringLiteral("2-3,5")},
      {"paper source", [](const QPrinter& p) { return QVariant(int(p.paperSource())); },
       [](QPrinter& p, const QVariant& v) { p.setPaperSource(QPrinter::PaperSource(v.toInt())); },
       int(QPrinter::Envelope)},
      {"document name", [](const QPrinter& p) { return QVariant(p.docName()); },
       [](QPrinter& p, const QVariant& v) { p.setDocName(v.toString()); }, QStringLiteral("Seite")},
      {"creator", [](const QPrinter& p) { return QVariant(p.creator()); },
       [](QPrinter& p, const QVariant& v) { p.setCreator(v.toString()); }, QStringLiteral("Werkbank")},
      {"fonts embedded", [](const QPrinter& p) { return QVariant(p.fontEmbeddingEnabled()); },
       [](QPrinter& p, const QVariant& v) { p.setFontEmbeddingEnabled(v.toBool()); }, false},
      {"PDF version", [](const QPrinter& p) { return QVariant(int(p.pdfVersion())); },
       [](QPrinter& p, const QVariant& v) { p.setPdfVersion(QPagedPaintDevice::PdfVersion(v.toInt())); },
       int(QPagedPaintDevice::PdfVersion_1_6)},
  };
}

// A print that fails once it has reached the printer (its pages could not be painted) leaves a
// fresh printer in the program's printer's place, with every setting the user made; the settings
// of the test are undone afterwards. A setting that this machine's printer does not take (both
// sides, on the PDF printer), or whose value a fresh printer has already (the PDF format, on a
// machine without printers), cannot be told apart here and is said so. The printer of the system,
// chosen by name for the system's format only, needs one and is not among these.
TEST(PrintJob, TheFreshPrinterAfterAFailedPrintKeepsEverySetting) {
  ot::app();
  ot::TempDir dir;
  // A name without the ".pdf" ending, which alone would not make a printer print into a PDF.
  const std::vector<Setting> settings = printerSettings(dir / "seite.druck");
  QPrinter& before = CurrentPrinter();
  std::vector<QVariant> saved;
  for (const Setting& s : settings) saved.push_back(s.get(before));
  for (const Setting& s : settings) s.set(before, s.chosen);
  const QPrinter fresh(QPrinter::HighResolution);
  std::vector<const Setting*> told;
  for (const Setting& s : settings) {
    if (s.get(before) == s.chosen && s.get(fresh) != s.chosen) told.push_back(&s);
    else std::cout << "[ SKIPPED  ] " << s.name << ": cannot be told from a fresh printer's on this machine\n";
  }
  EXPECT_GE(told.size(), settings.size() - 2);
  EXPECT_EQ(ot::errorOf([] { PrintJob([](QPrinter&) { return false; }); }).number(), errPrinter);
  QPrinter& after = CurrentPrinter();
  EXPECT_NE(&after, &before) << "the printer that failed is kept";
  for (const Setting* s : told) EXPECT_EQ(s->get(after), s->chosen) << s->name;
  for (size_t i = 0; i < settings.size(); ++i) settings[i].set(after, saved[i]);
}

}  // namespace
