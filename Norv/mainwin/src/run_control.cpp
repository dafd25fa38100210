// Run control: the Project menu's Run, Run and delete windows, Loop mode, Compile, Stop and Stop
// current processor, and ScriptGo, which prepares and starts every run.
#include <QAction>
#include <QScopedValueRollback>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <QTextEdit>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Steuflor/zkProgressBar.h"
#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "engine/run.h"
#include "engine/script.h"
#include "engine/unexpected_error.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "platform/messagebox.h"

namespace mainwin {

void MainWindow::mnuWSScriptGo_Click() {
  trap("mnuWSScriptGo_Click", [this] {
    // A run that is going keeps its protocol and its workspace file as they are.
    if (kernelRunning_) return;
    zkForm().AddTextRTF(txtOut_, "");
    if (zkCommon().ReadKeyF(kApp, "saveANDstart", false)) {
      for (docs::DocWindow* w : DocWindows()) {
        if (w->Kind() != docs::DocKind::WorkSpace) continue;
        if (!w->FileName().empty()) {
          zkForm().AddTextRTF(txtOut_, GetResString(4006) + "\r\n");
          w->Save(w->FileName());
        }
        break;
      }
    }
    ScriptGo(false, false);
  });
}

void MainWindow::mnuWSLifeGrab_Click() {
  trap("mnuWSLifeGrab_Click", [this] { ScriptGo(true, false); });
}

void MainWindow::mnuWSScriptGoAndDel_Click() {
  trap("mnuWSScriptGoAndDel_Click", [this] {
    if (kernelRunning_) return;
    mnuWindowCloseChilds_Click();
    plat::pumpOneMessage();
    mnuWSScriptGo_Click();
  });
}

void MainWindow::ScriptGo(bool fLoop, bool fPrepareOnly) {
  runScript(fLoop, fPrepareOnly);
  // The run has ended and the engine it held is released: a close asked meanwhile goes on now.
  finishPendingClose();
}

void MainWindow::runScript(bool fLoop, bool fPrepareOnly) {
  int step = 0;
  try {
    zkFile().zkChDir(context_.ProgramFolder);
    if (kernelRunning_) return;
    // Marked before anything is let through: a run request waiting in the queue finds this run.
    beginRun(fLoop);
    EnterRunState();
    plat::pumpOneMessage();
    // The engine stays alive for the whole run, also when the main window drops it meanwhile.
    std::shared_ptr<engine::zkNKernel> kernel;
    bool compiled = false;
    std::string scriptWarning;  // the compile's kernel script text could not be written
    if (HasWorkspace() && !workspaceWindow_.isNull()) {
      zkFile().zkChDir(context_.ProgramFolder);
      zkForm().AddText2Ctrl(txtOut_, GetResString(4007) + "\r\n", true);
      board::view::zkBoard& board = workspaceWindow_->zkBoard1();
      board.setProjPath(QString::fromStdString(RelPathBase()));
      if (!board.Compile()) {
        zkForm().AddTextRTF(txtOut_, "");
        zkForm().AddTextRTF(txtOut_, GetResString(2311) + "\r\n");
        zkForm().AddTextRTF(txtOut_, board.ErrorScript().toStdString());
      } else {
        compiled = true;
        runHoldsScript_ = !fPrepareOnly;
      }
      scriptWarning = board.ScriptWarning().toStdString();
      // A run says it after its header; without one it is said here.
      if (!scriptWarning.empty() && (!compiled || fPrepareOnly))
        AddProtocoll(std::exchange(scriptWarning, {}), engine::kProtocolWarning);
    }
    if (compiled) {
      if (!m_oKernel) CreateEngine();
      kernel = m_oKernel;
      loopMode_ = fLoop;
      kernel->SetMainHWnd(hWnd_);
      kernel->SetLANGUAGE(0);
      kernel->SetSafetyFnOnOff(true);
      kernel->SetAppPath(context_.ProgramFolder);
      kernel->SetProjectPath(RelPathBase());
      kernel->SetProcPath(context_.ProcessorFolder);
      kernel->SetfLoop(loopMode_);
      const std::string client = messageStore_.ReadS("hWndClient", "0");
      kernel->AddClient(reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(client.c_str(), nullptr, 10))));
      std::shared_ptr<engine::knlScript> script = workspaceWindow_->zkBoard1().Script();
      // A workspace without a file yet is named in the protocol by its caption ("Project1").
      if (script && script->WorkspaceName.empty()) script->WorkspaceName = FileCaption(*workspaceWindow_);
      kernel->SetScript(script);
      kernel->AddRunNote(scriptWarning);
      plat::pumpOneMessage();
      step = 1;
      if (!fPrepareOnly && !kernel->Start(true)) step = 2;
    }
    progressBar_->Value(progressBar_->Min());
    if (!fPrepareOnly) LeaveRunState();
    runHoldsScript_ = false;
    kernelRunning_ = false;
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    ShowUnexpectedError(e.description, e.number, "frmMain", "ScriptGo:" + std::to_string(step));
    try {
      runHoldsScript_ = false;
      kernelRunning_ = false;
      loopMode_ = false;
      stopRequested_ = true;
      if (m_oKernel) m_oKernel->StopKernel();
      // After a failure the controls go back to the idle state.
      LeaveRunState();
    } catch (...) {
    }
  }
}

