// The Edit menu (the five editing commands and the sample-set editor), the Window menu's
// arrangements and Help.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QUrl>
#include <stdexcept>

#include "Ostrakit/zkFile.h"
#include "mainwin/main_window.h"
#include "mainwin/own_texts.h"
#include "mainwin/services.h"
#include "platform/messagebox.h"
#include "tree/view/nTree.h"

namespace mainwin {

void MainWindow::createEditMenus() {
  addItem("mnuEditUndo", 1121, QKeySequence("Ctrl+Z"), &MainWindow::mnuEditUndo_Click);
  addItem("mnuEditCut", 1351, QKeySequence("Ctrl+X"), &MainWindow::mnuEditCut_Click);
  addItem("mnuEditCopy", 1131, QKeySequence("Ctrl+C"), &MainWindow::mnuEditCopy_Click);
  addItem("mnuEditPaste", 1141, QKeySequence("Ctrl+V"), &MainWindow::mnuEditPaste_Click);
  addItem("mnuEditSelectAll", 1381, QKeySequence("Ctrl+A"), &MainWindow::mnuEditSelectAll_Click);
  addItem("mnuEditStich", 1151, QKeySequence("Ctrl+E"), &MainWindow::mnuEditStich_Click);
  // The processor search may already stand in the menu: it keeps its place after Paste.
  auto* edit = menuBar()->findChild<QMenu*>("mnuEdit");
  if (edit == nullptr) {
    edit = new QMenu(ResText(1011), this);
    edit->setObjectName("mnuEdit");
    if (auto* view = menuBar()->findChild<QMenu*>("mnuView")) menuBar()->insertMenu(view->menuAction(), edit);
  }
  QAction* search = Item("mnuEditSearch");
  if (search != nullptr) edit->removeAction(search);
  edit->addAction(Item("mnuEditUndo"));
  edit->addSeparator();
  edit->addActions({Item("mnuEditCut"), Item("mnuEditCopy"), Item("mnuEditPaste")});
  if (search != nullptr) edit->addAction(search);
  edit->addSeparator();
  edit->addAction(Item("mnuEditSelectAll"));
  edit->addSeparator();
  edit->addAction(Item("mnuEditStich"));

  addItem("mnuWindowUeberlappende", 1271, {}, &MainWindow::mnuWindowUeberlappende_Click);
  addItem("mnuWindowHorizontal", 1251, {}, &MainWindow::mnuWindowHorizontal_Click);
  addItem("mnuWindowVertical", 1261, {}, &MainWindow::mnuWindowVertical_Click);
  addItem("mnuWindowSymbole", 1281, {}, &MainWindow::mnuWindowSymbole_Click);
  if (auto* window = menuBar()->findChild<QMenu*>("mnuWindow")) {
    QAction* closeChilds = Item("mnuWindowCloseChilds");
    window->insertActions(closeChilds, {Item("mnuWindowUeberlappende"), Item("mnuWindowHorizontal"),
                                        Item("mnuWindowVertical"), Item("mnuWindowSymbole")});
    window->insertSeparator(closeChilds);
    // The window list: the open document windows after the menu's own items.
    connect(window, &QMenu::aboutToShow, this, [this, window] {
      for (QAction* a : window->actions())
        if (a->property("WindowListEntry").toBool()) delete a;
      const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
      bool first = true;
      for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible()) continue;
        if (first) window->addSeparator()->setProperty("WindowListEntry", true);
        first = false;
        QAction* a = window->addAction(sub->windowTitle());
        a->setProperty("WindowListEntry", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
      }
    });
  }
  addItem("mnuHelpOpen", 2121, QKeySequence("F1"), &MainWindow::mnuHelpOpen_Click);
  if (auto* help = menuBar()->findChild<QMenu*>("mnuHelp")) {
    help->insertAction(Item("mnuHelpAbout"), Item("mnuHelpOpen"));
    help->insertSeparator(Item("mnuHelpAbout"));
  }
}

// --- editing commands ---------------------------------------------------------------------------

