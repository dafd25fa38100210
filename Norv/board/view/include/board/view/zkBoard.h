#pragma once
// zkBoard: the processor board control. A Qt widget that shows one workspace (the Qt-free board
// model, board::Board) on a drawing surface framed by two relative scroll bars, loads and saves
// workspace files, adds processors, compiles the board and prints it. The workspace document
// window places one on its form and drives it through the properties, methods and signals
// below.
//
// Drawing. The board is drawn into the view's persistent picture (Picture()); a refresh copies
// that picture to the screen, so uncovering the window never draws the board again. Transient
// feedback that inverts what is under it (the selection marks of selected boxes) is painted over
// the picture at each refresh and is never part of it. Every change of the board's contents
// ends in the commit step (Commit): an undo snapshot when the board differs from the newest one,
// then a compile, RunError and Changed.
//
// Errors. The file commands, Proz_Move, UserControl_Show, the scroll-bar handlers and the load
// event forwarding trap every error and report it in the program's common error message, naming
// "zkBoard::<procedure>"; the board keeps the state it reached. Other methods pass errors to the
// caller as plat::AutomationError.
//
// Editing. The mouse, keys, menus, tool tips, dropped processors (their function identifier as
// dragged text), the clipboard and undo come from the editing library: call
// board::edit::AttachEditor(control) once after making the control.
//
// Typical host sequence: AttachEditor, setConnectorColorByDatatype, setProjPath, setAppPath,
// setProcessorDatabase, LoadFile, then handle Changed (caption "*" from Saved()), RunError
// (run button), LoadErrorExt (protocol), LoadProgress (progress display), ShowProperty
// (parameter dialog) and ShowInfo (processor information); forward the Edit menu to Copy, Cut,
// Paste, Undo and SelectAll, and the print command to PrintOut.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "board/board.h"
#include "board/geometry.h"
#include "board/view/back_buffer.h"
#include "board/view/canvas.h"
#include "board/view/palette.h"
#include "procdb/variant.h"

class QPrinter;
class QScrollBar;

namespace procdb {
class zkProcessor;
class zkProcessors;
}  // namespace procdb

namespace engine {
class brdScriptCode;
class knlScript;
}  // namespace engine

