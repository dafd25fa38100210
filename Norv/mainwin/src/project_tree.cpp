// The project tree in the main window: the control in the tree bar, its view and list columns in
// the layout store, the test-set notices between running workbenches, and the main window's
// handlers of the tree's events.
#include "mainwin/project_tree.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPointer>
#include <QSocketNotifier>
#include <QToolBar>
#include <QTreeView>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkSharedMemory.h"
#include "Steuflor/zkBar.h"
#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "docs/workspace_window.h"
#include "mainwin/main_window.h"
#include "mainwin/own_texts.h"
#include "mainwin/services.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/remote_messages.h"
#include "procdb/catalogue.h"
#include "procdb/toolboxes.h"
#include "tree/view/nTree.h"

namespace mainwin {

namespace {

// The sample-set editor's program file in the program folder.
constexpr const char* kSampleEditorProgram = "samplora";

}  // namespace

// --- notices between running workbenches ------------------------------------------------------

void BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The sending program's own message windows take nothing: they are silenced while the
  // message goes round.
  std::vector<std::pair<HWND, plat::WindowProc>> own;
  for (HWND h : plat::FindWindows(tree::kMessageWindowCaption))
    own.emplace_back(h, plat::SetWindowProc(h, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }));
  struct Restore {
    std::vector<std::pair<HWND, plat::WindowProc>>& own;
    ~Restore() {
      for (auto& [h, proc] : own) plat::SetWindowProc(h, std::move(proc));
    }
  } restore{own};
  plat::SendMessageToWindows(tree::kMessageWindowCaption, msg, wParam, lParam, tree::kNoticeTimeoutMs);
}

void SendMessageString(UINT msg, const std::string& text) {
  zkSharedMemory shared;
  shared.CreateForString(kMessageStringName, text);
  BroadcastMessage(msg, static_cast<WPARAM>(shared.Size), 0);
}

namespace {

// The notifier that watches each published message window's socket.
std::map<HWND, QPointer<QSocketNotifier>>& listeners() {
  static std::map<HWND, QPointer<QSocketNotifier>> notifiers;
  return notifiers;
}

}  // namespace

bool ListenForRemoteMessages(HWND messageWindow, QObject* owner) {
  const int fd = plat::PublishMessageWindow(messageWindow);
  if (fd < 0) return false;
  QPointer<QSocketNotifier>& listener = listeners()[messageWindow];
  if (!listener.isNull()) return true;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
  listener = notifier;
  // Once the window is gone its socket is closed, and the descriptor may serve another file.
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [messageWindow, notifier] {
    if (plat::IsWindow(messageWindow)) plat::DispatchRemoteMessages(messageWindow);
    else notifier->setEnabled(false);
  });
  return true;
}

void EndRemoteMessages(HWND messageWindow) {
  // The notifier goes before the socket it watches: a notifier left on a closed descriptor is
  // reported by the event loop as an invalid socket and may watch a file that reuses the number.
  const auto it = listeners().find(messageWindow);
  if (it != listeners().end()) {
    delete it->second.data();
    listeners().erase(it);
  }
  plat::UnpublishMessageWindow(messageWindow);
}

// --- the control --------------------------------------------------------------------------------

void MainWindow::createProjectTree() {
  zkTree_ = new tree::view::nTree(zkBar2_, context_.ProgramFolder);
  zkTree_->setObjectName("zkTree");
  std::shared_ptr<procdb::zkToolBoxes> toolBoxes = context_.ToolBoxes;
  if (!toolBoxes && context_.Catalogue) {
    toolBoxes = std::make_shared<procdb::zkToolBoxes>();
    toolBoxes->AddFromProcessorDataBase(*context_.Catalogue);
  }
  zkTree_->setProcessorDatabase(context_.Catalogue, toolBoxes);

  using tree::view::nTree;
  connect(zkTree_, &nTree::ShowItem, this, [this](const QString& file, const QString& set, int16_t shift) {
    zkTree_ShowItem(file.toStdString(), set.toStdString(), shift);
  });
  connect(zkTree_, &nTree::ProzAdd, this, [this](const QString& fun) { zkTree_ProzAdd(fun.toStdString()); });
  connect(zkTree_, &nTree::LoadProject, this,
          [this](const QString& path) { zkTree_LoadProject(path.toStdString()); });
  connect(zkTree_, &nTree::EditTestSet, this,
          [this](const QString& path) { zkTree_EditTestSet(path.toStdString()); });
  connect(zkTree_, &nTree::ShowWorkspace, this, [this](const QString&) { zkTree_ShowWorkspace(); });
  connect(zkTree_, &nTree::ToolBarButton, this,
          [this](const QString& key) { zkTree_ToolBarButton(key.toStdString()); });
  connect(zkTree_, &nTree::ActivatedChanged, this, [this](bool active) { zkBar2_->Activated(active); });
  connect(zkTree_, &nTree::ProjectFileDeleted, this,
          [this](const QString& path) { trap("zkTree_ProjectDeleted", [&] { ForgetRecentItem(path.toStdString()); }); });
  connect(zkTree_, &nTree::SendMessageStringRequested, this, [this](uint msg, const QString& text) {
    trap("zkTree_SendMessageString", [&] { SendMessageString(msg, text.toStdString()); });
  });
}

