#pragma once
// zkFlatButton: the caption bar's small picture button (private to the library: no about box).
// It draws a button-face background, an edge that follows the mouse and a picture whose white
// pixels are transparent. With Animation on (the default) it rests flat, shows a thin raised edge
// while the mouse is over it and a thin sunken edge while pressed; with Animation off it rests
// raised.
//
// The picture, W x H pixels, is drawn without its outer one-pixel ring at (off + 1, off + 1) with
// off = PictureOffset(width - W) on both axes, so a picture as wide as the button lands pixel for
// pixel. A disabled button draws the picture's black pixels in the button-shadow colour. Every
// drawing sets ForeColor to the button-face colour (RGB), as the system did.
//
// Input: a press draws sunken; moves during a press are ignored (no MouseMove event); a release
// inside raises MouseUp and then Click (the container's handler runs before the button returns to
// rest); a release outside raises MouseUp and draws the resting look.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "Ostrakit/zkValue.h"
#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkFlatButton : public zkUserControl, public zkInputEvents {
 public:
  explicit zkFlatButton(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkFlatButton"; }

  // Click, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp: zkInputEvents.

  // Drawing states.
  enum State { Flat = 0, Raised = 1, Sunken = 2 };

  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);
  uint32_t ForeColor() const { return foreColor_; }
  void ForeColor(uint32_t c);
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool v);
  QFont Font() const { return font(); }
  void Font(const QFont& f);
  int16_t BackStyle() const { return backStyle_; }
  void BackStyle(int16_t v);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t v);
  void Refresh();
  // Points as a (0 To 1, 0 To n - 1) array: row 0 x, row 1 y; kept (rounded), not drawn. The get
  // returns the coordinates as decimal texts. A value that is no such array raises error 13; a
  // coordinate that rounds outside the 32-bit range, NaN or an infinity raises error 6, and the
  // points kept stay as they were.
  zkValue Symbol() const;
  void Symbol(const zkValue& points);
  std::string Caption() const { return caption_; }
  void Caption(const std::string& c);
  int32_t Style() const { return style_; }
  void Style(int32_t v);
  bool ShowSymbol() const { return showSymbol_; }
  void ShowSymbol(bool v);
  bool Animation() const { return animation_; }
  void Animation(bool v);
  QImage Picture() const { return picture_; }
  void Picture(const QImage& picture);
  QWidget* hwnd() { return this; }

  // The current drawing state.
  State DrawnState() const { return state_; }
  // The offset of a picture d pixels narrower than the button: (d + 0.1) / 2 rounded.
  static int PictureOffset(int d);

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;

 private:
  State resting() const { return animation_ ? Flat : Raised; }
  void draw(State s);
  bool inside(QPointF p) const;

  uint32_t backColor_ = 0x8000000Fu;
  uint32_t foreColor_ = 0x80000012u;
  int16_t backStyle_ = 1;
  int16_t borderStyle_ = 0;
  std::string caption_ = "zkFlatButton";
  int32_t style_ = 0;
  bool showSymbol_ = false;
  bool animation_ = true;
  bool pressed_ = false;
  State state_ = Flat;
  QImage picture_;
  std::vector<std::pair<int32_t, int32_t>> symbol_;
};