namespace board::view {

class BoardView;

// The editing half of the control: mouse gestures, keys, menus, tool tips, dropped processors,
// the clipboard and undo. The editing library installs one (board::edit::AttachEditor); without
// it the control only shows its board and its editing commands do nothing.
class zkBoardEditing {
 public:
  virtual ~zkBoardEditing() = default;
  virtual void Copy() = 0;
  virtual void Cut() = 0;
  virtual void Paste() = 0;
  virtual void Copy2() = 0;
  virtual bool Undo() = 0;
  // Paints the editing's feedback (highlighted wire, rubber line and band, drop outline) over the
  // view's picture.
  virtual void PaintFeedback(QPainter& p) = 0;
};

class zkBoard : public QWidget {
  Q_OBJECT
  // Grid spacing in pixels (16-bit), also the snapping step of moves and the margin of the
  // scroll ranges. Initial and stored default 30. Setting it redraws nothing.
  Q_PROPERTY(short GridWidth READ GridWidth WRITE setGridWidth)
  // 0 grid dots, 1 engraved grid lines, -1 no grid (white background). Initial/default 1.
  Q_PROPERTY(short GridStyle READ GridStyle WRITE setGridStyle)
  // Moves of boxes, the view and drops are rounded to whole grid steps. Initial/default true.
  Q_PROPERTY(bool GridSnap READ GridSnap WRITE setGridSnap)
  // Processor database file; setting it gives the board a new catalogue read from that file.
  Q_PROPERTY(QString ProzFile READ ProzFile WRITE setProzFile)
  // Kept only.
  Q_PROPERTY(QString NewProz READ NewProz WRITE setNewProz)
  // Edge of a pin square in pixels, the unit of the box geometry. Initial/default 11.
  Q_PROPERTY(int PinSize READ PinSize WRITE setPinSize)
  // The workspace file shown.
  Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
  // The workspace's kernel script file (kept inside the workspace file); a new text that differs
  // other than in letter case clears Saved. Not stored.
  Q_PROPERTY(QString ScriptFile READ ScriptFile WRITE setScriptFile)
  // No unsaved change. Set by LoadFile, SaveFile, the undo snapshots and Undo.
  Q_PROPERTY(bool Saved READ Saved WRITE setSaved)
  // Tool tips over boxes and pins are shown. Initial/default true.
  Q_PROPERTY(bool ShowTipText READ ShowTipText WRITE setShowTipText)
  // Wires are drawn in the colour of their data type (else all alike). Initial false, stored
  // default true; setting it draws the board again.
  Q_PROPERTY(bool ConnectorColorByDatatype READ ConnectorColorByDatatype WRITE
                 setConnectorColorByDatatype)
  // 0 grey boxes on a dark board, 1 white boxes on the workspace colour; the colours are made
  // when the stored properties are read (ReadProperties).
  Q_PROPERTY(int Skin READ Skin WRITE setSkin)
  // The main window's handle; kept only.
  Q_PROPERTY(int MainHWnd READ MainHWnd WRITE setMainHWnd)
  // Program folder (the clipboard file lies there; the pre-run checks use it).
  Q_PROPERTY(QString AppPath READ AppPath WRITE setAppPath)
  // Base folder of relative paths; read back from the property store, never written to it.
  Q_PROPERTY(QString ProjPath READ ProjPath WRITE setProjPath)
  // Format SaveFile writes: 1 text 1.0, 2 binary 2.0 (set when the control is made). Not stored.
  Q_PROPERTY(int FileVersion READ FileVersion WRITE setFileVersion)
  // Number of undo snapshots (read only).
  Q_PROPERTY(int UndoCount READ UndoCount)

 public:
  explicit zkBoard(QWidget* parent = nullptr);
  ~zkBoard() override;

  // --- properties ----------------------------------------------------------------------------
  short GridWidth() const { return static_cast<short>(state_.GridWidth); }
  void setGridWidth(short v);
  short GridStyle() const { return static_cast<short>(state_.GridStyle); }
  void setGridStyle(short v);
  bool GridSnap() const { return state_.GridSnap; }
  void setGridSnap(bool v);
  QString ProzFile() const { return prozFile_; }
  // Clears and releases the catalogue held so far and makes a new one that reads the file
  // (procdb::zkProcessors::SetDataBaseFile; a damaged file raises its error here).
  void setProzFile(const QString& v);
  QString NewProz() const { return newProz_; }
  void setNewProz(const QString& v);
  int PinSize() const { return state_.PinSize; }
  void setPinSize(int v);
  QString FileName() const { return QString::fromStdString(state_.FileName); }
  void setFileName(const QString& v);
  QString ScriptFile() const { return QString::fromStdString(state_.ScriptFile); }
  void setScriptFile(const QString& v) { state_.SetScriptFile(v.toStdString()); }
  bool Saved() const { return state_.Saved; }
  void setSaved(bool v);
  bool ShowTipText() const { return state_.ShowTipText; }
  void setShowTipText(bool v);
  bool ConnectorColorByDatatype() const { return state_.ConnectorColorByDatatype; }
  void setConnectorColorByDatatype(bool v);
  int Skin() const { return state_.Skin; }
  void setSkin(int v);
  int MainHWnd() const { return mainHWnd_; }
  void setMainHWnd(int v);
  QString AppPath() const { return QString::fromStdString(state_.AppPath); }
  void setAppPath(const QString& v);
  QString ProjPath() const { return QString::fromStdString(state_.ProjPath); }
  void setProjPath(const QString& v);
  int FileVersion() const { return state_.FileVersion; }
  void setFileVersion(int v) { state_.FileVersion = v; }
  int UndoCount() const { return state_.Snapshots.UndoCount(); }

