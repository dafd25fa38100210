#pragma once
// The board state: one workspace's boxes and connections, its grid and view settings, the undo
// stack and the spare copy. The board modules (brdProz, brdConn, brdCommFun, brdSave) work on
// it directly; the board control owns one instance and hands it to them.
//
// Events leave the model through a plain listener (BoardListener), which the Qt side adapts.
// The board does not own the listener or the catalogue it is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/records.h"
#include "board/undo.h"
#include "platform/text_lines.h"

namespace procdb {
class zkProcessors;
}

namespace board {

// Receives the board's events. Every method has an empty default.
class BoardListener {
 public:
  virtual ~BoardListener() = default;
  // Progress of a workspace reader or writer, 0 to 100.
  virtual void LoadProgress(int32_t percent);
  // One finding of a workspace reader: a LOAD_ERROR code (or a sum of them) and its text.
  virtual void LoadError(int32_t code, const std::string& text);
  // The board changed: raised by Commit after a step that pushed an undo snapshot, and after an
  // Undo. The board control compiles here, then raises its own RunError and Changed.
  virtual void Changed();
  // A new connection n has just been appended by a rubber line (same box and fed input already
  // refused, the loop test still to come). Returning false has it removed again (the listener
  // tells the user why); the default accepts it.
  virtual bool AcceptConnection(int32_t n);
  // A rubber line's connection closed a cycle and has been removed again.
  virtual void LoopRefused();
};

// The spare copy that the clipboard commands take and put back in one step.
struct SpareBoard {
  std::vector<pbProcessor> Boxes;
  std::vector<pbConnector> Connections;
  int32_t ScrollH = 0;
  int32_t ScrollV = 0;
};

struct Board {
  std::vector<pbProcessor> Boxes;       // box k is Boxes[k - 1]
  std::vector<pbConnector> Connections; // connection n is Connections[n - 1]

  int32_t GridWidth = 30;   // grid spacing in pixels; also the snapping step
  int32_t GridStyle = 1;    // 0 dots, 1 lines, -1 none; written to files, never read back
  bool GridSnap = true;
  int32_t PinSize = 11;     // edge of a pin square, the unit of the whole box geometry
  int32_t ScrollH = 0;      // view offsets (zero or negative once scrolled right or down)
  int32_t ScrollV = 0;
  std::string ScriptFile;   // the workspace's kernel script file
  float ScaleX = 1.0F;      // 15 / twips per pixel; 1 at 96 dots per inch
  float ScaleY = 1.0F;
  int32_t Skin = 0;         // 0 grey boxes 6 PinSize wide, 1 white boxes 9 PinSize wide

  std::string FileName;     // the workspace file shown
  bool Saved = false;       // no unsaved change
  std::string ProjPath;     // base folder of relative paths in text workspaces
  std::string AppPath;      // program folder (clipboard file)
  int32_t FileVersion = ZKP_BIN_20;  // format a save writes
  // The form of the text workspace file read (plat::FileText::writtenForm), which a save in the
  // text format keeps, also under another name, with the refusal of every such save where the
  // file's bytes were not of the form its mark says; Windows-1252 for a workspace read from no
  // text file.
  plat::FileForm TextFileForm;
  bool ShowTipText = true;
  bool ConnectorColorByDatatype = false;

  // The catalogue boxes take their descriptions from (not owned by the board alone).
  std::shared_ptr<procdb::zkProcessors> ProcessorDatabase;
  BoardListener* Listener = nullptr;  // not owned; may be null

  UndoStack Snapshots;
  SpareBoard Spare;

  int32_t BoxCount() const { return static_cast<int32_t>(Boxes.size()); }
  int32_t ConnCount() const { return static_cast<int32_t>(Connections.size()); }
  // Checked 1-based access; automation error 9 outside 1..count.
  pbProcessor& box(int32_t k);
  const pbProcessor& box(int32_t k) const;
  pbConnector& conn(int32_t n);
  const pbConnector& conn(int32_t n) const;

  // Sets ScriptFile; a text that differs other than in letter case clears Saved.
  void SetScriptFile(const std::string& path);

  // Event helpers: forward to the listener when there is one.
  void RaiseLoadProgress(int32_t percent) const;
  void RaiseLoadError(int32_t code, const std::string& text) const;
  void RaiseChanged() const;
};

// The commit step's model half: TakeSnapshot, and when it pushed a snapshot, raise Changed.
// Returns whether the board changed.
bool Commit(Board& board);
// Undo of the newest step; raises Changed when something was undone.
UndoResult Undo(Board& board);

}  // namespace board
