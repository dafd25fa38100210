#pragma once
// zkSpinButton: a whole-number field with up and down arrows (private to the library). The number
// lives in the arrows' up-down part (Value, Min, Max); the text field mirrors it:
// - a change of Value (arrows, typing, the property) raises Change, then the text shows it;
// - typing a number (user's number format, rounded halves to even) within Min..Max moves Value
//   at once; anything else waits;
// - leaving the field corrects the text to Max or Min when the number lies beyond, and to the
//   current Value when the text is no number.
// Layout (pixels): the text field at (ex, 1.5 ey) sized (W - 3 ex - sw) x (H - 2.5 ey), the arrows
// at (W - sw - ex, ey) sized sw x (H - 2 ey), inside a two-pixel sunken edge; sw is the scroll
// bar width, ex = ey = 2.
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkSpinButton : public zkUserControl {
 public:
  explicit zkSpinButton(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkSpinButton"; }

  std::function<void()> UpClick;
  std::function<void()> DownClick;
  std::function<void()> Change;

  int32_t Value() const { return value_; }
  // Values outside Min..Max are refused with error 380 and nothing is reported.
  void Value(int32_t v);
  int32_t Min() const { return min_; }
  void Min(int32_t v);
  int32_t Max() const { return max_; }
  void Max(int32_t v);
  QWidget* hwnd() { return this; }
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool v);
  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);

  QLineEdit* Text1() const { return text_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void layoutParts();
  // The up-down part's value; raises Change and rewrites the text when it differs.
  void setUpDownValue(int32_t v);
  void onTextChanged();
  void onFocusLost();

  QLineEdit* text_;
  QToolButton* up_;
  QToolButton* down_;
  int32_t value_ = 0, min_ = 0, max_ = 10;
  uint32_t backColor_ = 0x80000005u;
  uint32_t surfaceColor_ = 0x80000005u;
};
