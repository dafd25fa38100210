#pragma once
// What the document windows need of the main window that hosts them. The main window implements
// it; the windows keep a reference for their whole life (the host outlives them).
#include <cstdint>
#include <string>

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
  // Any document window unloads: the host forgets it as the active document.
  virtual void DocWindowUnloaded(DocWindow& window) = 0;
  // The main window's File/Save As, for this window (its save dialog, then the window's Save).
  virtual void FileSaveAs(DocWindow& window) = 0;
};

}  // namespace docs
