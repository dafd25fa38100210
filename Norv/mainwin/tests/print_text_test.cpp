// The layout of a printed text: line cuts, trailing blanks, wrapping without losing or doubling a
// character, and pages; a print with nowhere to print; the protocol pane printed over three pages
// and read back from the PDF.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPageLayout>

#include "Ostrakit/testing/printer.h"
#include "mainwin/print_text.h"
#include "norvalis/testing/errors.h"
#include "norvalis/testing/files.h"
#include "platform/automation_error.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/pdf_page.h"
#include "test_support.h"

namespace mainwin {
namespace {

// Every character is 10 units wide, every line 20 high.
int32_t measure(const std::string& s) { return static_cast<int32_t>(s.size()) * 10; }

std::vector<std::string> textsOf(const std::vector<PrintedLine>& lines) {
  std::vector<std::string> out;
  for (const PrintedLine& l : lines) out.push_back(l.Text);
  return out;
}

TEST(PrintLayout, CutsAtCrLfAndDropsTrailingBlanks) {
  EXPECT_EQ(textsOf(LayoutPrintText("a\r\nb", 1000, 1000, measure, 20)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(textsOf(LayoutPrintText("eins   \r\n\r\nzwei  \nnoch zwei  ", 1000, 1000, measure, 20)),
            (std::vector<std::string>{"eins", "", "zwei  \nnoch zwei"}));
  const auto lines = LayoutPrintText("a\r\nb", 1000, 1000, measure, 20);
  EXPECT_EQ(lines[1].Top, 20);
}

TEST(PrintLayout, ALongLineWrapsWithEveryCharacterOnce) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
  const std::string next = "Zweite";
  // 100 units hold 10 characters: every printed part but the last holds 9.
  const auto lines = textsOf(LayoutPrintText(line + "\r\n" + next, 100, 100000, measure, 20));
  std::string joined;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), 9u) << i;
    joined += lines[i];
  }
  joined += lines[lines.size() - 2];
  EXPECT_EQ(joined, line);
  // The following line starts on a line of its own.
  EXPECT_EQ(lines.back(), next);
}

TEST(PrintLayout, APageIsFullWhenItsRunningHeightExceedsTheUsableHeight) {
  std::string text;
  for (int i = 1; i <= 7; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  // 60 units hold three lines, on every page; the fourth starts the second page at its top.
  const auto lines = LayoutPrintText(text, 1000, 60, measure, 20);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], (PrintedLine{0, 40, "Zeile 3"}));
  EXPECT_EQ(lines[3], (PrintedLine{1, 0, "Zeile 4"}));
  EXPECT_EQ(lines[5], (PrintedLine{1, 40, "Zeile 6"}));
  EXPECT_EQ(lines[6], (PrintedLine{2, 0, "Zeile 7"}));
}

TEST(PrintLayout, AWidthNarrowerThanOneCharacterIsRefused) {
  EXPECT_THROW(LayoutPrintText("abc", 5, 100, measure, 20), plat::AutomationError);
}

// With nowhere to print the text fails with the printer error before a page is begun, so that
// the file chosen afterwards gets it.
TEST(PrintText, NowhereToPrintIsThePrinterErrorAndAFileChosenLaterIsPrinted) {
  plat::qt::testing::application();
  const norvalis::testing::TempDir dir;
  const ostrakit::testing::PrinterScope nowhere("");
  QPrinter& printer = ostrakit::testing::PrinterScope::printer();
  EXPECT_EQ(norvalis::testing::errorOf([] { PrintText("a\r\nb", "Protokoll"); }).number(), 482);
  EXPECT_NE(printer.printerState(), QPrinter::Active) << "a page left begun";
  printer.setOutputFileName(QString::fromStdString(dir / "protokoll.pdf"));
  PrintText("a\r\nb", "Protokoll");
  EXPECT_TRUE(norvalis::testing::readFile(dir / "protokoll.pdf").starts_with("%PDF"));
}

}  // namespace
}  // namespace mainwin

namespace mainwin::test {
namespace {

using ProtocolPrint = MainWindowTest;

// File > Print of a protocol three pages long, on a printer whose printable area is the whole
// sheet, read back from the PDF: each page holds the lines that fit between the top and bottom
// margins of 25 mm, the later pages as many as the first, each page starts at the top margin, and
// no line reaches into the bottom margin.
TEST_F(ProtocolPrint, EveryPageHoldsTheLinesThatFitAndNoneReachesIntoTheBottomMargin) {
  const TempDir dir;
  const std::string pdf = dir / "protokoll.pdf";
  const ostrakit::testing::PrinterScope scope(pdf);
  QPrinter& printer = ostrakit::testing::PrinterScope::printer();
  struct KeepLayout {
    QPrinter& printer;
    const QPageLayout was = printer.pageLayout();
    ~KeepLayout() { printer.setPageLayout(was); }
  } keep{printer};
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  ASSERT_EQ(printer.pageRect(QPrinter::DevicePixel), printer.paperRect(QPrinter::DevicePixel));

  // The lines that fit a page: the sheet less both margins, in lines of the print's font.
  QFont font("Tahoma");
  font.setPointSize(12);
  font.setBold(true);
  const QFontMetricsF metrics(font, &printer);
  const double perMm = printer.resolution() / 25.4;
  const double sheet = printer.paperRect(QPrinter::Millimeter).height();
  const int fit = static_cast<int>((printer.paperRect(QPrinter::DevicePixel).height() - 2 * std::lround(25 * perMm)) /
                                   QFontMetrics(font, &printer).height());
  ASSERT_GT(fit, 10);
  const int count = 2 * fit + fit / 2;
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\n";
  window->AppendProtocol(text);

  QApplication::setActiveWindow(window.get());
  window->ProtocolPane().setFocus();
  QApplication::processEvents();
  messages.answerWith(plat::IDOK);
  window->Item("mnuFilePrint")->trigger();
  ASSERT_EQ(messages.texts(), std::vector<std::string>{GetResString(4002)});

  const std::vector<plat::qt::testing::PdfPage> pages = plat::qt::testing::readPdfPages(QString::fromStdString(pdf));
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<int> held = {fit, fit, count - 2 * fit};
  int next = 1;
  for (size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "page " << k + 1);
    int lines = 0;
    for (size_t i = 0; i < pages[k].texts.size(); ++i) {
      if (!pages[k].texts[i].startsWith("Zeile")) continue;  // the head line
      EXPECT_EQ(pages[k].texts[i].toStdString(), "Zeile " + std::to_string(next++));
      const double baseline = pages[k].textOrigins[i].y();
      if (lines++ == 0) {
        EXPECT_NEAR(baseline, 25 + metrics.ascent() / perMm, 0.2) << "at the top margin";
      }
      EXPECT_LE(baseline + metrics.descent() / perMm, sheet - 25 + 0.01) << pages[k].texts[i].toStdString();
    }
    EXPECT_EQ(lines, held[k]);
  }
  EXPECT_EQ(next, count + 1);
}

}  // namespace
}  // namespace mainwin::test
