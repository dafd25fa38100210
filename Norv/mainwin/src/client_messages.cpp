// The messages the main window takes from outside clients and from code running inside the
// program (a processor library reaching the main window through the kernel library): run, stop,
// protocol text, picture output, and a run prepared and started for a client with its replies.
#include <QThread>
#include <algorithm>
#include <cstring>

#include "Ostrakit/zkForm.h"
#include "kernel_client/kernel_port.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "platform/codepage.h"
#include "platform/remote_messages.h"

namespace mainwin {

namespace {

// The messages the main window acts on; the other numbers it is sent have no effect.
enum MainWindowMessages : UINT {
  kMsgRun = 1025,
  kMsgStop = 1026,
  kMsgStopCurProc = 1035,
  kMsgProtocol = 1045,
  kMsgPictureOutput = 1047,
  kMsgPrepare = 1055,
  kMsgClientRun = 1056,
};
constexpr WPARAM kReplyW = static_cast<WPARAM>(-1);

}  // namespace

void MainWindow::installClientMessages() {
  plat::SetWindowProc(hWnd_, [this](HWND h, UINT msg, WPARAM w, LPARAM l) { return zkSubClassing1_message(h, msg, w, l); });
}

LRESULT MainWindow::zkSubClassing1_message(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // A message from another process carries no address or window of this one.
  const bool remote = plat::TakeRemoteMessageMark();
  const bool ownThread = QThread::currentThread() == thread();
  try {
    switch (uMsg) {
      case kMsgRun: mnuWSScriptGo_Click(); break;
      case kMsgStop: mnuWSStop_Click(); break;
      case kMsgStopCurProc: mnuWSStopCurProc_Click(); break;
      case kMsgProtocol: {
        std::string text;
        if (context_.EnginePort->takeProtocol(text) && !text.empty()) zkForm().AddText2Ctrl(txtOut_, text, true);
        break;
      }
      case kMsgPictureOutput: {
        if (remote || !ownThread || lParam == 0 || wParam == 0) break;
        auto* result = reinterpret_cast<int32_t*>(lParam);
        const int32_t length = *result;
        std::string name(static_cast<size_t>(std::max<int32_t>(length, 0)), '\0');
        if (length > 0) std::memcpy(name.data(), reinterpret_cast<const void*>(wParam), name.size());
        std::string error;
        const bool shown = m_oKernel && m_oKernel->RaisePictureOutput(plat::cp1252ToUtf8(name), error);
        *result = shown ? 1 : 0;
        plat::pumpOneMessage();
        break;
      }
      case kMsgPrepare:
        // During a run the preparation is refused (ScriptGo), and the run's stop requests stay.
        if (!kernelRunning_) {
          stopRequested_ = false;
          stopCurProcPass_ = 0;
        }
        clientWindow_ = remote ? nullptr : reinterpret_cast<HWND>(wParam);
        plat::SendMessage(clientWindow_, kMsgPrepare, kReplyW, 1);
        plat::pumpOneMessage();
        ScriptGo(false, true);
        plat::SendMessage(clientWindow_, kMsgPrepare, kReplyW, 2);
        plat::pumpOneMessage();
        break;
      case kMsgClientRun: {
        // One run at a time: a second run request while one is going is refused.
        if (kernelRunning_ || (m_oKernel && m_oKernel->Running())) break;
        {
          // Marked before anything is let through, until the run state is left again.
          struct Idle {
            MainWindow& w;
            ~Idle() { w.kernelRunning_ = w.runHoldsScript_ = false; }
          } idle{*this};
          beginRun(false);
          plat::SendMessage(clientWindow_, kMsgClientRun, kReplyW, 1);
          plat::pumpOneMessage();
          EnterRunState();
          if (std::shared_ptr<engine::zkNKernel> kernel = m_oKernel) {
            runHoldsScript_ = true;
            kernel->Start(false);
            runHoldsScript_ = false;
          }
          plat::SendMessage(clientWindow_, kMsgClientRun, kReplyW, 2);
          plat::pumpOneMessage();
          LeaveRunState();
        }
        // A close asked during the client's run goes on now, as after any other run.
        finishPendingClose();
        break;
      }
      default: break;
    }
  } catch (...) {
    ShowUnexpectedError("frmMain", "zkSubClassing1_message");
  }
  return 0;
}

}  // namespace mainwin