void MainWindow::editCommand(docs::EditCommand command, const char* procedure) {
  trap(procedure, [&] {
    QWidget* active = QApplication::activeWindow();
    // A dialog or another top-level window has the focus: not for this menu.
    if (active != nullptr && active != this) return;
    QWidget* focus = QApplication::focusWidget();
    docs::DocWindow* target = nullptr;
    for (QWidget* w = focus; w != nullptr && w != this && target == nullptr; w = w->parentWidget())
      target = qobject_cast<docs::DocWindow*>(w);
    if (target == nullptr && focus == txtOut_) {
      bool& sent = EditKeysSent[static_cast<size_t>(command)];
      if (sent || richTextKeyDown_) {
        sent = false;
        return;
      }
      sent = true;
      static constexpr Qt::Key kKeys[] = {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A};
      const Qt::Key key = kKeys[static_cast<size_t>(command)];
      QApplication::postEvent(txtOut_, new QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier));
      QApplication::postEvent(txtOut_, new QKeyEvent(QEvent::KeyRelease, key, Qt::ControlModifier));
      // The pane takes its editing keys before any shortcut, so the key combination never comes
      // back to the menu as its echo: once the pane has handled it, the echo is no longer due.
      QMetaObject::invokeMethod(this, [this, command] { EditKeysSent[static_cast<size_t>(command)] = false; },
                                Qt::QueuedConnection);
      return;
    }
    if (target == nullptr) target = activeDocWindow_;
    if (target != nullptr && !target->Unloaded() && target->Answers(command)) target->Edit(command);
  });
}

void MainWindow::mnuEditUndo_Click() { editCommand(docs::EditCommand::Undo, "mnuEditUndo_Click"); }
void MainWindow::mnuEditCut_Click() { editCommand(docs::EditCommand::Cut, "mnuEditCut_Click"); }
void MainWindow::mnuEditCopy_Click() { editCommand(docs::EditCommand::Copy, "mnuEditCopy_Click"); }
void MainWindow::mnuEditPaste_Click() { editCommand(docs::EditCommand::Paste, "mnuEditPaste_Click"); }
void MainWindow::mnuEditSelectAll_Click() { editCommand(docs::EditCommand::SelectAll, "mnuEditSelectAll_Click"); }

void MainWindow::mnuEditStich_Click() {
  trap("mnuEditStich_Click", [this] { zkTree_EditTestSet(zkTree_->GetSelectedSetFullPath().toStdString()); });
}

// --- Window menu -----------------------------------------------------------------------------------

void MainWindow::mnuWindowUeberlappende_Click() {
  trap("mnuWindowUeberlappende_Click", [this] { mdiArea_->cascadeSubWindows(); });
}

namespace {

// Tiles the visible, not minimised document windows in one column (vertical) or one row.
void tile(QMdiArea& area, bool oneBelowTheOther) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder))
    if (sub->isVisible() && !sub->isMinimized()) windows.push_back(sub);
  if (windows.isEmpty()) return;
  const QRect r = area.viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = windows[i];
    sub->showNormal();
    if (oneBelowTheOther) {
      const int top = r.height() * i / n, bottom = r.height() * (i + 1) / n;
      sub->setGeometry(0, top, r.width(), bottom - top);
    } else {
      const int left = r.width() * i / n, right = r.width() * (i + 1) / n;
      sub->setGeometry(left, 0, right - left, r.height());
    }
  }
}

}  // namespace

void MainWindow::mnuWindowHorizontal_Click() {
  trap("mnuWindowHorizontal_Click", [this] { tile(*mdiArea_, true); });
}

void MainWindow::mnuWindowVertical_Click() {
  trap("mnuWindowVertical_Click", [this] { tile(*mdiArea_, false); });
}

void MainWindow::mnuWindowSymbole_Click() {
  trap("mnuWindowSymbole_Click", [this] {
    // Lines the minimised windows up along the bottom edge, left to right.
    const QRect r = mdiArea_->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
      if (!sub->isVisible() || !sub->isMinimized()) continue;
      const QSize s = sub->size();
      if (x > 0 && x + s.width() > r.width()) x = 0;
      sub->move(x, r.height() - s.height());
      x += s.width();
    }
  });
}

// --- Help ------------------------------------------------------------------------------------------

void MainWindow::mnuHelpOpen_Click() {
  if (helpRequestActive_) return;
  helpRequestActive_ = true;
  trap("mnuHelpOpen_Click", [this] {
    const std::string path = context_.ProgramFolder + "/" + HelpFile;
    // The program is installed without a help file: that is said in plain words, not as a file
    // that could not be found.
    if (HelpFile.empty() || !zkFile().CheckFile(path, "", false)) {
      plat::messageBox(OwnText(kTxtNoHelpInstalled), GetResString(2501), plat::MB_OK | plat::MB_ICONINFORMATION);
      return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
      throw std::runtime_error(path + ": no program opens the help file");
    QApplication::processEvents();
  });
  helpRequestActive_ = false;
}

}  // namespace mainwin