  // The catalogue boxes take their descriptions from (shared with the program; set by the host
  // before it loads a file).
  std::shared_ptr<procdb::zkProcessors> ProcessorDatabase() const;
  void setProcessorDatabase(std::shared_ptr<procdb::zkProcessors> catalogue);
  // Preview of one processor: replaces the board's boxes by one box built from the description,
  // hides the scroll bars and sizes the control to that box; none shows the scroll bars again.
  // A preview board accepts no editing.
  std::shared_ptr<procdb::zkProcessor> DemoProcessor() const { return demo_; }
  void setDemoProcessor(std::shared_ptr<procdb::zkProcessor> description);
  // The control's widget: what stands in for its window handle.
  QWidget* hwnd() { return this; }
  // The board compiler's script: the same object for the control's life, refilled by every
  // compile.
  std::shared_ptr<engine::knlScript> Script();

  // The property store of the host form: WriteProperties gives every stored property (GridWidth,
  // GridStyle, GridSnap, ProzFile, NewProz, PinSize, FileName, Saved, ShowTipText,
  // ConnectorColorByDatatype, Skin, MainHWnd, AppPath) by name; ReadProperties takes them back,
  // with the defaults above for missing names (and ProjPath, which is read but never written),
  // and ends by making the palette for the Skin read.
  QVariantMap WriteProperties() const;
  void ReadProperties(const QVariantMap& bag);

  // --- methods -------------------------------------------------------------------------------
  // Reads a workspace file into the board (binary 2.0, or text 1.0 when the file has no binary
  // header). A missing file gets the message "Die Datei ... konnte nicht gefunden werden!" in a
  // box titled with the parent window's caption, and nothing else happens. A binary file of an
  // unusable version raises LoadError (256 older, 128 newer) and loads nothing; every finding of
  // the reader raises LoadErrorExt. Afterwards the board is drawn (also after a failed read),
  // compiled (RunError), and its undo stack starts from the loaded state: a file read without
  // repairs is Saved with UndoCount 1 (0 for an empty workspace). Changed is not raised.
  void LoadFile(const QString& File);
  // Writes the board to the file in FileVersion's format; true when it was written. A folder, a
  // read-only file, or a new file whose folder is gone or cannot be written is not written, and
  // a message box titled with the parent window's caption says why; so does a write the system
  // refuses (the disk full), naming the file and the cause, and the file that was there stays
  // as it was. An unknown FileVersion shows the error "Unbekannte Dateiversion" (1001). After a
  // write the newest snapshot is the saved one, Saved is true and FileName is the file;
  // otherwise all three stay. No signal.
  bool SaveFile(const QString& File);
  // Adds a box for the catalogue processor at the upper-left corner of the visible area, or when
  // boxes stand there, beside them (the next row when the visible width is full), draws the board
  // and commits. An identifier the catalogue does not know adds nothing.
  void Proz_Add(const QString& FunID);
  // Moves box Index, or with Index 0 every selected box, by the distance from the drag anchor
  // (PressPoint) to the view point (X, y), rounded to whole pixels (halves to even) and with
  // GridSnap to whole grid steps; the anchor advances by the step moved. Draws, takes no
  // snapshot and raises nothing (the gesture that drags commits at its end).
  void Proz_Move(int32_t Index, float X, float y);
  // Does nothing and returns false.
  bool CreateScript(QString& sZKR, QString& sZKF);
  // Moves the view to the scroll offsets (X, y): shifts the picture and repaints the strips it
  // uncovered. No signal; call UpdateScrollBars afterwards.
  void SCROLL(int32_t X, int32_t y);
  // Scrolls the content's top-left corner to the view's top-left corner; when that moved the
  // view, redraws and raises Changed.
  void Home();
  // Selects every box.
  void SelectAll();
  // Releases the preview processor; called by the host when its window unloads.
  void Unload();
  // Compiles the board into Script(); no signal.
  bool Compile();
  // The board compiler's loop test: true when the board's streams form a cycle.
  bool FindLoops();
  // Prints the visible board at about its size on screen (reduced to fit a page) under the
  // workspace's file name, on the program's current printer (ostrakit::CurrentPrinter) as one
  // ostrakit::PrintJobQuietly; does nothing (and reports nothing) without one or when it fails.
  void PrintOut();
  // The same on the given printer, in its colour mode (a grey-scale choice stays); false,
  // silently, when the printer cannot be painted on.
  bool PrintOut(QPrinter& printer);
  // Compiles the board, raises RunError and gives the date and time (", " between them, two
  // CR LF after) followed by the compiler's findings in sStream; true when the board compiled.
  bool CheckError(QString& sStream);
  // The findings of the compiler's last compile or loop test.
  QString ErrorScript();
  // Why the last compile could not write its kernel script text to ScriptFile (the file and the
  // cause); empty when it was written or none is named.
  QString ScriptWarning();

