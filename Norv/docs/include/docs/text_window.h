#pragma once
// frmDocTxtOut: the text output window, the output window of a Text Out box (output type 8). It
// shows the box's input stream as text (docs/text_output.h) in an editable plain-text box that
// fills the window, and answers every member of the document-window contract.
//
// Opening it for a run's text output (the main window, for a call command of output type 8,
// right after the box's processor call, while the call's pin table and parameters are still the
// kernel library's current ones):
//   auto* w = new frmDocTxtOut(host);               // once per command; keep a QPointer
//   mainWindow.AddDocWindow(w);
//   w->SetCaption(displayName);                     // before every Start
//   const std::string error = w->Start();
//   if (error.empty()) w->parentWidget()->show(); else { w->Unload(); /* error: the run's */ }
// Later passes call Start again on the same window, which then replaces its text.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "docs/doc_window.h"

class QPrinter;
class QTextEdit;

namespace docs {

class frmDocTxtOut : public DocWindow {
  Q_OBJECT
 public:
  // A window with the caption text 2480 "Textausgabe" and an empty text. `host` (not owned)
  // receives the activation, the key flag, the mouse pointer and is asked for the stop flags
  // during the output.
  explicit frmDocTxtOut(DocHost& host, QWidget* parent = nullptr);
  ~frmDocTxtOut() override;

  // --- the document-window contract --------------------------------------------------------
  // Writes the stream on input pin 0 of the call that has just run, replacing the text, and puts
  // the caret at the start; "" then, also after a stop request (which adds the warning text 3066
  // to the run, in a continuous run naming its pass, and tells the host). A failure (a Digits parameter below 1, an unreadable stream) gives text 3067
  // "Ausgabe gescheitert!". Clears the kernel library's error text that failed parameter queries
  // leave, and sets the host's mouse pointer back to the default.
  std::string Start() override;
  // Writes the text to `path`: rich text (RTF) when the name ends in "rtf" in any letter case,
  // else plain Windows-1252 text with CR LF line ends. A file that may not be written (a folder,
  // a read-only file) shows the file check's message and changes nothing. Missing folders are
  // created. The file is replaced only once the new one is complete (plat::FileReplacement);
  // then FileName is the path and the caption its file name with the extension. A failed write
  // (a file standing where the folder should be, a full disk) is said in one message naming the
  // file and the cause (zkFile::WriteFailure); a folder that cannot be made raises error 75.
  // Neither changes the file, FileName or the caption.
  void Save(const std::string& path) override;
  std::string FileName() const override { return fileName_; }
  void SetFileName(const std::string& name) override { fileName_ = name; }
  // Prints the selection, or the whole text when nothing is selected, on the program's printer
  // and ends the print job. A printer with nowhere to print (ostrakit::CanPrint) raises error
  // 482 "Druckerfehler" before anything is painted, so that it stays usable for a file or a
  // printer set up later; so does one that could not begin the page. PrintOut() prints on the
  // program's printer as one ostrakit::PrintJob (a PDF file that cannot be written:
  // plat::FileWriteFailure).
  void PrintOut() override;
  void PrintOut(QPrinter& printer);
  // The edit commands on the text box. Copy, Cut and Delete act on a non-empty selection; Paste
  // inserts the clipboard's text (nothing when it holds none); each first keeps the text and
  // selection for a one-step Undo, which a second Undo takes back.
  void Copy();
  void Cut();
  void Paste();
  void SelectAll();
  // Undo takes an optional number that callers may pass; it is not used.
  void Undo(std::optional<int32_t> reserved = std::nullopt);
  // The Edit menu's commands, passed on to the members above.
  void Edit(EditCommand command) override;
  void Delete();
  // Text files and rich text files.
  std::string SaveFilter() const override;

  // --- the window's own members ------------------------------------------------------------
  // Collects text (UTF-8, CR LF line ends) in a buffer of 65,500 characters and appends it to the
  // text box in blocks: when the next piece would not fit, and everything at a flush (with flush
  // a non-empty piece is appended directly). Always true.
  bool AddText(const std::string& text, bool flush);
  // The activation step: the host's active document. Runs by itself when the window (or its
  // MDI sub-window) is activated.
  void Activate();

  QTextEdit* txtOut() const { return txtOut_; }

 protected:
  // Clears the active-document reference.
  void FormUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct UndoRecordT {
    QTextEdit* control = nullptr;
    QString text;
    int selStart = 0;
    int selLength = 0;
  };
  static constexpr int kBufferSize = 65500;

  void SaveUndoState();
  void appendToBox(const QString& text);

  QTextEdit* txtOut_;
  std::string fileName_;
  UndoRecordT UndoRecord;
  QString TextBuffer;  // kBufferSize characters
  int position_ = 1;   // the 1-based write position in TextBuffer
};

}  // namespace docs
