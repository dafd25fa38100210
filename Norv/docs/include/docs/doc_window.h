#pragma once
// The document-window contract: what the main window asks of every window in its document area
// (workspace, picture, text output, chart, scatter view, table), in place of calls by member
// name. A window says which members it answers through the capability queries (Members,
// Answers); the main window asks before it enables a command or calls the member.
//
// Which window answers which member (the defaults of Members, by kind):
//   member      workspace picture text chart scatter
//   PrintOut       x        x      x     x      x
//   Copy           x        x      x     x      x
//   Cut            x               x
//   Paste          x        x      x
//   SelectAll      x               x
//   Undo           x               x
//   Save           x        x      x     x      x
//   FileName       x        x      x
//   Start                          x     x      x
//   Zoom                    x
// The picture window's entry for a run is frmDocPic::LoadPic, not Start.
//
// How the main window uses the contract:
//   - File/Print, File/Save and Save As, Edit/Copy, Cut, Paste, SelectAll and Undo act on the
//     active document window (the active sub-window when it holds a document window, else the
//     reference the windows keep through DocHost::SetActiveDocWindow).
//   - File/Save As asks SaveFilter for its dialog, then calls Save with the chosen path; File/Save
//     reads FileName first. A name of a kind the window does not write ends in one message, the
//     main window's or the window's own.
//   - File/Print first asks whether the program's printer can print (ostrakit::CanPrint); with
//     nowhere to print it says so itself and calls no PrintOut. A PrintOut whose printer could not
//     begin a page (a file that cannot be written, a printer that refuses) raises the printer
//     error, 482; File/Print says that in one plain message naming the file and the cause, or
//     the printer.
//   - Output windows (scatter view 7, text output 8, chart 9) are filled by Start right after
//     their processor's call: an empty result shows the window, any other text is the run's
//     error text and the window is closed and dropped.
//   - The zoom box sets Zoom on the active document window and reads it back.
//
// A document window is the widget inside one sub-window of the main window's document area. Its
// caption is the sub-window's title. Closing it (the close box, Unload, or the main window
// closing) first asks the window (QueryUnload, which may refuse), then runs its unload steps
// (FormUnload) and tells the host, and finally deletes the sub-window with the window.
//
// Errors: members raise plat::AutomationError (or let a std::exception through) for failures
// they do not report themselves; each window's header says which. The main window's command
// handlers report what reaches them in one message.
#include <QWidget>
#include <cstdint>
#include <string>

namespace docs {

class DocHost;

// The kinds of document windows; each has its form name, by which the main window tells them
// apart (compared without regard to case).
enum class DocKind { WorkSpace, Pic, TxtOut, Chart, Watch, Grid };
// "frmDocWorkSpace", "frmDocPic", "frmDocTxtOut", "frmDocChart", "frmDocWatch", "frmDocGrid".
const char* FormName(DocKind kind);
// Output windows are the ones a run opens: text, picture, scatter view and chart.
bool IsOutputKind(DocKind kind);

// The editing commands of the Edit menu.
enum class EditCommand { Undo, Cut, Copy, Paste, SelectAll };

// The members of the contract, as bits of DocMembers.
enum DocMember : uint32_t {
  kPrintOut = 1u << 0,
  kCopy = 1u << 1,
  kCut = 1u << 2,
  kPaste = 1u << 3,
  kSelectAll = 1u << 4,
  kUndo = 1u << 5,
  kSave = 1u << 6,
  kFileName = 1u << 7,  // the property, get and set
  kStart = 1u << 8,     // output windows filled by a run
  kZoom = 1u << 9,      // the zoom box's percent, get and set
};
using DocMembers = uint32_t;
// The members a window of that kind answers (the table above); none for the table window.
DocMembers MembersOf(DocKind kind);
// The member bit of an editing command.
DocMember MemberOf(EditCommand command);

class DocWindow : public QWidget {
  Q_OBJECT
 public:
  DocWindow(DocKind kind, DocHost& host, QWidget* parent = nullptr);
  ~DocWindow() override;

