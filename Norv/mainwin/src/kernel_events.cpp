// The run engine's events: the protocol pane, the status bar, the output windows and the log of
// a workspace list.
#include <QDateTime>
#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextEdit>
#include <utility>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkForm.h"
#include "docs/picture_window.h"
#include "engine/unexpected_error.h"
#include "featureview/doc_watch.h"
#include "featureview/nwatch.h"
#include "featureview/watch_bar.h"
#include "mainwin/main_window.h"
#include "mainwin/own_texts.h"
#include "mainwin/services.h"

namespace mainwin {

namespace {

const std::string kStars(91, '*');

// What a call command keeps of its output window: the window while it is open.
class OutputWindowRef : public engine::knlOutputWindow {
 public:
  explicit OutputWindowRef(docs::DocWindow* window) : window(window) {}
  QPointer<docs::DocWindow> window;
};

}  // namespace

void MainWindow::KernelStarted() {
  trap("m_oKernel_KernelStarted", [this] {
    if (clientWindow_ != nullptr) plat::SendMessage(clientWindow_, 1056, static_cast<WPARAM>(-1), 2);
    plat::pumpOneMessage();
    const QDateTime now = QDateTime::currentDateTime();
    const std::string header = zkCommon().Insert(
        "* |3 |4: |1/|2", std::to_string(workspaceListIndex_),
        std::to_string(workspaceList_.m_ProjectFiles().size()),
        now.date().toString(Qt::ISODate).toStdString(), now.time().toString("HH:mm:ss").toStdString());
    workspaceList_.Add2LogFile("\r\n" + kStars + "\r\n" + header + "\r\n" + kStars + "\r\n");
  });
}

void MainWindow::RunProgress(int32_t lValue, const std::string& sProc, const std::string&) {
  trap("m_oKernel_RunProgress", [&] {
    SetProgress(lValue);
    SetCurrentProc(sProc);
    plat::pumpOneMessage();
  });
}

void MainWindow::SetProtocoll(const std::string& sStr, int32_t OutPutType) {
  trap("m_oKernel_SetProtocoll", [&] {
    // Every pass begins with its header: the pass count moves on, and the stop of the pass before
    // is over. What the run has to say for its whole length stays in the pane's notes.
    ++runPass_;
    stopNotePending_ = false;
    changeNoteInPane_ = false;
    txtOut_->clear();
    zkForm().AddText2Ctrl(txtOut_, sStr, true, OutPutType == 0 ? kPaneWindowText : kPaneDarkRed);
    txtOut_->moveCursor(QTextCursor::End);
    workspaceList_.Add2LogFile(sStr);
  });
}

void MainWindow::AddProtocoll(const std::string& sStr, int32_t OutPutType) {
  trap("m_oKernel_AddProtocoll", [&] {
    // The warnings of a call whose output was stopped name the pass: kept for the later passes.
    if (OutPutType == engine::kProtocolWarning && std::exchange(stopNotePending_, false))
      keepRunNote(NoteKind::OutputStopped, sStr, OutPutType);
    appendProtocol(sStr, OutPutType);
    plat::pumpOneMessage();
  });
}

void MainWindow::appendProtocol(const std::string& sStr, int32_t OutPutType) {
  zkForm().AddText2Ctrl(txtOut_, sStr, true, OutPutType == 1 ? kPaneDarkRed : kPaneWindowText);
  workspaceList_.Add2LogFile(sStr);
}

docs::DocWindow* MainWindow::outputWindowOf(engine::knlCommand& cmd) const {
  auto* ref = dynamic_cast<OutputWindowRef*>(cmd.OutputWindow.get());
  if (ref == nullptr || ref->window.isNull() || ref->window->Unloaded()) return nullptr;
  return ref->window;
}

void MainWindow::bindOutputWindow(engine::knlCommand& cmd, docs::DocWindow* window) {
  cmd.OutputWindow = window != nullptr ? std::make_shared<OutputWindowRef>(window) : nullptr;
}

void MainWindow::ShowOutputWindow(int32_t oType, engine::knlCommand& cmd, const std::string& vValue,
                                  std::string& sError) {
  try {
    docs::DocWindow* window = outputWindowOf(cmd);
    if (oType == 4) {
      auto* picture = dynamic_cast<docs::frmDocPic*>(window);
      if (picture == nullptr) {
        picture = new docs::frmDocPic(*this);
        AddDocWindow(picture);
        bindOutputWindow(cmd, picture);
      }
      picture->SetCaption(cmd.ProcName);
      const docs::DocWindow::Hold hold(*picture);
      if (picture->LoadPic(vValue, true) && !picture->Unloaded()) picture->parentWidget()->show();
      return;
    }
    if (oType != 7 && oType != 8 && oType != 9) return;
    if (window == nullptr) {
      auto factory = outputFactories_.find(oType);
      if (factory == outputFactories_.end() || !factory->second) {
        sError = OwnText(kTxtNoOutputWindow, {std::to_string(oType), cmd.ProcName});
        return;
      }
      window = factory->second(*this);
      AddDocWindow(window);
      bindOutputWindow(cmd, window);
    }
    if (auto* watch = dynamic_cast<featureview::frmDocWatch*>(window)) {
      watch->View().SetBar(nWatchBar1_);
      watch->Reset();
    }
    window->SetCaption(cmd.ProcName);
    // Start lets pending input through: the user may close the window meanwhile, which then
    // stays closed.
    const docs::DocWindow::Hold hold(*window);
    sError = window->Start();
    if (!sError.empty()) {
      window->Unload();
      bindOutputWindow(cmd, nullptr);
    } else if (!window->Unloaded()) {
      window->parentWidget()->show();
    }
  } catch (...) {
    sError = engine::CurrentError().description;
  }
}

}  // namespace mainwin