void MainWindow::EnterRunState() {
  ToolBar1Button(kPosStop)->setEnabled(true);
  ToolBar1Button(kPosStopCurProc)->setEnabled(true);
  ToolBar1Button(kPosScriptGo)->setEnabled(false);
  ToolBar1Button(kPosLifeGrab)->setEnabled(false);
  Item("mnuWSStop")->setEnabled(true);
  Item("mnuWSStopCurProc")->setEnabled(true);
}

void MainWindow::LeaveRunState() {
  ToolBar1Button(kPosStop)->setEnabled(false);
  ToolBar1Button(kPosStopCurProc)->setEnabled(false);
  ToolBar1Button(kPosScriptGo)->setEnabled(true);
  ToolBar1Button(kPosLifeGrab)->setEnabled(Picture(ToolBar1Button(kPosScriptGo)) == kPicCompiles);
  Item("mnuWSStop")->setEnabled(false);
  Item("mnuWSStopCurProc")->setEnabled(false);
  // Output windows that were never shown (their picture was missing, their output failed) go;
  // a minimised window counts as shown.
  for (docs::DocWindow* w : DocWindows())
    if (docs::IsOutputKind(w->Kind()) && !Shown(*w)) w->Unload();
}

void MainWindow::mnuWSCompile_Click() {
  trap("mnuWSCompile_Click", [this] {
    if (workspaceWindow_.isNull()) return;
    board::view::zkBoard& board = workspaceWindow_->zkBoard1();
    board.setProjPath(QString::fromStdString(RelPathBase()));
    QString log;
    {
      // The log replaces the pane: what the compile has to say during a run follows it.
      const QScopedValueRollback<bool> logFirst(showingCompileLog_, true);
      board.CheckError(log);
    }
    const zkForm form;
    const std::string shown = "\r\n" + GetResString(2411) + "\r\n" + log.toStdString() + "\r\n";
    form.AddTextRTF(txtOut_, "");
    changeNoteInPane_ = false;
    form.AddTextRTF(txtOut_, "\r\n");
    form.AddTextRTF(txtOut_, GetResString(2411) + "\r\n");
    form.AddTextRTF(txtOut_, log.toStdString() + "\r\n", true);
    const std::string warning = board.ScriptWarning().toStdString();
    if (!warning.empty()) AddProtocoll(warning, engine::kProtocolWarning);
    // During a run the next pass clears the pane: the compile's result stays in sight in the
    // pane's notes. Outside a run the new result replaces the notes of the run before.
    if (kernelRunning_) {
      keepRunNote(NoteKind::CompileLog, shown, engine::kProtocolText);
      keepRunNote(NoteKind::CompileWarning, warning, engine::kProtocolWarning);
    } else {
      clearRunNotes();
    }
    sayChangeRunsAtNextStart();
  });
}

void MainWindow::stopRun() {
  loopMode_ = false;
  stopRequested_ = true;
  if (m_oKernel) {
    m_oKernel->SetfLoop(false);
    m_oKernel->StopKernel();
  }
}

void MainWindow::mnuWSStop_Click() {
  trap("mnuWSStop_Click", [this] { stopRun(); });
}

void MainWindow::mnuWSStopCurProc_Click() {
  trap("mnuWSStopCurProc_Click", [this] {
    context_.EnginePort->sendMessage(1035, 0, 0);
    // The processor of this pass stops; the next pass runs it again. Chosen before the first pass
    // has begun, it is the first pass's.
    stopCurProcPass_ = std::max(runPass_, 1);
  });
}

}  // namespace mainwin
