// The layout of a printed text: line cuts, trailing blanks, wrapping without losing or doubling a
// character, and pages; a print with nowhere to print.
#include <gtest/gtest.h>

#include "Ostrakit/testing/printer.h"
#include "mainwin/print_text.h"
#include "norvalis/testing/errors.h"
#include "norvalis/testing/files.h"
#include "platform/automation_error.h"
#include "platform/qt/testing/dialog_driver.h"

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
  // 60 units hold three lines; the fourth starts the second page at its top. A new page counts
  // its running height from its second line on, so it takes one line more.
  const auto lines = LayoutPrintText(text, 1000, 60, measure, 20);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], (PrintedLine{0, 40, "Zeile 3"}));
  EXPECT_EQ(lines[3], (PrintedLine{1, 0, "Zeile 4"}));
  EXPECT_EQ(lines[6], (PrintedLine{1, 60, "Zeile 7"}));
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
