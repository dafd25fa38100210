#pragma once
// zkButtonList: a list of entries shown as a column of equal push buttons with a vertical scroll
// bar beside them. It keeps the captions (with a key and a tag that it stores and does not use)
// and reports which entry was clicked; it knows nothing of what the entries stand for.
//
// Entries are numbered 0..n-1 at the interface. The scroll bar's position v (1 = top) is the
// number of the entry on the top button, so button i shows entry v + i (entries counted from 1)
// and a click on it raises Click(v + i - 1). Buttons are stacked from (2, 2) without gaps, as
// many as fit in the control's height less 4; the layout creates buttons as the control grows
// and only hides them when it shrinks. A new button takes the first button's font, back colour
// and enabled state.
//
// Errors: Remove with an index outside 0..n-1 raises plat::AutomationError number 9 (source the
// control's object name or "zkButtonList") and changes nothing.
#include <QFont>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "Steuflor/zkUserControl.h"

class QPushButton;
class QScrollBar;

struct ButtonEntry {
  std::string Caption;
  std::string Key;
  std::string Tag;
};

class zkButtonList : public zkUserControl {
  Q_OBJECT

 public:
  explicit zkButtonList(QWidget* parent = nullptr);
  ~zkButtonList() override;
  std::string ClassName() const override { return "zkButtonList"; }

  // --- methods ------------------------------------------------------------------------------
  // Appends an entry; layout. Always returns 0.
  int16_t Add(const std::string& sCaption, const std::string& sKey = {},
              const std::string& sTag = {});
  // Removes every entry; layout.
  void Clear();
  // Removes entry Index (0-based); the later ones move up; layout.
  void Remove(int16_t Index);
  // Sets each given (valid) value of entry Index, converted to text; an Index out of range is
  // skipped without an error; then layout.
  void Rename(int16_t Index, const QVariant& vCaption = {}, const QVariant& vKey = {},
              const QVariant& vTag = {});
  // Repaints the control, then layout.
  void Refresh();

  // --- properties ---------------------------------------------------------------------------
  // Height of every button in pixels (23 in a new control); 0 or less stops the layout.
  int16_t ButtonHeight() const { return m_ButtonHeight; }
  void ButtonHeight(int16_t v);
  // An OLE colour (0x80000000 + index = system colour); the control's and every button's.
  uint32_t BackColor() const { return m_BackColor; }
  void BackColor(uint32_t c);
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool v);
  // The font of button 0; a set applies to every button.
  QFont Font() const;
  void Font(const QFont& f);
  QPaintDevice* hDC() { return this; }
  QWidget* hWnd() { return this; }

  // --- state, read only (for the owner and tests) --------------------------------------------
  // Entries 0..n-1.
  const std::vector<ButtonEntry>& Entries() const { return m_Entries; }
  // The buttons created so far (Command1(0) always exists) and the number that fit (k).
  int ButtonCount() const { return static_cast<int>(m_Command1.size()); }
  QPushButton* Command1(int i) const { return m_Command1.at(static_cast<size_t>(i)); }
  int FittingButtons() const { return m_Fitting; }
  QScrollBar* VScroll1() const { return m_VScroll1; }

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 Q_SIGNALS:
  // The 0-based index of the clicked button's entry.
  void Click(int16_t Index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Layout();
  void ShowCaptions();
  QPushButton* makeButton();
  void applyBackColor(QWidget* w) const;

  std::vector<ButtonEntry> m_Entries;
  std::vector<QPushButton*> m_Command1;
  QScrollBar* m_VScroll1;
  int16_t m_ButtonHeight = 23;
  uint32_t m_BackColor = 0x8000000Fu;
  int m_Fitting = 0;
};
