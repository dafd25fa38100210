// The Edit menu's editing commands and sample-set editor, the Window menu's arrangements and Help.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include <functional>

#include "board/view/zkBoard.h"
#include "doc_fakes.h"
#include "docs/chart_window.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "docs/workspace_window.h"
#include "featureview/doc_watch.h"
#include "test_support.h"
#include "tree/view/nTree.h"

namespace mainwin::test {
namespace {

// The editing commands read the focus, which only the active window has.
class EditMenu : public MainWindowTest {
 protected:
  EditMenu() {
    window->activateWindow();
    QApplication::processEvents();
  }
};
using E = docs::EditCommand;

const std::vector<std::pair<const char*, E>> kCommands = {
    {"mnuEditUndo", E::Undo}, {"mnuEditCut", E::Cut}, {"mnuEditCopy", E::Copy},
    {"mnuEditPaste", E::Paste}, {"mnuEditSelectAll", E::SelectAll}};

TEST_F(EditMenu, TheMenusStandInTheirOrderWithEditAfterFile) {
  QStringList titles;
  for (QAction* a : window->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Projekt", "&Extras", "&Fenster", "&?"}));
  QStringList edit;
  for (QAction* a : window->menuBar()->findChild<QMenu*>("mnuEdit")->actions())
    edit << (a->isSeparator() ? "-" : a->objectName());
  EXPECT_EQ(edit, (QStringList{"mnuEditUndo", "-", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditSearch", "-",
                               "mnuEditSelectAll", "-", "mnuEditStich"}));
  EXPECT_EQ(window->Item("mnuEditCopy")->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(window->Item("mnuEditStich")->shortcut(), QKeySequence("Ctrl+E"));
  EXPECT_EQ(window->Item("mnuHelpOpen")->shortcut(), QKeySequence("F1"));
  EXPECT_EQ(window->Item("mnuViewWW")->text(), "ZizuziZedidar");
}

// With the focus outside the document windows, each command goes to the current document window
// when its kind answers it, and nowhere otherwise.
TEST_F(EditMenu, EachCommandReachesOnlyTheKindsThatAnswerIt) {
  const std::vector<std::pair<docs::DocKind, std::vector<E>>> kinds = {
      {docs::DocKind::Chart, {E::Copy}},
      {docs::DocKind::Pic, {E::Copy, E::Paste}},
      {docs::DocKind::TxtOut, {E::Undo, E::Cut, E::Copy, E::Paste, E::SelectAll}},
      {docs::DocKind::Grid, {}}};
  for (const auto& [kind, answered] : kinds) {
    auto* doc = new RecordingDocWindow(kind, *window);
    window->AddDocWindow(doc)->show();
    window->SetActiveDocWindow(doc);
    window->zkTree().setFocus();
    for (const auto& [item, command] : kCommands) window->Item(item)->trigger();
    EXPECT_EQ(doc->edits, answered) << docs::FormName(kind);
    doc->Unload();
  }
  // No document window: nothing happens and nothing is reported.
  window->SetActiveDocWindow(nullptr);
  for (const auto& [item, command] : kCommands) window->Item(item)->trigger();
  EXPECT_TRUE(messages.boxes.empty());
}

// Closing a window that is not the active document (by its close box, as Ctrl+F4 or a click
// closes it) leaves the commands given from the project tree going to the active one: each kind of
// the workbench's document windows, closed behind the one the user works in, forgets only itself.
TEST_F(EditMenu, ClosingAnotherWindowKeepsTheActiveDocumentForTheCommands) {
  const struct {
    const char* kind;
    std::function<docs::DocWindow*()> make;
  } closed[] = {
      {"recording", [&] { return new RecordingDocWindow(docs::DocKind::TxtOut, *window); }},
      {"text", [&] { return new docs::frmDocTxtOut(*window); }},
      {"picture", [&] { return new docs::frmDocPic(*window); }},
      {"chart", [&] { return new docs::frmDocChart(*window); }},
      {"feature space", [&] { return new featureview::frmDocWatch(*window, *window); }},
  };
  for (const auto& c : closed) {
    SCOPED_TRACE(c.kind);
    auto* worked = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
    QMdiSubWindow* workedFrame = window->AddDocWindow(worked);
    workedFrame->show();
    QMdiSubWindow* otherFrame = window->AddDocWindow(c.make());
    otherFrame->show();
    window->findChild<QMdiArea*>()->setActiveSubWindow(otherFrame);
    QApplication::processEvents();
    // The user works in the first window; the second stays open behind it, then is closed.
    window->findChild<QMdiArea*>()->setActiveSubWindow(workedFrame);
    QApplication::processEvents();
    ASSERT_EQ(window->ActiveDocWindow(), worked);
    window->zkTree().setFocus();
    ASSERT_TRUE(otherFrame->close());
    QApplication::processEvents();
    EXPECT_EQ(window->ActiveDocWindow(), worked);
    window->zkTree().setFocus();
    window->Item("mnuEditCopy")->trigger();
    EXPECT_EQ(worked->edits, (std::vector<E>{E::Copy}));
    ASSERT_TRUE(workedFrame->close());
    QApplication::processEvents();
  }
}

TEST_F(EditMenu, FocusInADocumentWindowSendsTheCommandThereRatherThanToTheCurrentOne) {
  auto* current = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
  auto* focused = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
  auto* field = new QTextEdit(focused);
  window->AddDocWindow(current)->show();
  window->AddDocWindow(focused)->show();
  window->SetActiveDocWindow(current);
  field->setFocus();
  window->mnuEditSelectAll_Click();
  EXPECT_EQ(focused->edits, (std::vector<E>{E::SelectAll}));
  EXPECT_TRUE(current->edits.empty());
}

TEST_F(EditMenu, ACommandForTheProtocolPaneIsSentAsItsKeyCombination) {
  QTextEdit& pane = window->ProtocolPane();
  pane.setPlainText("Protokoll");
  pane.selectAll();
  pane.setFocus();
  QApplication::clipboard()->setText("vorher");
  window->mnuEditCopy_Click();
  EXPECT_TRUE(window->EditKeySent(E::Copy)) << "the combination is on its way";
  EXPECT_EQ(QApplication::clipboard()->text(), "vorher") << "sent without waiting";
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), "Protokoll");
  EXPECT_FALSE(window->EditKeySent(E::Copy));
  EXPECT_FALSE(window->RichTextKeyDown());

  // A key held down in the pane: the pane edits by itself and the command sends nothing.
  QApplication::clipboard()->setText("vorher");
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QApplication::sendEvent(&pane, &down);
  ASSERT_TRUE(window->RichTextKeyDown());
  window->mnuEditCopy_Click();
  QApplication::processEvents();
  EXPECT_FALSE(window->EditKeySent(E::Copy));
  EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
}

// A key that goes down in the protocol pane while the focus then leaves it is released where the
// focus went: the flag falls with the focus, and Edit > Copy works in the pane again afterwards.
TEST_F(EditMenu, AKeyHeldWhileTheFocusLeavesTheProtocolPaneNoLongerBlocksItsCommands) {
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  window->activateWindow();
  QTextEdit& pane = window->ProtocolPane();
  pane.setPlainText("Protokoll");
  pane.selectAll();
  pane.setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(pane.hasFocus());
  QTest::keyPress(&pane, Qt::Key_Control, Qt::ControlModifier);
  ASSERT_TRUE(window->RichTextKeyDown());
  QWidget& board = window->WorkspaceWindow()->zkBoard1();
  board.setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(pane.hasFocus());
  QTest::keyRelease(&board, Qt::Key_Control);
  EXPECT_FALSE(window->RichTextKeyDown());
  pane.setFocus();
  QApplication::processEvents();
  QApplication::clipboard()->setText("vorher");
  window->mnuEditCopy_Click();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), "Protokoll");
}

