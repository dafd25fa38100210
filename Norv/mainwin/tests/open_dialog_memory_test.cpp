// The file dialogs, over and over: closing the workspace and opening it again with its path typed
// into File > Open's dialog, or opening File > Open or File > Save As and cancelling, keeps no memory
// from one round to the next once the first rounds have filled Qt's own caches. The dialog is
// drawn in each round, as the user sees it: what it keeps is what drawing it keeps.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstddef>

#include "docs/workspace_window.h"
#include "platform/qt/testing/heap_rounds.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// Answers the next file dialog as a user does: types `path` into its name box and clicks Open, or,
// for an empty `path`, clicks Cancel. A dialog still up after that is a failure, and is closed.
void answerOpenDialog(const std::string& path) {
  QTimer::singleShot(0, [path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    // The dialog is drawn as the user sees it, with its icons.
    (void)dialog->grab();
    if (!path.empty()) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
    const QDialogButtonBox::ButtonRole role = path.empty() ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole;
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == role) QTest::mouseClick(button, Qt::LeftButton);
    if (QApplication::activeModalWidget() == dialog) {
      ADD_FAILURE() << "the file dialog stayed open";
      static_cast<QDialog*>(dialog)->reject();
    }
  });
}

using OpenDialogMemory = MainWindowTest;

TEST_F(OpenDialogMemory, ClosingAndOpeningThroughTheFileDialogKeepsNothingPerRound) {
  const std::string workspace = writeWorkspace(data, "runde.zkp");
  window->OpenWorkspace(workspace);
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  enum class Round { CloseAndOpen, CancelOpen, CancelSaveAs };
  const struct Case {
    const char* name;
    Round round;
  } cases[] = {{"closed, and opened with its path typed", Round::CloseAndOpen},
               {"File > Open cancelled", Round::CancelOpen},
               {"File > Save As cancelled", Round::CancelSaveAs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto round = [&] {
      if (c.round == Round::CloseAndOpen) {
        window->WorkspaceWindow()->parentWidget()->setFocus();
        window->Item("mnuFileClose")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(window->WorkspaceWindow(), nullptr);
      }
      answerOpenDialog(c.round == Round::CloseAndOpen ? workspace : std::string());
      window->Item(c.round == Round::CancelSaveAs ? "mnuFileSaveAs" : "mnuFileOpen")->trigger();
      ASSERT_NE(window->WorkspaceWindow(), nullptr);
    };
    // The pixmaps of each dialog's icons kept some 16 kB a round; the stretch that grew least may
    // grow by 4 kB a round (Qt's other caches of what was drawn fill up to their limits, about
    // 2 kB a round).
    const size_t kept = plat::qt::testing::leastBytesKeptPerRound(round);
    if (HasFatalFailure()) return;
    EXPECT_LT(kept, 4096u) << "bytes kept per round: " << kept;
  }
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
}

}  // namespace
}  // namespace mainwin::test