  DocKind Kind() const { return kind_; }
  const char* Name() const { return FormName(kind_); }

  // --- capability queries --------------------------------------------------------------------
  // The members this window answers; MembersOf(Kind()) unless the window says otherwise.
  virtual DocMembers Members() const { return MembersOf(kind_); }
  bool Answers(DocMember member) const { return (Members() & member) != 0; }
  // Whether the window answers the editing command (the member's bit, unless overridden).
  virtual bool Answers(EditCommand command) const { return Answers(MemberOf(command)); }
  virtual bool HasStart() const { return Answers(kStart); }

  // --- the members -----------------------------------------------------------------------------
  // The caption: the title of the window's frame.
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Position 0 brings the window's frame to the front of the workspace area and makes it the
  // active window; any other position sends it to the back.
  void ZOrder(int32_t position);

  // The file the window shows or was last saved to; empty until it has one (charts and scatter
  // views never do). Setting it stores the text only.
  virtual std::string FileName() const { return {}; }
  virtual void SetFileName(const std::string& name) { (void)name; }
  // Writes the content to the file; the window reports a refusal or failure itself.
  virtual void Save(const std::string& path) = 0;
  // Prints the content on the program's printer (ostrakit::CurrentPrinter) as one
  // ostrakit::PrintJob; raises the printer error (RaisePrinterError) when nothing could be
  // printed there, and plat::FileWriteFailure when the PDF file chosen could not be written.
  virtual void PrintOut() = 0;
  // The editing command (nothing when the window does not answer it).
  virtual void Edit(EditCommand command) { (void)command; }
  // Output windows that fill themselves from the run's data: "" when the window can be shown,
  // else the run's error text.
  virtual std::string Start() { return {}; }
  // The zoom in percent (windows that answer kZoom; 0 otherwise), and setting it.
  virtual int32_t Zoom() const { return 0; }
  virtual void SetZoom(int32_t percent) { (void)percent; }
  // The filter of the Save As dialog for this window, in the program's "caption|pattern|..."
  // form; "" when the main window's own filter for the kind serves.
  virtual std::string SaveFilter() const { return {}; }

  // --- the frame -------------------------------------------------------------------------------
  // The size the window asks for its content; setting it also sizes the frame around it.
  QSize sizeHint() const override { return preferredSize_; }
  void SetPreferredSize(const QSize& size);

  // The window's frame state: 0 normal, 1 minimised, 2 maximised.
  int32_t WindowState() const;
  void SetWindowState(int32_t state);
  // Closes the window with its questions; true when it is gone (or going), false when it refused.
  bool Unload();
  // True once the window has run its unload steps.
  bool Unloaded() const { return unloaded_; }

  // Keeps the window alive while a run works in it (Start, loading a picture): those let pending
  // input through, and a close asked meanwhile (the window's close box, Window > Close output
  // windows) runs the unload steps at once but deletes the window only when the last hold ends,
  // so that no window is deleted under its own Start.
  class Hold {
   public:
    explicit Hold(DocWindow& window);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    DocWindow& window_;
  };

 protected:
  // Raises the printer error (482 "Druckerfehler") under the window's name, for a printer with
  // nowhere to print or one that could not begin a page; the printer is left as it is.
  [[noreturn]] void RaisePrinterError() const;
  // Asked before the window closes; false keeps it open.
  virtual bool QueryUnload() { return true; }
  // The window's own unload steps, run once when it closes (before the host is told).
  virtual void FormUnload() {}
  void closeEvent(QCloseEvent* event) override;

  DocHost& host_;

 private:
  DocKind kind_;
  bool unloaded_ = false;
  int holds_ = 0;
  QSize preferredSize_{480, 320};
};

}  // namespace docs
