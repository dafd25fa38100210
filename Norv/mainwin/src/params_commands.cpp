// The main window's commands for the processor search (Edit menu and the project tree's search
// button), the options dialog and the processor information window, and the program's host
// editors for the parameter editing of a box.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "board/view/zkBoard.h"
#include "docs/options_dialog.h"
#include "docs/param_editing.h"
#include "docs/processor_info.h"
#include "docs/processor_search.h"
#include "docs/sample_set_input_editor.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "procdb/catalogue.h"
#include "tree/view/nTree.h"

namespace mainwin {

namespace {

// The menu bar's menu with that object name; made (titled with the text, before the menu named
// `before`) when the bar has none.
QMenu* menuNamed(QMenuBar* bar, const char* name, int32_t text, const char* before) {
  QAction* beforeAction = nullptr;
  for (QAction* a : bar->actions()) {
    QMenu* m = a->menu();
    if (m == nullptr) continue;
    if (m->objectName() == name) return m;
    if (m->objectName() == before) beforeAction = a;
  }
  auto* menu = new QMenu(ResText(text), bar);
  menu->setObjectName(name);
  bar->insertMenu(beforeAction, menu);
  return menu;
}

}  // namespace

void MainWindow::createParamCommands() {
  menuNamed(menuBar(), "mnuEdit", 1011, "mnuView")
      ->addAction(addItem("mnuEditSearch", 2111, QKeySequence("Ctrl+F"), &MainWindow::mnuEditSearch_Click));
  menuNamed(menuBar(), "mnuExtras", 50008, "mnuWindow")
      ->addAction(addItem("mnuExtrasOpt", 50009, {}, &MainWindow::mnuExtrasOpt_Click));
  QAction* hidden = addItem("mnuViewOpt", 1301, {}, &MainWindow::mnuExtrasOpt_Click);
  hidden->setVisible(false);
  menuNamed(menuBar(), "mnuView", 1021, "mnuWS")->addAction(hidden);

  // The project tree's information requests and its search button.
  connect(zkTree_, &tree::view::nTree::ProcessorInfoRequested, this,
          [this](std::shared_ptr<procdb::zkProcessor> p) { docs::ShowProcessorInfo(std::move(p), this); });
  connect(zkTree_, &tree::view::nTree::ToolBarButton, this, [this](const QString& key) {
    if (key.compare("btnSearch", Qt::CaseInsensitive) == 0) mnuEditSearch_Click();
  });

  const std::string programFolder = context_.ProgramFolder;
  docs::RegisterHostEditor("Stichprobe", [programFolder](QWidget* owner) {
    return std::make_unique<docs::SampleSetInputEditor>(owner, GetDataPath(programFolder));
  });
}

void MainWindow::mnuEditSearch_Click() {
  trap("mnuEditSearch_Click", [this] {
    auto* dialog = findChild<docs::ProcessorSearchDialog*>("frmSearchProc", Qt::FindDirectChildrenOnly);
    if (dialog == nullptr)
      dialog = new docs::ProcessorSearchDialog(
          context_.Catalogue, [this](const std::string& fun) { zkTree_ProzAdd(fun); }, this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  });
}

void MainWindow::mnuExtrasOpt_Click() {
  trap("mnuExtrasOpt_Click", [this] {
    docs::OptionsDialog dialog(
        [this](const char* formName) {
          for (docs::DocWindow* w : DocWindows())
            if (QString(w->Name()).compare(formName, Qt::CaseInsensitive) == 0) return true;
          return false;
        },
        this);
    dialog.exec();
  });
}

// The board asks through the project tree, which answers with the processor of its catalogue.
void MainWindow::ShowProcessorInfo(const std::string& funId) { zkTree_->ShowInfo(QString::fromStdString(funId)); }

}  // namespace mainwin
