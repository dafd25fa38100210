#pragma once
// brettwerk::zkBoard: the processor board as a control for other programs. It is the
// workbench's board control (board::view::zkBoard: drawing, workspace files, editing with mouse,
// keys, menus, clipboard and undo, all attached when the control is made) whose board is judged
// and written by the old-format script module brdScriptOld instead of the workbench's compiler:
//
// - after every change made through the control (deleting, enabling or disabling a box,
//   connecting or moving with the mouse, dropping or adding a processor, loading a workspace
//   file, undo, paste, cut) it runs the full board check, raises RunError with its result (4
//   errors found, 0 none) and then Changed; the error text is not cleared before, so it grows
//   until CheckError or a script write starts it anew;
// - a connection drawn with the mouse that makes the run order go round in a loop is removed
//   again after a message box captioned "Hinweis";
// - CreateScript writes the board as an old-format kernel script, CheckError reports the board
//   check, ErrorScript gives the collected error text.
//
// Set ProcessorDatabase (or ProzFile) and AppPath before loading a workspace or adding boxes.
#include <QString>

#include "Brettwerk/brdScriptOld.h"
#include "board/view/zkBoard.h"

namespace brettwerk {

class zkBoard : public board::view::zkBoard {
  Q_OBJECT
  // The error text of the last check or write, with the findings one per line.
  Q_PROPERTY(QString ErrorScript READ ErrorScript)

 public:
  explicit zkBoard(QWidget* parent = nullptr);
  ~zkBoard() override;

  // Writes the board as an old-format kernel script to `path`, or to the ScriptFile property
  // when `path` is empty; `flag` is kept only. Raises RunError with 1 when the write failed
  // (board check or run order; the reasons are in ErrorScript) and 0 when it succeeded, and
  // returns true on success. A hard failure of the write (errors 1001, 1002, 5, 75, 91 of
  // brdScriptOld) passes to the caller as plat::AutomationError, without RunError. A script that
  // is not written whole leaves the file as it was.
  bool CreateScript(QString& path, QString& flag);
  // Starts the error text anew with the date, ", ", the time and two CR LF, runs the full board
  // check, raises RunError with -1 (true) when it found errors and 0 otherwise, gives the error
  // text back through `text` and returns whether errors were found.
  bool CheckError(QString& text);
  QString ErrorScript() const;

  // The script module of this control's board.
  brdScriptOld& ScriptOld() { return script_; }

  // The full board check after a change; RunError carries 4 or 0. True when the board is free
  // of errors.
  bool compileAndReport() override;
  // Resolves the run order with the new connection; a loop (-1) is refused after the message
  // box "Hinweis".
  bool acceptConnection(int32_t n) override;

 private:
  brdScriptOld script_;
};

// The text of the message box that refuses a connection closing a loop.
inline constexpr const char* kTxtLoopCaption = "Hinweis";
inline constexpr const char* kTxtLoopRefused =
    "Sie versuchen gerade eine Schleife zu erstellen.\r\n\r\nSchleifen werden nicht unterstützt.";

}  // namespace brettwerk
