#pragma once
// zkForm: helpers for forms, list boxes, list views and text panes (a global class: call it on an
// instance of your own; it keeps no state).
//
// A list box is any item view (QListWidget, QTreeWidget, QTableWidget, or a view over another
// model that can insert and remove rows): its rows are the model's top-level rows from 0, its
// columns the model's columns, a row's text the display text of its column 0, and a row is
// selected when its column-0 index is. A list view (for GetSelectedListItem) is the same with
// items counted from 1. A text pane is a QTextEdit. Form sizes are of the widget's client area.
//
// Errors: a row or column outside the list raises error 9 (source "Ostrakit"); MoveToForm,
// EnableVbWindow and zkCaption raise nothing.
#include <QAbstractItemView>
#include <QBrush>
#include <QList>
#include <QPainter>
#include <QTextEdit>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"

enum zkListviewMessages : int32_t {
  LVM_FIRST = 4096,
  LVM_SETEXTENDEDLISTVIEWSTYLE = 4150,
  LVM_GETEXTENDEDLISTVIEWSTYLE = 4151,
  LVM_GETHEADER = 4127,
};

enum zkListviewStyles : int32_t {
  LVS_EX_FULLROWSELECT = 32,
  LVS_EX_GRIDLINES = 1,
  LVS_EX_HEADERDRAGDROP = 16,
  LVS_EX_TRACKSELECT = 8,
  LVS_EX_ONECLICKACTIVATE = 64,
  LVS_EX_TWOCLICKACTIVATE = 128,
};

// Tool bar styles that SetToolBarStyle turns into Qt settings.
enum zkToolBarStyles : int32_t {
  TBSTYLE_TOOLTIPS = 0x100,
  TBSTYLE_FLAT = 0x800,
  TBSTYLE_LIST = 0x1000,
};

// A rectangle of four 32-bit pixel coordinates (Right and Bottom exclusive).
struct zkRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class OSTRAKIT_API zkForm : public zkObject {
 public:
  // --- list boxes ------------------------------------------------------------------------------
  // Appends to Box2 every row of Box1 (all with fAlles, else the selected ones) whose text Box2
  // does not hold yet (exact comparison), with as many columns as both have (at most 256); every
  // row of Box1 is deselected on the way.
  void Box_Copy(QAbstractItemView* Box1, QAbstractItemView* Box2, bool fAlles) const;
  // Appends the rows as Box_Copy does, without the test for rows already present, and removes
  // them from Box1.
  void Box_Move(QAbstractItemView* Box1, QAbstractItemView* Box2, bool fAlles) const;
  // Stable ascending insertion sort of whole rows by the texts of column Spalte (by character
  // code, so capitals before small letters).
  void Box_Sort(QAbstractItemView* Box, int16_t Spalte) const;
  // True when the list has rows and at least one is selected.
  bool Box_Sel(QAbstractItemView* Box) const;
  // Removes the selected rows, last to first. Without a selected row nothing is removed (the
  // system cleared the whole list then, which threw away what the user had not chosen).
  void Box_Del(QAbstractItemView* Box) const;
  // With a multi-selection view: an array (0 To k) of values, element 0 empty, elements 1..k the
  // 1-based numbers of the selected items in ascending order. Otherwise the 1-based number of the
  // first selected item, or the empty value when none is selected.
  zkValue GetSelectedListItem(QAbstractItemView* Box) const;
  // Adds (AddStyle) or removes the extended list-view style bits; the view keeps the whole style
  // (ListviewStyle reads it back). Full-row select, grid lines (table views), header drag and
  // drop and track select (hover highlighting) change the view; the activation bits are kept only.
  void SetListviewStyle(QAbstractItemView* Ctl, int32_t Style, bool AddStyle) const;
  static int32_t ListviewStyle(const QAbstractItemView* Ctl);
  // The same for the first tool bar inside Ctl: TBSTYLE_LIST puts the text beside the icon; the
  // other bits are kept only (Qt's tool bars are flat and show tool tips). Returns false.
  bool SetToolBarStyle(QWidget* Ctl, int32_t Style, bool AddStyle) const;
  static int32_t ToolBarStyle(const QWidget* Ctl);

  // --- forms -----------------------------------------------------------------------------------
  // Places obj over the whole client area of frm (0, 0, its width and height in pixels).
  void MoveToForm(QWidget* frm, QWidget* obj) const;
  // The client area's size in pixels, and in twips (rounded, halves to even).
  int32_t InWidthPix(const QWidget* frm) const;
  int32_t InHeightPix(const QWidget* frm) const;
  int32_t InWidthTwp(const QWidget* frm) const;
  int32_t InHeightTwp(const QWidget* frm) const;
  // The caption for a new window after the windows already open: sCaption for the first,
  // sCaption + " (2)" when one is open, then one more than the highest number of the numbered
  // siblings ("Bild", "Bild (2)" open gives "Bild (3)"), the first window of the caption counted
  // too when it is a numbered one ("Bild (2)" alone gives "Bild (3)"). Any malformed number, or a
  // largest number without a 32-bit successor, gives sCaption.
  std::string zkCaption(const std::vector<std::string>& captions, const std::string& sCaption) const;
  template <class W>
  std::string zkCaption(const QList<W*>& frmCol, const std::string& sCaption) const {
    std::vector<std::string> captions;
    for (W* w : frmCol) captions.push_back(w->windowTitle().toStdString());
    return zkCaption(captions, sCaption);
  }
  // Centres frm horizontally on its screen; vertically dOffset -1 puts it at the top, 0 in the
  // middle, 1 at the bottom. dOffset is first limited to -1..1 (the caller's variable too).
  // Returns false.
  bool CenterFormToScreen(QWidget* frm, double& dOffset) const;
  // Switches the widget's painting off, or on again (with fRefresh, repainting it and its
  // children at once). Returns 0.
  int32_t SetRedrawMode(QWidget* hwnd, bool fAllowRedraw, bool fRefresh = true) const;
  // Enables or disables the control and gives it the window background (enabled) or button face
  // (disabled) colour.
  void EnableVbWindow(QWidget* objWindow, bool fEnable) const;

  // --- drawing ---------------------------------------------------------------------------------
  // A brush of an 8 x 8 one-pixel checkerboard (rows 0x55 and 0xAA) in the pen's colour.
  QBrush GetHalftoneBrush() const;
  // A sunken edge along r; with fSizeGrip and a scroll size not 0 also the size-grip box of that
  // size in the lower right corner.
  void Draw3dEdge(QPainter& hDC, const zkRect& r, int32_t lDXscroll = 0, int32_t lDYscroll = 0,
                  bool fSizeGrip = false) const;

  // --- text panes ------------------------------------------------------------------------------
  // Replaces the pane's text by itself followed by sText (plain text), or clears it when sText
  // is empty; with fSetCursor the caret goes to the end. Returns "".
  std::string AddTextRTF(QTextEdit* oRTF, const std::string& sText, bool fSetCursor = false) const;
  // Appends sText at the end keeping the existing formatting; a colour other than window text
  // (0x80000008, an OLE colour) colours the appended text and nothing else; with fMoveToLastLine
  // the end is scrolled into view.
  void AddText2Ctrl(QTextEdit* obj, const std::string& sText = {}, bool fMoveToLastLine = true,
                    uint32_t lColor = 0x80000008u) const;
};
