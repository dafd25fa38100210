#pragma once
// zkSave: single values and the layout of a form, a list view and a caption bar in the program
// settings store, under (Application, Section, key).
//
// The window parts are small interfaces that the Qt side implements: a form (position, size,
// state, frame), a list view (column widths, sort column) and a caption bar with its floating
// window record and its parent form. Sizes and positions are in twips. Numbers are stored as
// texts with a point as the decimal separator, whatever the library's language, and read back in
// that form; a value stored before in the user's number format (a decimal comma in German)
// still reads in it.
//
// Every step of the layout methods runs on its own: a member that an object cannot answer (it
// throws, or an optional member returns nothing) skips that step and the method goes on; none
// of them raises an error.
#include <cstdint>
#include <optional>
#include <string>

#include "Ostrakit/Ostrakit.h"

// A window rectangle: position and size in twips.
class OSTRAKIT_API zkSaveRect {
 public:
  virtual ~zkSaveRect();
  virtual double Left() const = 0;
  virtual void Left(double v) = 0;
  virtual double Top() const = 0;
  virtual void Top(double v) = 0;
  virtual double Width() const = 0;
  virtual void Width(double v) = 0;
  virtual double Height() const = 0;
  virtual void Height(double v) = 0;
};

// A form whose position is saved. WindowState: 0 normal, 1 minimised, 2 maximised.
class OSTRAKIT_API zkSaveForm : public zkSaveRect {
 public:
  virtual int32_t WindowState() const = 0;
  virtual void WindowState(int32_t v) = 0;
  // Frame: 2 sizable, 5 sizable tool window, others fixed; nothing when the form has none.
  virtual std::optional<int32_t> BorderStyle() const { return std::nullopt; }
  virtual std::optional<bool> MinButton() const { return std::nullopt; }
  virtual std::optional<bool> MaxButton() const { return std::nullopt; }
  // Size of the screen the form is shown on.
  virtual double ScreenWidth() const = 0;
  virtual double ScreenHeight() const = 0;
};

// A list view whose columns are saved; columns count from 1.
class OSTRAKIT_API zkSaveListView {
 public:
  virtual ~zkSaveListView();
  virtual std::string Name() const = 0;
  virtual int32_t ColumnCount() const = 0;
  virtual double ColumnWidth(int32_t column) const = 0;
  virtual void ColumnWidth(int32_t column, double width) = 0;
  virtual int32_t SortKey() const = 0;
  virtual void SortKey(int32_t key) = 0;
};

// The floating window record of a caption bar: where it floats (its rectangle), and the state
// it returns to when docked again.
class OSTRAKIT_API zkSaveUndockedBar : public zkSaveRect {
 public:
  virtual int32_t DockedWindowState() const = 0;
  virtual void DockedWindowState(int32_t v) = 0;
  // The floating window itself while the bar is undocked, else null.
  virtual zkSaveRect* Form() = 0;
};

// The form that holds a caption bar.
class OSTRAKIT_API zkSaveBarParent {
 public:
  virtual ~zkSaveBarParent();
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
};

// A caption bar. WindowState: 0 normal, 1 minimised, 2 maximised, 3 closed, 4 undocked.
// Align: 1 top, 2 bottom, 3 left, 4 right.
class OSTRAKIT_API zkSaveBar {
 public:
  virtual ~zkSaveBar();
  virtual std::string Name() const = 0;
  virtual int32_t Align() const = 0;
  virtual double Width() const = 0;
  virtual void Width(double v) = 0;
  virtual double Height() const = 0;
  virtual void Height(double v) = 0;
  virtual int32_t WindowState() const = 0;
  virtual void WindowState(int32_t v) = 0;
  // The docked size the bar returns to when restored.
  virtual double NormalSize() const = 0;
  virtual void NormalSize(double v) = 0;
  // The smallest size the bar may be given; the size in the minimised state.
  virtual int32_t LimitLeft() const = 0;
  virtual int32_t MinSize() const = 0;
  virtual zkSaveUndockedBar* UndockedBar() = 0;
  virtual zkSaveBarParent* Parent() = 0;
  virtual void Refresh() = 0;
};

class OSTRAKIT_API zkSave : public zkObject {
 public:
  std::string Application;
  std::string Section;
  // The form for WritePosition and ReadPosition (not owned).
  zkSaveForm* Form = nullptr;

  // Stores sValue under sKey. A store that cannot be written raises error 75.
  void WriteS(const std::string& sKey, const std::string& sValue) const;
  // The stored text; sDefault when it is missing or empty.
  std::string ReadS(const std::string& sKey, const std::string& sDefault = {}) const;
  // A stored flag: "True"/"Wahr" (anywhere in the text, any case) true, "False"/"Falsch" false,
  // then a "1" true and a "0" false; otherwise fDefault read as a flag (empty: "False"), which
  // raises error 13 when it is none.
  bool ReadF(const std::string& sKey, const std::string& fDefault = {}) const;

  // Saves "Left" and "Top" (normal state), "Width" and "Height" (sizable frame, normal state) and
  // "WindowState" (sizable frame with both buttons). Returns true.
  bool WritePosition() const;
  // Restores them: position defaults to the centre of the screen, size to the current one; a
  // stored minimised state opens normal. Returns false.
  bool ReadPosition() const;
  // Column widths as Name + column number, the sort column as Name + "SortKey".
  void WriteListView(zkSaveListView& lv) const;
  void ReadListView(zkSaveListView& lv) const;
  // The bar's size (Name + "_Width" or "_Height" by its alignment), state ("_WS"), normal size
  // ("_NS"), floating window ("_UDTop", "_UDLeft", "_UDWidth", "_UDHeight") and docked state
  // ("_DWS").
  void WriteZkBar(zkSaveBar& Bar) const;
  // Restores the floating window, docked state, normal size and state (defaults 0,
  // lDefaultNSize, lDefaultWState); with fCheckCorrectSize corrects a size that does not fit the
  // parent form and minimises a bar smaller than its MinSize; then refreshes the bar.
  void ReadZkBar(zkSaveBar& Bar, int32_t lDefaultNSize, int32_t lDefaultWState = 0,
                 bool fCheckCorrectSize = false) const;
};
