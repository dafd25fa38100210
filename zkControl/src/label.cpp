// zkLabel: a self-drawn caption.
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"
#include "Steuflor/zkLabel.h"
#include "controls.h"

using namespace steuflor;

zkLabel::zkLabel(QWidget* parent) : zkUserControl(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFocusPolicy(Qt::NoFocus);
}

void zkLabel::changed(const std::string& name) {
  NotifyPropertyChanged(name);
  Refresh();
}

void zkLabel::BackColor(uint32_t c) { backColor_ = c; changed("BackColor"); }
void zkLabel::ForeColor(uint32_t c) { foreColor_ = c; changed("ForeColor"); }
void zkLabel::Enabled(bool v) { setEnabled(v); changed("Enabled"); }
void zkLabel::Font(const QFont& f) { setFont(f); changed("Font"); }
// The back and border styles are 16-bit values of the window: one beyond 16 bits raises the
// overflow error (6) before anything is stored, notified or painted.
void zkLabel::BackStyle(int32_t v) { backStyle_ = ostrakit::roundToInteger<int16_t>(v); changed("BackStyle"); }
void zkLabel::BorderStyle(int32_t v) { borderStyle_ = ostrakit::roundToInteger<int16_t>(v); changed("BorderStyle"); }
void zkLabel::Caption(const std::string& c) { caption_ = c; changed("Caption"); }
void zkLabel::AlignmentH(int32_t v) { alignH_ = v; changed("AlignmentH"); }
void zkLabel::AutoSize(bool v) { autoSize_ = v; changed("AutoSize"); }
void zkLabel::AlignmentV(int32_t v) { alignV_ = v; changed("AlignmentV"); }
void zkLabel::TextVertikal(bool v) { vertical_ = v; changed("TextVertikal"); }

int zkLabel::DrawingFontHeight(double points) {
  return roundEven(points * (15.0 / TwipsPerPixelY()) * 12.0 / 8.0);
}

QFont zkLabel::drawingFont() const {
  QFont f(font().family());
  f.setWeight(font().bold() ? QFont::Bold : QFont::Normal);
  f.setItalic(font().italic());
  f.setUnderline(font().underline());
  f.setStrikeOut(false);
  ostrakit::SetCellHeight(f, DrawingFontHeight(font().pointSizeF() > 0 ? font().pointSizeF() : 8.25));
  return f;
}

float zkLabel::TextHeight(const std::string& Str) const {
  QFontMetrics fm(font());
  int lines = 1 + static_cast<int>(std::count(Str.begin(), Str.end(), '\n'));
  return static_cast<float>(fm.height() * lines);
}

void zkLabel::Refresh() {
  if (autoSize_) {
    QFontMetrics fm(drawingFont());
    QRect m = fm.boundingRect(QRect(0, 0, 0, 0), 0, QString::fromStdString(caption_));
    int w = m.width(), h = m.height();
    if (vertical_) std::swap(w, h);
    QSize size(w + 3 + 2 * borderStyle_ - (vertical_ ? 1 : 0), h + 3 + borderStyle_);
    if (size != this->size()) resize(size);
  }
  repaint();
}

void zkLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (backStyle_ != 0) p.fillRect(rect(), oleColor(backColor_));
  const int b = borderStyle_ == 1 ? 1 : 0;
  if (b != 0) {
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  p.translate(b, b);  // the client area lies inside the border
  const QFont f = drawingFont();
  p.setFont(f);
  p.setPen(oleColor(foreColor_));
  const QString text = QString::fromStdString(caption_);
  if (vertical_) {
    p.translate(0, height() - (borderStyle_ + 2));
    p.rotate(-90);
    p.drawText(QPoint(0, QFontMetrics(f).ascent()), text);
    return;
  }
  QRect layout;
  if (autoSize_) {
    QRect m = QFontMetrics(f).boundingRect(QRect(0, 0, 0, 0), 0, text);
    layout = QRect(1, 1, m.width(), m.height());
  } else {
    layout = QRect(0, 0, width() - 5 * borderStyle_, height() - 4 * borderStyle_);
  }
  int flags = alignH_ == 1 ? Qt::AlignRight : alignH_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  if (alignV_ == 1) flags |= Qt::AlignBottom | Qt::TextSingleLine;
  else if (alignV_ == 2) flags |= Qt::AlignVCenter | Qt::TextSingleLine;
  else flags |= Qt::AlignTop | Qt::TextWordWrap;
  p.drawText(layout, flags, text);
}

