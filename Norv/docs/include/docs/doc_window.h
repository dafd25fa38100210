#pragma once
// The document-window contract: what the main window asks of every window in its document area
// (workspace, picture, text output, chart, scatter view, table), in place of calls by member
// name. A window says which members it answers through the capability queries; the main window
// asks before it calls.
//
// A document window is the widget inside one sub-window of the main window's document area. Its
// caption is the sub-window's title. Closing it (the close box, Unload, or the main window
// closing) first asks the window (QueryUnload, which may refuse), then runs its unload steps
// (FormUnload) and tells the host, and finally deletes the sub-window with the window.
#include <QWidget>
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

class DocWindow : public QWidget {
  Q_OBJECT
 public:
  DocWindow(DocKind kind, DocHost& host, QWidget* parent = nullptr);
  ~DocWindow() override;

  DocKind Kind() const { return kind_; }
  const char* Name() const { return FormName(kind_); }

  // The caption: the title of the window's frame.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // The file the window shows; empty until it has one (charts and scatter views never do).
  virtual std::string FileName() const { return {}; }
  // Writes the content to the file; the window reports a refusal or failure itself.
  virtual void Save(const std::string& path) = 0;
  // Prints the content.
  virtual void PrintOut() = 0;
  // Whether the window answers the editing command, and the command itself (nothing when it does
  // not answer it).
  virtual bool Answers(EditCommand command) const {
    (void)command;
    return false;
  }
  virtual void Edit(EditCommand command) { (void)command; }
  // Output windows that fill themselves from the run's data: Start gives "" when the window can
  // be shown, else the run's error text.
  virtual bool HasStart() const { return false; }
  virtual std::string Start() { return {}; }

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

 protected:
  // Asked before the window closes; false keeps it open.
  virtual bool QueryUnload() { return true; }
  // The window's own unload steps, run once when it closes.
  virtual void FormUnload() {}
  void closeEvent(QCloseEvent* event) override;

  DocHost& host_;

 private:
  DocKind kind_;
  bool unloaded_ = false;
  QSize preferredSize_{480, 320};
};

}  // namespace docs
