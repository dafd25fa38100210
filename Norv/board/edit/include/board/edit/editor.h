#pragma once
// The editing of the board control: what a mouse press, move and release do on a box, a pin, a
// box button, a connection and the empty board; the keys; the size grip; the box and data-type
// menus; the tool tips; processors dropped from the project tree; copy, cut and paste; undo with
// its blue marking.
//
// AttachEditor(control) gives a zkBoard its editing; the control owns the editor. The editor
// watches the control's drawing surface (mouse, dragged data) and the control itself (keys,
// focus, the size grip), keeps the editing state below, hands each press to one gesture (move
// boxes, pan, rubber band, rubber line, segment drag, box button) and paints the gestures'
// feedback over the view's picture. Every gesture that changes the board ends in one undo
// snapshot; changes of boxes and connections are committed (snapshot, compile, RunError,
// Changed).
//
// Coordinates: the mouse reports view pixels; a view point minus (ScrollH, ScrollV) is the board
// point that hit tests and stored geometry use.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/view/zkBoard.h"

class QMenu;
class QTimer;

namespace board::edit {

// What the current press is doing.
enum class EditMode {
  Idle,           // nothing pressed
  MoveBoxes,      // left press on a box's caption or margin: the selected boxes follow
  ClosePressed,   // left press on a close button; a release on a close button deletes
  RubberBand,     // right press on empty board: a dotted rectangle selects boxes
  BoxMenu,        // right press on a box: its menu is open
  InPinPressed,   // left press on an input pin: nothing until the release
  SwitchPressed,  // left press on an enable lamp; a release on a lamp switches
  InfoPressed,    // left press on the info button of a box with parameters
  ConnMenu,       // right press on a connection: its data-type menu is open
  WireFromOut,    // a rubber line from an output pin
  WireFromIn,     // a rubber line from an input pin
  MoveSegment,    // a middle segment of a connection follows the mouse
  Pan,            // left press on empty board: the view follows the mouse
};

// The press being handled: what the press hit (the anchor pin of a rubber line) and how.
struct PressRecord : HitInfo {
  bool MouseDown = false;    // a press is active
  int32_t PressButton = 0;   // 1 left, 2 right, 4 middle
  int32_t PressShift = 0;    // at the press: 1 Shift, 2 Ctrl, 4 Alt, summed
};

// The editing state of one board.
struct EditingState {
  EditMode Mode = EditMode::Idle;
  PressRecord PressHit;
  QPoint ScrollAtPress;       // ScrollH, ScrollV at the press
  uint32_t MoveMark = 0;      // clock at the press, advanced by 50 ms per processed drag move
  QPoint WireEnd;             // free end of the rubber line (view)
  bool WireShown = false;     // the rubber line is on the screen
  bool NewWire = false;       // the line started on a free output pin, not a grabbed connection
  pbConnector Spare;          // the grabbed connection as it was at the press
  int32_t SpareIndex = 0;     // where the grabbed connection stood, 0 for a new wire
  int32_t MenuBox = 0;        // the box whose menu is open
  int32_t MenuConnection = 0; // the connection whose data-type menu is open
  int32_t HotConnection = 0;  // the connection highlighted under the mouse, 0 for none
  pbRectShort BandRect;       // the rubber band: press point (X1, Y1), moving corner (X2, Y2), view
  bool BandShown = false;
  // A processor dragged over the board.
  bool DragShown = false;     // its outline is on the screen
  std::string DragText;       // the text last dragged over the board
  QPoint DragPos;             // the outline's view position
  int32_t DragTarget = 0;     // the box a drop would replace, 0 for none
  pbRect DragFrame;           // the outline rectangle of the processor dragged
};

class Gesture;
class ToolTips;

class Editor : public QObject, public view::zkBoardEditing {
  Q_OBJECT
 public:
  // Watches the control's drawing surface and the control; does not take ownership (see
  // AttachEditor).
  explicit Editor(view::zkBoard& control);
  ~Editor() override;

  // --- edit commands (the control's Copy, Cut, Paste, Copy2 and Undo) ----------------------
  void Copy() override;
  void Cut() override;
  void Paste() override;
  void Copy2() override;
  bool Undo() override;
  void PaintFeedback(QPainter& p) override;

  // --- what the gestures, menus and tests use ----------------------------------------------
  view::zkBoard& Control() { return control_; }
  Board& State() { return control_.State(); }
  EditingState& Editing() { return st_; }
  const EditingState& Editing() const { return st_; }
  ToolTips& Tips() { return *tips_; }
  // The text of the tool tip shown (or waiting for its delay); empty when there is none.
  const std::string& LastTipText() const;
  // The board point of a view point.
  QPointF BoardPoint(const QPointF& view) const;
  // Sets the pointer over the drawing surface.
  void SetPointer(Qt::CursorShape shape);
  // The commit step: when the board differs from the newest undo snapshot, push one, compile,
  // RunError, Changed.
  bool Commit() { return control_.Commit(); }
  // Deletes box k and, with selected, every selected box; lays out and draws the board again.
  void DeleteBoxes(int32_t k, bool selected);
  // Highlights connection n (0: none) under the mouse; true when the picture changed.
  bool HighlightConnection(int32_t n);
  // Clears the press record; the mode becomes Idle.
  void ClearPress();
  // Raises ShowProperty for box k (its parameters may change in the handler), pops its info
  // button and commits.
  void ShowBoxProperties(int32_t k);

  // The box menu of box k, at the mouse or (atBox) at the box's lower-left corner; its command
  // runs before it returns. The data-type menu of connection n at the mouse.
  void MenuProc_Show(int32_t k, bool atBox);
  void MenuDT_Show(int32_t n);
  // The menus' commands for the menu box / menu connection.
  void mnuProcDel_Click();
  void mnuProcEnabled_Click();
  void mnuProcParam_Click();
  void mnuProcInfo_Click();
  void mnuProcComment_Click();
  void mnuDelete_Click();
  void mnuType_Click(int32_t index);
  // The open menu while it is shown (null otherwise).
  QMenu* OpenMenu() const { return openMenu_; }

  // Whether the blue marking of the last undo is still on the board.
  bool BlueMarkingShown() const;
  // Ends the blue marking at once (what the timer does after 200 ms).
  void tmrBlueProc_Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void picView_MouseDown(QMouseEvent* e);
  void picView_MouseMove(QMouseEvent* e);
  void picView_MouseUp(QMouseEvent* e);
  void hover(const QPointF& view);
  void picView_OLEDragOver(QDragMoveEvent* e);
  void picView_OLEDragDrop(QDropEvent* e);
  void picView_OLEDragLeave();
  bool UserControl_KeyDown(QKeyEvent* e);
  void UserControl_LostFocus();
  // The control's surface outside the drawing surface: the size grip between the scroll bars.
  bool inSizeGrip(const QPoint& at) const;
  bool UserControl_MouseMove(QMouseEvent* e);
  bool UserControl_MouseDown(QMouseEvent* e);
  void popButtons(int32_t k);
  QMenu* makeBoxMenu();
  QMenu* makeTypeMenu();

  view::zkBoard& control_;
  EditingState st_;
  std::unique_ptr<Gesture> gesture_;
  std::unique_ptr<ToolTips> tips_;
  QMenu* boxMenu_ = nullptr;
  QMenu* typeMenu_ = nullptr;
  QMenu* openMenu_ = nullptr;
  QTimer* tmrBlueProc = nullptr;
};

// Gives the control its editing and returns the editor, which the control owns.
Editor& AttachEditor(view::zkBoard& control);

}  // namespace board::edit