void zkLabel::resizeEvent(QResizeEvent*) { update(); }
void zkLabel::showEvent(QShowEvent*) { Refresh(); }

void zkLabel::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  RaiseMouse(MouseDown, e, e->button());
}
void zkLabel::mouseMoveEvent(QMouseEvent* e) { RaiseMouse(MouseMove, e, e->buttons()); }
void zkLabel::mouseReleaseEvent(QMouseEvent* e) {
  RaiseMouse(MouseUp, e, e->button());
  if (std::exchange(pressed_, false) && rect().contains(e->position().toPoint()) && Click) Click();
}
void zkLabel::mouseDoubleClickEvent(QMouseEvent*) {
  if (DblClick) DblClick();
}
void zkLabel::keyPressEvent(QKeyEvent* e) { RaiseKeyPress(e); }
void zkLabel::keyReleaseEvent(QKeyEvent* e) { RaiseKeyRelease(e); }

bool zkLabel::event(QEvent* e) {
  // WM_LBUTTONDBLCLK sent to the label's window is its double-click (the floating bar window
  // docks its bar back that way).
  if (e->type() == ostrakit::zkMessageEvent::eventType() &&
      static_cast<ostrakit::zkMessageEvent*>(e)->msg == ostrakit::WM_LBUTTONDBLCLK) {
    if (DblClick) DblClick();
    return true;
  }
  return zkUserControl::event(e);
}

void zkLabel::InitProperties() {
  setFont(AmbientFont());
  caption_ = "zkLabel";
  alignH_ = alignV_ = 0;
  autoSize_ = vertical_ = false;
  backColor_ = 0x80000005u;
  foreColor_ = 0x80000012u;
  backStyle_ = 1;
  borderStyle_ = 0;
}

void zkLabel::ReadProperties(const zkPropertyBag& bag) {
  backColor_ = bag.ReadProperty("BackColor", 0x8000000Fu).toUInt();
  foreColor_ = bag.ReadProperty("ForeColor", 0x80000012u).toUInt();
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
  backStyle_ = ostrakit::roundToInteger<int16_t>(bag.ReadProperty("BackStyle", 1).toInt());
  borderStyle_ = ostrakit::roundToInteger<int16_t>(bag.ReadProperty("BorderStyle", 0).toInt());
  caption_ = bag.ReadProperty("Caption", "zkLabel").toString().toStdString();
  alignH_ = bag.ReadProperty("AlignmentH", 0).toInt();
  autoSize_ = bag.ReadProperty("AutoSize", false).toBool();
  alignV_ = bag.ReadProperty("AlignmentV", 0).toInt();
  vertical_ = bag.ReadProperty("TextVertikal", false).toBool();
  Refresh();
}

void zkLabel::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("BackColor", backColor_, 0x8000000Fu);
  bag.WriteProperty("ForeColor", foreColor_, 0x80000012u);
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("Font", font(), AmbientFont());
  bag.WriteProperty("BackStyle", backStyle_, 1);
  bag.WriteProperty("BorderStyle", borderStyle_, 0);
  bag.WriteProperty("Caption", QString::fromStdString(caption_), "zkLabel");
  bag.WriteProperty("AlignmentH", alignH_, 0);
  bag.WriteProperty("AutoSize", autoSize_, false);
  bag.WriteProperty("AlignmentV", alignV_, 0);
  bag.WriteProperty("TextVertikal", vertical_, false);
}
