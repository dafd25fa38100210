// The text output window's commands: saving as plain or rich text, printing and the edit
// commands on its text.
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>

#include "docs/text_window.h"
#include "platform/automation_error.h"
#include "platform/codepage.h"
#include "test_support.h"

namespace docs::test {
namespace {

using norvalis::testing::readFile;

class TextCommands : public ::testing::Test {
 protected:
  TextCommands() {
    area.resize(640, 360);
    area.show();
    window = new frmDocTxtOut(host);
    area.addSubWindow(window)->show();
    window->setWindowTitle("Text Out,1");
    Matrix a = matrix(zkDOUBLE, 3, 1, {1.5, 2.25, 9});
    a.name = "A";
    TextOutCall call(in(zkDOUBLE, {a, matrix(zkDOUBLE, 3, 1, {0.5, -1, 4})}),
                     textOutParams(1, -1, 0, 1, 3, 1, 0));
    EXPECT_EQ(window->Start(), "");
    text = window->txtOut()->toPlainText();
  }

  QApplication& app = application();  // before any widget
  RecordingHost host;
  TempDir dir;
  QMdiArea area;
  frmDocTxtOut* window;
  QString text;  // holds "beschränkt" and tabs
  plat::testing::MessageBoxRecorder boxes;
};

TEST_F(TextCommands, SaveWritesPlainTextOrRichTextByTheExtension) {
  const std::string txt = dir / "neu/unter/report.txt";  // the folders do not exist yet
  window->Save(txt);
  QString crlf = text;
  crlf.replace("\n", "\r\n");
  EXPECT_EQ(readFile(txt), plat::encodeCp1252(crlf.toStdString()).bytes);
  EXPECT_NE(readFile(txt).find("beschr\xE4nkt"), std::string::npos) << readFile(txt);
  EXPECT_EQ(window->FileName(), txt);
  EXPECT_EQ(window->windowTitle(), "report.txt");

  const std::string rtf = dir / "report.RTF";
  window->Save(rtf);
  const std::string bytes = readFile(rtf);
  EXPECT_TRUE(bytes.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_NE(bytes.find("beschr\\'e4nkt.\\par"), std::string::npos);
  EXPECT_NE(bytes.find("1\\tab A\\tab  1,50\\tab  2,25\\tab  9,00"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("}\r\n"));
  EXPECT_EQ(window->windowTitle(), "report.RTF");

  const std::string bare = dir / "report";
  window->Save(bare);
  EXPECT_EQ(readFile(bare), readFile(txt));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TextCommands, SaveOverAReadOnlyFileChangesNothing) {
  const std::string locked = dir / "alt.txt";
  norvalis::testing::writeFile(locked, "alt");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  window->Save(locked);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(readFile(locked), "alt");
  EXPECT_EQ(window->FileName(), "");
  EXPECT_EQ(window->windowTitle(), "Text Out,1");

  // A file standing where the folder should be: said in one message, nothing changes.
  norvalis::testing::writeFile(dir / "datei", "x");
  boxes.boxes.clear();
  window->Save(dir / "datei/report.txt");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + (dir / "datei/report.txt") +
                                                    "\" kann nicht gespeichert werden: \"" + (dir / "datei") +
                                                    "\" ist kein Ordner."});
  EXPECT_EQ(readFile(dir / "datei"), "x");
  EXPECT_EQ(window->FileName(), "");
}

TEST_F(TextCommands, AFailedWriteKeepsTheFileThatWasThere) {
  const std::string report = dir / "report.txt";
  norvalis::testing::writeFile(report, "alt");
  {
    FileSizeLimit full(8);
    window->Save(report);
  }
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + report + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf."});
  EXPECT_EQ(readFile(report), "alt");
  EXPECT_EQ(window->FileName(), "");
  EXPECT_EQ(window->windowTitle(), "Text Out,1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no file left beside it";
}

TEST_F(TextCommands, PrintOutPrintsTheTextOrTheSelectionAndEndsTheJob) {
  const std::string all = dir / "alles.pdf";
  {
    PdfPrinter printer(all);
    window->PrintOut();
  }
  // The job is ended: the file is complete.
  EXPECT_TRUE(readFile(all).starts_with("%PDF"));
  EXPECT_NE(readFile(all).find("%%EOF"), std::string::npos);
  keepOutput(all, "text_print.pdf");

  QTextCursor c = window->txtOut()->textCursor();
  c.setPosition(0);
  c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
  window->txtOut()->setTextCursor(c);
  const std::string part = dir / "auswahl.pdf";
  {
    PdfPrinter printer(part);
    window->PrintOut();
  }
  EXPECT_NE(readFile(part).find("%%EOF"), std::string::npos);
  EXPECT_LT(readFile(part).size(), readFile(all).size()) << "only the selected line is printed";
  keepOutput(part, "text_print_selection.pdf");
}

// A print with nowhere to print (no printer of the system, no output file) fails with the
// printer error before a page is begun, and leaves the printer as it was: a PDF file set up on it
// afterwards is printed.
TEST_F(TextCommands, PrintOutWithNowhereToPrintLeavesThePrinterForAFileSetUpLater) {
  expectNowhereThenAPdf([&] { window->PrintOut(); }, dir / "später.pdf");
}

TEST_F(TextCommands, EditCommandsWorkOnTheTextWithOneStepUndo) {
  window->SelectAll();
  window->Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  screenshot(area, "text_selected");

  window->Cut();
  EXPECT_EQ(window->txtOut()->toPlainText(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  window->Undo();
  EXPECT_EQ(window->txtOut()->toPlainText(), text);
  EXPECT_EQ(window->txtOut()->textCursor().selectedText().size(), text.size());
  window->Undo();  // a second Undo takes the first back
  EXPECT_EQ(window->txtOut()->toPlainText(), "");
  window->Undo();

  QApplication::clipboard()->setText("Notiz ");
  QTextCursor start = window->txtOut()->textCursor();
  start.setPosition(0);
  window->txtOut()->setTextCursor(start);
  window->Paste();
  EXPECT_EQ(window->txtOut()->toPlainText(), "Notiz " + text);
  QApplication::clipboard()->clear();
  window->Paste();  // nothing to paste
  EXPECT_EQ(window->txtOut()->toPlainText(), "Notiz " + text);

  QTextCursor word = window->txtOut()->textCursor();
  word.setPosition(0);
  word.setPosition(6, QTextCursor::KeepAnchor);
  window->txtOut()->setTextCursor(word);
  window->Delete();
  EXPECT_EQ(window->txtOut()->toPlainText(), text);
  window->Copy();  // nothing selected: the clipboard stays empty
  EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST_F(TextCommands, KeysInTheTextSetTheMainWindowsFlag) {
  QTest::keyPress(window->txtOut(), Qt::Key_Shift);
  EXPECT_TRUE(host.keyDown);
  QTest::keyRelease(window->txtOut(), Qt::Key_Shift);
  EXPECT_FALSE(host.keyDown);
}

// A key that goes down in the text while the focus then leaves it (Ctrl of Ctrl+F4 or Ctrl+Tab,
// which move to another window) is released where the focus went: the flag falls with the focus,
// so that the main window's edit commands do not stay blocked for a key no longer held here.
TEST_F(TextCommands, AKeyHeldWhileTheFocusLeavesTheTextNoLongerCountsAsDown) {
  auto* other = new QLineEdit;
  QMdiSubWindow* otherFrame = area.addSubWindow(other);
  otherFrame->show();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
  window->txtOut()->setFocus();
  ASSERT_TRUE(window->txtOut()->hasFocus());
  QTest::keyPress(window->txtOut(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(host.keyDown);
  area.setActiveSubWindow(otherFrame);
  ASSERT_TRUE(other->hasFocus());
  EXPECT_FALSE(host.keyDown);
  QTest::keyRelease(other, Qt::Key_Control);
  EXPECT_FALSE(host.keyDown);
}

}  // namespace
}  // namespace docs::test
