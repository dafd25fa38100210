#pragma once
// zkButton (ProgID "Steuflor.zkButton"): a push button (Command1) inside a frame (Frame1) that
// fills the control. With Animation on the button rests inset in the framed area (20 twips from
// the top left, 15 from the right and bottom); while the pointer is over it the frame loses its
// border and the button grows to 5 twips inside the frame. Every other property, method and event
// is the inner button's, passed through (sets report their names).
//
// Sizes are kept in twips (the control at least 40 x 40) and placed in pixels, rounded.
// Pictures, the mask colour and the back colour are held and persisted; a standard push button
// does not show them. OLE drag and drop: OLEDrag starts a drag of the caption text with the
// button as source (OLEStartDrag, then OLECompleteDrag with the effect); with OLEDropMode 1
// (manual) drops on the button raise OLEDragOver and OLEDragDrop with the dragged data.
#include <QFrame>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <functional>
#include <string>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkButton : public zkUserControl, public zkInputEvents {
 public:
  explicit zkButton(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkButton"; }

  // Click, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp: zkInputEvents.
  std::function<void(const QMimeData* Data, int32_t& Effect, int16_t& Button, int16_t& Shift,
                     float& X, float& Y, int16_t& State)> OLEDragOver;
  std::function<void(const QMimeData* Data, int32_t& Effect, int16_t& Button, int16_t& Shift,
                     float& X, float& Y)> OLEDragDrop;
  std::function<void(QMimeData* Data, int32_t& AllowedEffects)> OLEStartDrag;
  std::function<void(int32_t& Effect)> OLECompleteDrag;

  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);
  bool Enabled() const { return command_->isEnabled(); }
  void Enabled(bool v);
  int16_t Appearance() const { return 1; }
  // Cancel: Escape pressed anywhere in the button's window clicks it (as Default makes Enter do).
  bool Cancel() const { return cancelKey_->isEnabled(); }
  void Cancel(bool v);
  bool Default() const { return command_->isDefault(); }
  void Default(bool v);
  QImage DisabledPicture() const { return disabledPicture_; }
  void DisabledPicture(const QImage& p);
  QImage DownPicture() const { return downPicture_; }
  void DownPicture(const QImage& p);
  QFont Font() const { return command_->font(); }
  void Font(const QFont& f);
  bool FontBold() const { return Font().bold(); }
  void FontBold(bool v);
  bool FontItalic() const { return Font().italic(); }
  void FontItalic(bool v);
  std::string FontName() const { return Font().family().toStdString(); }
  void FontName(const std::string& v);
  float FontSize() const { return static_cast<float>(Font().pointSizeF()); }
  void FontSize(float v);
  bool FontStrikethru() const { return Font().strikeOut(); }
  void FontStrikethru(bool v);
  bool FontUnderline() const { return Font().underline(); }
  void FontUnderline(bool v);
  QWidget* hwnd() const { return command_; }
  int32_t MaskColor() const { return maskColor_; }
  void MaskColor(int32_t v);
  QImage MouseIcon() const { return mouseIcon_; }
  void MouseIcon(const QImage& p);
  // 0 default, 1 arrow, 2 cross, 3 I-beam, 7 size N-S, 9 size W-E, 11 hourglass, 99 MouseIcon.
  int16_t MousePointer() const { return mousePointer_; }
  void MousePointer(int16_t v);
  void OLEDrag();
  int16_t OLEDropMode() const { return oleDropMode_; }
  void OLEDropMode(int16_t v);
  QImage Picture() const { return picture_; }
  void Picture(const QImage& p);
  bool RightToLeft() const { return command_->layoutDirection() == Qt::RightToLeft; }
  void RightToLeft(bool v);
  int16_t Style() const { return 0; }
  std::string ToolTipText() const { return command_->toolTip().toStdString(); }
  void ToolTipText(const std::string& v);
  bool UseMaskColor() const { return useMaskColor_; }
  void UseMaskColor(bool v);
  int32_t WhatsThisHelpID() const { return whatsThis_; }
  void WhatsThisHelpID(int32_t v);
  std::string Caption() const { return command_->text().toStdString(); }
  void Caption(const std::string& v);
  bool Value() const { return false; }
  // True presses the button (Click follows).
  void Value(bool v);
  bool Animation() const { return animation_; }
  void Animation(bool v);

  QPushButton* Command1() const { return command_; }
  QFrame* Frame1() const { return frame_; }
  // The inner button's place in twips (left, top, width, height).
  QRectF ButtonTwips() const { return buttonTwips_; }
  QSizeF SizeTwips() const { return sizeTwips_; }
  // Sets the control's size in twips (raised to 40 x 40) and lays it out.
  void ResizeTwips(double width, double height);

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LayoutNormal();
  void LayoutHover();
  void placeButton(double l, double t, double w, double h);
  void changed(const std::string& name) { NotifyPropertyChanged(name); }

  QFrame* frame_;
  QPushButton* command_;
  QShortcut* cancelKey_;  // enabled while the cancel flag is set
  bool animation_ = true, useMaskColor_ = false, hover_ = false;
  uint32_t backColor_ = 0x8000000Fu;
  int32_t maskColor_ = 0xC0C0C0, whatsThis_ = 0;
  int16_t mousePointer_ = 0, oleDropMode_ = 0;
  QImage picture_, downPicture_, disabledPicture_, mouseIcon_;
  QSizeF sizeTwips_{1485, 375};
  QRectF buttonTwips_;
};