void MainWindow::readTreeLayout() {
  zkTree_->setView(std::atoi(m_Save.ReadS("ExplView", "0").c_str()));
  m_Save.ReadListView(zkTree_->ProcList());
}

void MainWindow::storeTreeLayout() {
  m_Save.WriteS("ExplView", std::to_string(zkTree_->View()));
  m_Save.WriteListView(zkTree_->ProcList());
}

bool MainWindow::OnTestSetNotice(UINT msg) { return zkTree_->OnNotice(msg); }

// --- the tree's events --------------------------------------------------------------------------

void MainWindow::zkTree_ShowItem(const std::string& File, const std::string& TestSet, int16_t Shift) {
  trap("zkTree_ShowItem", [&] {
    const zkFile file;
    // A full path (as a click gives it) needs no base folder, so it opens even while the base
    // folder cannot be told (relative to a workspace when none is open).
    const bool full = !File.empty() && (File[0] == '/' || (File.size() > 1 && File[1] == ':'));
    std::string path = file.zkDir(File, full ? std::string() : RelPathBase());
    if (path.empty()) {
      if (!file.CheckFile(File, GetResString(2501), true)) return;
      path = File;
    }
    std::vector<docs::frmDocPic*> pictures;
    for (docs::DocWindow* w : DocWindows())
      if (auto* p = qobject_cast<docs::frmDocPic*>(w)) pictures.push_back(p);

    docs::frmDocPic* window = nullptr;
    if (Shift == 1 || Shift == 2) {
      for (docs::frmDocPic* p : pictures)
        if (plat::iequals(p->FileName(), path)) {
          window = p;
          break;
        }
    } else if (Shift == 0) {
      if (QMdiSubWindow* sub = mdiArea_->currentSubWindow())
        window = qobject_cast<docs::frmDocPic*>(sub->widget());
      if (window == nullptr && !pictures.empty()) window = pictures.front();
    }

    const auto caption = [&] {
      std::vector<std::string> captions;
      for (docs::DocWindow* w : DocWindows())
        if (w != window) captions.push_back(w->Caption());
      return zkForm().zkCaption(captions, file.GetFile(path) + ", " + TestSet);
    };
    if (window != nullptr) {
      // The caption names the picture the window shows: it changes only once the picture has
      // loaded, so a damaged or too large picture leaves the old name over the old image.
      const bool renamed = !plat::iequals(window->FileName(), path);
      const std::string title = renamed ? caption() : std::string();
      if (LoadPictureInto(*window, path, false) && renamed) window->SetCaption(title);
    } else {
      const std::string title = caption();
      window = NewPictureWindow(path);
      if (window == nullptr) return;
      window->SetCaption(title);
    }
    window->parentWidget()->show();
    window->ZOrder(0);
    plat::pumpOneMessage();
    zkTree_->Tree1()->setFocus();
  });
}

void MainWindow::zkTree_ProzAdd(const std::string& Fun) {
  trap("zkTree_ProzAdd", [&] {
    if (!context_.Catalogue || !context_.Catalogue->Exists(Fun)) return;
    if (workspaceWindow_.isNull()) mnuFileNew_Click();
    if (!workspaceWindow_.isNull()) workspaceWindow_->zkBoard1().Proz_Add(QString::fromStdString(Fun));
  });
}

void MainWindow::zkTree_LoadProject(const std::string& sProject) {
  trap("zkTree_LoadProject", [&] { OpenWorkspace(sProject); });
}

void MainWindow::zkTree_EditTestSet(const std::string& sTestSet) {
  trap("zkTree_EditTestSet", [&] {
    const zkFile file;
    const std::string caption = windowTitle().toStdString();
    const std::string program = context_.ProgramFolder + "/" + kSampleEditorProgram;
    // Nothing chosen in the tree is said as such, not as a file of no name that is not there.
    if (sTestSet.empty()) {
      plat::messageBox(OwnText(kTxtNoSampleSetChosen), caption, plat::MB_OK | plat::MB_ICONEXCLAMATION);
      return;
    }
    if (!file.CheckFile(sTestSet, caption, true) || !file.CheckFile(program, caption, true)) return;
    // The set path is one argument, blanks and all; no shell sees it.
    if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(sTestSet)},
                                 QString::fromStdString(context_.ProgramFolder)))
      throw std::runtime_error(program + ": the program could not be started");
  });
}

void MainWindow::zkTree_ShowWorkspace() {
  trap("zkTree_ShowWorkspace", [&] {
    for (docs::DocWindow* w : DocWindows())
      if (w->Kind() == docs::DocKind::WorkSpace) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (sub == nullptr) return;
        sub->show();
        w->ZOrder(0);
        return;
      }
  });
}

void MainWindow::zkTree_ToolBarButton(const std::string& sButton) {
  trap("zkTree_ToolBarButton", [&] {
    // "btnStich": Edit/Sample set editor, for the test set selected in the tree.
    if (plat::iequals(sButton, "btnStich")) mnuEditStich_Click();
  });
}

}  // namespace mainwin
