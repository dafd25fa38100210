#pragma once
// zkProgressBar (ProgID "Steuflor.zkProgressBar"): a horizontal bar that fills from the left in
// proportion to Value within Min..Max, with a shaded bar picture (bitmap resource BarColor,
// 101 to 136, each 2 x 32 pixels) stretched over the filled part, inside a sunken frame (normal
// or thin), a flat one-pixel frame, or none. The rest of the inner area shows the back colour.
//
// Drawing (pixels): frame width b = 1 (SmallFrame) or 2 with Appearance 1, else BorderStyle;
// filled width e = (Value - Min) / (Max - Min) x (W - 2b) rounded (halves to even), the whole
// inner width when Value > Max, and never below 0. When Max is not above Min the bar is full
// for a Value at or above Max and empty otherwise (no division by zero). The bar is drawn while
// Enabled, and always at design time. On a display of fewer than 16 bits per pixel the bar shows
// the active caption colour instead of a picture.
//
// Value, Min, Max and Enabled redraw at once; BackColor, BarColor, Appearance, SmallFrame and
// BorderStyle reload the picture and repaint. Every set reports its name.
#include <QImage>
#include <string>
#include <vector>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkProgressBar : public zkUserControl {
 public:
  explicit zkProgressBar(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkProgressBar"; }

  // Reloads the bar picture and repaints at once.
  void Refresh();
  int32_t Min() const { return min_; }
  void Min(int32_t v);
  int32_t Max() const { return max_; }
  void Max(int32_t v);
  int32_t Value() const { return value_; }
  void Value(int32_t v);
  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);
  // The bar picture's number; a set is limited to 101..136.
  int32_t BarColor() const { return barColor_; }
  void BarColor(int32_t v);
  bool Enabled() const { return enabled_; }
  void Enabled(bool v);
  QWidget* hwnd() { return this; }
  int32_t Appearance() const { return appearance_; }
  void Appearance(int32_t v);
  bool SmallFrame() const { return smallFrame_; }
  void SmallFrame(bool v);
  int32_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int32_t v);

  // The frame width and the filled width for the current size (pixels).
  int FrameWidth() const;
  int Extent() const;
  // The bar picture in use (the active caption colour when none could be loaded).
  QImage BarPicture() const { return Picture1; }

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void loadPicture();
  void resizeSteps();
  // Draws the frame, the bar picture stretched over the extent (only while enabled or in design
  // mode) and the back colour right of it.
  void DrawBar(class QPainter& p);

  int32_t min_ = 0, max_ = 100, value_ = 70, barColor_ = 110, appearance_ = 1, borderStyle_ = 0;
  uint32_t backColor_ = 0x8000000Fu;
  bool enabled_ = true, smallFrame_ = false, lowColour_ = false;
  QImage Picture1;  // the current bar picture
};

// The property page "Balkenfarbe": five swatches of bar pictures under a scroll bar (0 to 31)
// and a preview of the chosen one. SelectedControls takes the first control's BarColor (limited
// to 101..136); a click on swatch k chooses scroll value + k + 100 and marks the page changed;
// ApplyChanges sets the chosen number on the first control.
class STEUFLOR_API ppProgBar : public QWidget {
 public:
  explicit ppProgBar(QWidget* parent = nullptr);
  void SelectedControls(zkProgressBar* first);
  void ApplyChanges();
  int Chosen() const { return chosen_; }
  bool Changed() const { return changed_; }
  void Scroll(int value);
  void ClickSwatch(int k);
  // The numbers the five swatches show.
  std::vector<int> Swatches() const;

 private:
  void showSwatches();
  QWidget* frame_;
  class QScrollBar* scroll_;
  class QLabel* Image2;
  class QLabel* images_[5];
  class QLabel* numbers_[5];
  zkProgressBar* control_ = nullptr;
  int chosen_ = 110;
  bool changed_ = false;
};
