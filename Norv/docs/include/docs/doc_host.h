#pragma once
// What the document windows need of the main window that hosts them. The main window implements
// it; the windows keep a reference for their whole life (the host outlives them). The members
// with a body may be left to their do-nothing default.
#include <cstdint>
#include <string>

#include "platform/messages.h"

class zkSave;

namespace docs {

class DocWindow;

class DocHost {
 public:
  virtual ~DocHost() = default;

  // The program folder, and the base folder of relative file paths in workspaces and
  // parameters (may raise, as the main window's GetRelPathBase does).
  virtual std::string ProgramFolder() const = 0;
  virtual std::string RelPathBase() = 0;
  // The View menu's switch for connection colours by data type.
  virtual bool ConnectorColorByDatatype() const = 0;
  // True while a run is being prepared or executed.
  virtual bool KernelRunning() const = 0;
  // The main window's layout store (application "Norvalis2", section "Main").
  virtual zkSave& LayoutStore() = 0;
  // Appends a line to the protocol pane (window-text colour, caret to the end).
  virtual void AppendProtocol(const std::string& text) = 0;
  // The progress display of the status bar; 100 hides it.
  virtual void SetProgress(int32_t percent) = 0;

  // The workspace window has loaded: the workspace commands become available.
  virtual void WorkspaceLoaded() = 0;
  // Its board compiled (true) or failed to compile after a change.
  virtual void WorkspaceCompiled(bool compiles) = 0;
  // It unloads: the workspace commands go, and the host forgets the window.
  virtual void WorkspaceUnloaded(DocWindow& window) = 0;
  // Any document window unloads: the host forgets it, as the active document where it was that.
  virtual void DocWindowUnloaded(DocWindow& window) = 0;
  // The main window's File/Save As, for this window (its save dialog, then the window's Save).
  virtual void FileSaveAs(DocWindow& window) = 0;

  // The active-document reference: a window passes itself when it is activated.
  virtual void SetActiveDocWindow(DocWindow* window) { (void)window; }
  // A window unloads: the reference is cleared where it held that window, and kept where it holds
  // another, so the Edit commands still reach the window the user worked in last.
  virtual void ForgetActiveDocWindow(DocWindow& window) { (void)window; }
  // The stop flags (Stop, and stop-current-processor), read while an output window fills.
  virtual bool StopRunRequested() const { return false; }
  virtual bool StopProcRequested() const { return false; }
  // The pass of the continuous run going now (from 1), which the warning of a stopped output
  // names; 0 when no continuous run goes.
  virtual int32_t LoopPass() const { return 0; }
  // An output window ended its output at a stop request; its warning follows with the warnings
  // of the call.
  virtual void OutputStopped() {}
  // True while a key is held down in a text window's text box; the Edit commands read it.
  virtual void SetRichTextKeyDown(bool down) { (void)down; }
  // The main window's mouse pointer; 0 the default pointer.
  virtual void SetMousePointer(int32_t pointer) { (void)pointer; }
  // The zoom box: show a percent, enable the zoom box and its label, enable the axis, Z and view
  // boxes. A host without a zoom box ignores them.
  virtual void ShowZoom(int32_t percent) { (void)percent; }
  virtual void EnableZoom(bool on) { (void)on; }
  virtual void EnableZ(bool on) { (void)on; }
  // The outside client window that last asked the main window to prepare a run; null while none.
  virtual HWND ClientWindow() const { return nullptr; }
  // Opens the processor information window for the processor with this function identifier.
  virtual void ShowProcessorInfo(const std::string& funId) { (void)funId; }
};

}  // namespace docs
