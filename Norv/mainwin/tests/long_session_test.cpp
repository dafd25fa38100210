// A long session on the example workspace: runs, and every fifth pass the workspace closed and
// opened again, keep no memory from pass to pass.
#include <malloc.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>

#include "example_workbench.h"

namespace mainwin::test {
namespace {

// Bytes the program holds from the heap: in use in the arenas and mapped for large blocks.
size_t heapInUse() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// File > Open with the file typed into the dialog and Open clicked.
void openThroughTheDialog(MainWindow& window, const std::string& path) {
  QTimer::singleShot(0, [path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) QTest::mouseClick(button, Qt::LeftButton);
  });
  window.Item("mnuFileOpen")->trigger();
}

// The pictures Qt renders of icons stay in its pixmap cache under each icon's key: a tool-bar
// picture made anew at every change of the Run button, and a title-bar icon made anew for every
// document frame, left a few kilobytes there on every run and every workspace opened, up to the
// cache's limit of megabytes.
TEST(LongSession, RunsClosesAndReopensKeepNoMemory) {
  ExampleWorkbench workbench;
  ASSERT_TRUE(workbench.Start()) << workbench.FirstMessage();
  MainWindow& window = workbench.Main();
  window.show();
  QApplication::setActiveWindow(&window);
  const std::string path = workbench.data / "Projects/Beispiel.zkp";
  const auto settle = [] {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  settle();
  // A run that closes the windows of the run before.
  const auto run = [&] {
    QTest::keyClick(&window, Qt::Key_F5, Qt::ControlModifier);
    settle();
  };
  // File > Close of the workspace and File > Open of it again.
  const auto reopen = [&] {
    window.DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.WorkspaceWindow()->parentWidget()));
    window.Item("mnuFileClose")->trigger();
    settle();
    ASSERT_EQ(window.WorkspaceWindow(), nullptr);
    openThroughTheDialog(window, path);
    settle();
    ASSERT_NE(window.WorkspaceWindow(), nullptr);
  };
  // The bytes kept on average by `count` repetitions of `step`, after a few that fill what is made
  // once (fonts, styles, the libraries' tables).
  const auto keptBy = [](const std::function<void()>& step, int count) {
    for (int i = 0; i < 20; ++i) step();
    const size_t before = heapInUse();
    for (int i = 0; i < count; ++i) step();
    return (static_cast<double>(heapInUse()) - static_cast<double>(before)) / count;
  };
  EXPECT_LT(keptBy(run, 200), 1500.0) << "bytes kept a run";
  EXPECT_LT(keptBy(reopen, 100), 1500.0) << "bytes kept a reopening";
  // The session of both: a run each pass, every fifth pass the workspace opened again.
  int passes = 0;
  EXPECT_LT(keptBy([&] { run(); if (++passes % 5 == 0) reopen(); }, 150), 1500.0) << "bytes kept a pass";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(window.DocWindows().size(), 3u) << "the workspace and the last run's two windows";
  EXPECT_TRUE(workbench.messages.boxes.empty()) << workbench.FirstMessage();
  workbench.messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