  // Edit commands, done by the installed editing (nothing without one).
  // Copy: a picture of the whole board (bitmap and SVG) and, when boxes are selected, those boxes
  // with the connections among them as a binary workspace in the clipboard format
  // "zkBoard:Project". Cut: the selected boxes and their connections to the clipboard and off the
  // board (no picture). Paste: the clipboard's boxes added, selected, at the upper-left corner of
  // the visible area. Copy2: the picture alone. Undo: the newest step undone, what it changed
  // shown in blue for a moment; Index is ignored and the result always false.
  void Copy();
  void Cut();
  void Paste();
  void Copy2();
  bool Undo(int32_t Index = 0);
  // Installs the editing half (the control owns it).
  void setEditing(std::unique_ptr<zkBoardEditing> editing);
  zkBoardEditing* Editing() const { return editing_.get(); }

  // --- services of the drawing and editing ---------------------------------------------------
  board::Board& State() { return state_; }
  const board::Board& State() const { return state_; }
  const BoardPalette& Palette() const { return palette_; }
  // The view's persistent picture (the size of the drawing surface).
  QImage& Picture() { return picture_; }
  const brdCommFun::ViewRect& ViewRect() const { return viewRect_; }
  BackBuffer& Buffer() { return backBuffer_; }
  // Frees the back buffer (at every resize and at the end); a drag makes it again.
  void ReleaseBackBuffer() { backBuffer_.DeleteBuffer(); }
  QWidget* picView() const;
  QScrollBar* HScroll1() const { return hScroll_; }
  QScrollBar* VScroll1() const { return vScroll_; }
  // Set while a picture copy of the whole board is drawn: nothing is skipped as invisible.
  bool DrawingForPicture() const { return drawingForPicture_; }
  void setDrawingForPicture(bool v) { drawingForPicture_ = v; }
  // The drag anchor of the editing, in view coordinates.
  QPoint PressPoint;
  // Set while the scroll bars are updated or a scroll is handled; scroll-bar changes and pan
  // steps that arrive meanwhile are ignored.
  bool ScrollGuard() const { return scrollGuard_; }
  void setScrollGuard(bool v) { scrollGuard_ = v; }

