#pragma once
// zkLabel (ProgID "Steuflor.zkLabel"): a caption drawn in the control's own font, aligned
// horizontally and vertically, optionally running upward (TextVertikal), optionally sizing the
// control to the caption (AutoSize).
//
// Units: pixels inside the control; the extender's size is in twips (zkUserControl). Colours are
// OLE colours (0x80000000 + index for system colours). Every property set stores the value,
// reports the change (PropertyChanged) and repaints.
//
// Drawing (every repaint):
// - the background in the back colour unless BackStyle is 0 (transparent); BorderStyle 1 draws a
//   one-pixel line inside the control's edge, the drawing then starts one pixel further in;
// - the drawing font: the Font's family with a pixel height of Size x (15 / twips per pixel) x
//   12 / 8 rounded (halves to even; 12 for 8.25 points at 96 dots per inch), bold and italic and
//   underline as in Font, never struck through;
// - horizontal text: word-wrapped in the layout rectangle, AlignmentH 1 right, 2 centred, else
//   left; AlignmentV 1 bottom, 2 centred (both on one line), else top;
// - vertical text: one line from the lower left corner upward, alignments not used;
// - AutoSize: the control becomes the caption's size plus 3 + 2 x BorderStyle (less 1 for
//   vertical text) across and 3 + BorderStyle down, width and height swapped for vertical text;
//   without AutoSize the layout rectangle is the size less 5 x BorderStyle across and 4 x
//   BorderStyle down.
// A disabled label looks like an enabled one (it only stops taking input).
#include <functional>
#include <string>

#include "Steuflor/zkUserControl.h"

enum AlignH : int32_t { Links = 0, Rechts = 1, Zentriert = 2 };
enum AlignV : int32_t { Oben = 0, Unten = 1, ZentriertV = 2 };
enum zkBackStyle : int32_t { TRANSPARENT = 0, Undurchsichtig = 1 };
enum zkBorderStyle : int32_t { Kein = 0, Fest_Einfach = 1 };

class STEUFLOR_API zkLabel : public zkUserControl, public zkInputEvents {
 public:
  explicit zkLabel(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkLabel"; }

  // Events: the input of the same name, with the window's values (X, Y in pixels).
  // Click, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp: zkInputEvents.
  std::function<void()> DblClick;

  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);
  uint32_t ForeColor() const { return foreColor_; }
  void ForeColor(uint32_t c);
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool v);
  QFont Font() const { return font(); }
  void Font(const QFont& f);
  int32_t BackStyle() const { return backStyle_; }
  void BackStyle(int32_t v);
  int32_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int32_t v);
  // Repaints at once (after sizing the control to the caption when AutoSize is on).
  void Refresh();
  QWidget* hwnd() { return this; }
  std::string Caption() const { return caption_; }
  void Caption(const std::string& c);
  int32_t AlignmentH() const { return alignH_; }
  void AlignmentH(int32_t v);
  bool AutoSize() const { return autoSize_; }
  void AutoSize(bool v);
  int32_t AlignmentV() const { return alignV_; }
  void AlignmentV(int32_t v);
  // 0 flat, 1 three-dimensional: always 1 here.
  int16_t Appearance() const { return 1; }
  bool TextVertikal() const { return vertical_; }
  void TextVertikal(bool v);
  // The height in pixels of the text (one line per line break) in the control's Font.
  float TextHeight(const std::string& Str) const;
  // The drawing font's pixel height for a font size in points.
  static int DrawingFontHeight(double points);

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  bool event(QEvent*) override;

 private:
  QFont drawingFont() const;
  void changed(const std::string& name);

  std::string caption_ = "zkLabel";
  uint32_t backColor_ = 0x80000005u;
  uint32_t foreColor_ = 0x80000012u;
  int32_t backStyle_ = 1;
  int32_t borderStyle_ = 0;
  int32_t alignH_ = 0;
  int32_t alignV_ = 0;
  bool autoSize_ = false;
  bool vertical_ = false;
  bool pressed_ = false;
};
