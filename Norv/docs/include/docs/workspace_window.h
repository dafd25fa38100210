#pragma once
// frmDocWorkSpace: the document window that shows one workspace on its processor board.
//
// The opener makes the window, registers it as the open workspace window, gives the board the
// processor catalogue, calls Load (the window's load steps: connection colours from the host, the
// board's base folders, the workspace commands enabled), then LoadFile, sets the caption and shows
// the window. The caption carries a trailing "*" while the board holds unsaved changes.
//
// Closing an unsaved workspace asks text 10 ("Soll die Datei '|1' gespeichert werden?", the
// caption for |1; Yes, No, Cancel; titled "Norvalis"): Yes writes the workspace to its file, or
// runs the host's File/Save As when it has none, and closes (a Save As that was cancelled keeps
// the window open); No closes; Cancel keeps the window.
//
// Made, the window sends message 1027 to the host's outside client window; unloading gives the
// host back the workspace commands, clears the active-document reference, sends message 1028 to
// that client, stores the window state as "ChildWindowState" in the host's layout store and
// releases the board's preview processor.
//
// The board's ShowProperty edits the box's parameters (docs::EditBoxParameters, errors reported
// in the common error report under "frmDocWorkSpace::zkBoard1_ShowProperty"); its ShowInfo asks
// the host to show the processor's information window.
#include <cstdint>
#include <string>

#include "docs/doc_window.h"
#include "procdb/variant.h"

namespace board::view {
class zkBoard;
}

namespace docs {

class WorkspaceWindow : public DocWindow {
  Q_OBJECT
 public:
  explicit WorkspaceWindow(DocHost& host, QWidget* parent = nullptr);
  ~WorkspaceWindow() override;

  board::view::zkBoard& zkBoard1() { return *board_; }

  // The load steps (see above); run once, by the opener.
  void Load();
  // The board's file, empty for a new workspace.
  std::string FileName() const override;
  void SetFileName(const std::string& name) override;
  bool Saved() const;
  void SetSaved(bool saved);
  bool ShowTipText() const;
  void SetShowTipText(bool on);
  int32_t UndoCount() const;
  // Has the board read the file, then marks the caption by its Saved state.
  void LoadFile(const std::string& path);
  // When the file may be written (zkFile::CheckForWrite with its messages), the board writes it
  // in its FileVersion's format and the caption becomes the file's name. A file that could not
  // be written (the board's one message says why) keeps the window's name, file and "*".
  void Save(const std::string& path) override;
  // Gives the board the host's current base folder of relative paths, then compiles it: true when
  // it compiles; sStream gets the date, the time and the compiler's findings (zkBoard::CheckError).
  bool CheckError(std::string& sStream);
  // Prints the visible board (zkBoard::PrintOut); the printer error when the board could not be
  // printed.
  void PrintOut() override;
  bool Answers(EditCommand) const override { return true; }
  void Edit(EditCommand command) override;
  // The handler of the board's Changed event: "*" appended while unsaved, removed when saved.
  void zkBoard1_Changed();

 protected:
  bool QueryUnload() override;
  void FormUnload() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void zkBoard1_ShowProperty(const std::string& FunID, procdb::VariantArray& V);
  void zkBoard1_RunError(int32_t lOK);
  void zkBoard1_LoadErrorExt(int32_t lNR, const QString& vInfo);

  board::view::zkBoard* board_;
};

}  // namespace docs