  // Draws through a canvas on the persistent picture (nothing while a file is being loaded).
  void Draw(const std::function<void(BoardCanvas&)>& draw);
  // The full redraw: background and grid over the view, every box, every connection except
  // ExcludeConnection; then, unless NoRefresh, the view is refreshed. KeepDC draws onto that
  // painter instead of the picture (a picture copy). Nothing while a file is being loaded.
  void Redraw(int32_t ExcludeConnection = 0, bool NoRefresh = false, QPainter* KeepDC = nullptr);
  // Lays out and draws the whole board and refreshes the view (nothing while loading).
  void UserControl_Show();
  // Copies the picture to the screen with the feedback over it.
  void Refresh();
  // Sets both scroll bars from the content extent, the offsets and the view size.
  void UpdateScrollBars();
  // The content extent the scroll bars use, taken again from the board (without new layout);
  // an empty board keeps the previous one.
  void TakeContentExtent();
  const pbBounds& ContentExtent() const { return extent_; }
  // The commit step: when the board differs from the newest undo snapshot, push one, compile,
  // raise RunError and Changed; returns whether it did.
  bool Commit();
  // Paints the feedback (selection marks, then the editing's) over the picture on the view's
  // painter.
  void PaintFeedback(QPainter& p);
  // The check after every change and load: compiles the board and raises RunError with the
  // result (-1 failed, 0 compiled). A control built on this one may check otherwise.
  virtual bool compileAndReport();
  // Asked when a rubber line has just appended connection n, before the board's loop test;
  // false removes it again (the answer tells the user why). This control accepts all.
  virtual bool acceptConnection(int32_t n);
  // Runs f and reports any error in the common error message naming "zkBoard::<procedure>".
  void trap(const char* procedure, const std::function<void()>& f);
  // The caption of the window the control sits in (the title of its messages).
  QString parentCaption() const;
  // True while a workspace file is being read.
  bool Loading() const { return loading_; }

 Q_SIGNALS:
  // The board changed (after a commit, an undo, and Home moving the view).
  void Changed();
  // Never raised.
  void DblClick();
  // Open the parameter dialog of a box: its function identifier and its own parameter array,
  // which the handler may edit in place.
  void ShowProperty(QString& FunID, procdb::VariantArray& V);
  // After each compile that follows a change or a load: -1 failed, 0 compiled.
  void RunError(int32_t lOK);
  // A binary workspace header of an unusable version: 256 (older) or 128 (newer), and the text
  // that names the file and its version.
  void LoadError(int32_t lNR, const QString& vInfo);
  // One finding of a workspace reader: a LOAD_ERROR code (or a sum of them) and its text.
  void LoadErrorExt(int32_t lNR, const QString& vInfo);
  // Progress of a workspace reader or writer in percent.
  void LoadProgress(int32_t lValue);
  // Open the information window of a box.
  void ShowInfo(QString& FunID, procdb::VariantArray& vParam);
  // A stored property changed (so that a container saves it).
  void PropertyChanged(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Events;
  friend class BoardView;

  // The control's own surface: a sunken edge and, in a normal window, a size grip between the
  // scroll bars.
  void UserControl_Paint(QPainter& p);
  void UserControl_Resize();
  void HScroll1_Change(int value);
  void VScroll1_Change(int value);
  void HScroll1_Scroll() {}
  void VScroll1_Scroll() {}
  void picView_Paint();
  void scrollBy(bool horizontal, int value, const char* procedure);

  // Sets a stored property and tells the container.
  template <class T>
  void store(T& field, T value, const char* name) {
    field = std::move(value);
    Q_EMIT PropertyChanged(name);
  }
  engine::brdScriptCode& compiler();
  void createPalette();

  board::Board state_;
  std::unique_ptr<Events> events_;
  BoardPalette palette_;
  BoardView* view_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  QImage picture_;
  BackBuffer backBuffer_;
  brdCommFun::ViewRect viewRect_;
  pbBounds extent_;
  std::unique_ptr<engine::brdScriptCode> compiler_;
  std::shared_ptr<procdb::zkProcessor> demo_;
  std::unique_ptr<zkBoardEditing> editing_;
  QString prozFile_;
  QString newProz_;
  int mainHWnd_ = 0;
  bool loading_ = false;
  bool scrollGuard_ = false;
  bool drawingForPicture_ = false;
  bool LowColour = false;
};

}  // namespace board::view