TEST_F(EditMenu, TilingSharesTheDocumentAreaAndCascadingStaggers) {
  std::vector<QMdiSubWindow*> subs;
  for (int i = 0; i < 2; ++i) {
    auto* doc = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
    subs.push_back(window->AddDocWindow(doc));
    subs.back()->show();
  }
  const QRect area = window->DocumentArea().viewport()->rect();
  window->mnuWindowHorizontal_Click();
  EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
  EXPECT_EQ(subs[1]->geometry().top(), area.height() / 2);
  window->mnuWindowVertical_Click();
  EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
  EXPECT_EQ(subs[1]->geometry().left(), area.width() / 2);
  screenshot(*window, "mainwin_tiled_side_by_side");
  window->mnuWindowUeberlappende_Click();
  EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());
}

// No help file is built or installed with the program: F1 and ? > Help say so plainly in the
// interface's language, each request once, and the next request is taken.
TEST_F(EditMenu, F1AndHelpSayPlainlyThatNoHelpIsInstalled) {
  struct LanguageScope {
    ~LanguageScope() { texts::SetLanguage(texts::Language::German); }
  } language;
  const struct {
    texts::Language language;
    const char* helpFile;
    std::string text;
    const char* shot;
  } cases[] = {
      {texts::Language::German, "HilforDe.chm", "Für Norvalis ist keine Hilfe installiert.", "mainwin_no_help_de"},
      {texts::Language::English, "HilforEn.chm", "No help is installed for Norvalis.", "mainwin_no_help_en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.helpFile);
    texts::SetLanguage(c.language);
    window->HelpFile = c.helpFile;
    messages.boxes.clear();
    window->activateWindow();  // F1 reaches the active window
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FALSE(window->HelpRequestActive());
    QTest::keyClick(window.get(), Qt::Key_F1);
    window->Item("mnuHelpOpen")->trigger();
    ASSERT_EQ(messages.boxes.size(), 3u);
    for (const auto& box : messages.boxes) {
      EXPECT_EQ(box.text, c.text);
      EXPECT_EQ(box.caption, "Norvalis");
      EXPECT_EQ(box.flags, plat::MB_OK | plat::MB_ICONINFORMATION);
    }
    screenshotMessage(messages.boxes[0], c.shot);
  }
}

// A help file placed in the program folder is opened on F1, by the program the system opens
// such files with, and nothing is said.
TEST_F(EditMenu, F1OpensAHelpFilePlacedInTheProgramFolder) {
  norvalis::testing::writeFile(program / "HilforDe.chm", "Hilfe");
  window->HelpFile = "HilforDe.chm";
  // Stands in for the system's program for the file: it is handed the file's address.
  QTextBrowser opened;
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  struct HandlerScope {
    ~HandlerScope() { QDesktopServices::unsetUrlHandler("file"); }
  } handler;
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_EQ(opened.source(), QUrl::fromLocalFile(QString::fromStdString(program / "HilforDe.chm")));
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
  EXPECT_FALSE(window->HelpRequestActive());
}

// Edit > Sample set editor with no set chosen in the project tree named a file of no name that
// could not be found; it says that no sample set is chosen, and starts nothing.
TEST_F(EditMenu, TheSampleSetEditorWithNoSetChosenSaysSo) {
  ASSERT_TRUE(window->zkTree().GetSelectedSetFullPath().isEmpty());
  window->Item("mnuEditStich")->trigger();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Es ist keine Stichprobe ausgewählt. Wählen Sie im Projektbaum die Stichprobe, die der "
            "Stichprobeneditor öffnen soll.");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  screenshotMessage(messages.boxes[0], "mainwin_no_sample_set_chosen");
}

}  // namespace
}  // namespace mainwin::test
