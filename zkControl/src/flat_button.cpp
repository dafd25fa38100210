// zkFlatButton: face, edge and transparent picture.
#include <QMouseEvent>
#include <QPainter>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkFlatButton.h"
#include "controls.h"

using namespace steuflor;

zkFlatButton::zkFlatButton(QWidget* parent) : zkUserControl(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

namespace {
// The paint loop reads and writes the picture as 32-bit pixels: every picture is held that way,
// whatever depth it was set or stored with.
QImage asRgb32(const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB32); }
}  // namespace

int zkFlatButton::PictureOffset(int d) { return roundEven((d + 0.1) / 2); }

void zkFlatButton::BackColor(uint32_t c) { backColor_ = c; NotifyPropertyChanged("BackColor"); }
void zkFlatButton::ForeColor(uint32_t c) { foreColor_ = c; NotifyPropertyChanged("ForeColor"); }
void zkFlatButton::Enabled(bool v) {
  setEnabled(v);
  NotifyPropertyChanged("Enabled");
  draw(resting());
}
void zkFlatButton::Font(const QFont& f) {
  setFont(f);
  NotifyPropertyChanged("Font");
  Refresh();
}
void zkFlatButton::BackStyle(int16_t v) { backStyle_ = v; NotifyPropertyChanged("BackStyle"); }
void zkFlatButton::BorderStyle(int16_t v) { borderStyle_ = v; NotifyPropertyChanged("BorderStyle"); }
void zkFlatButton::Refresh() { draw(state_); }
void zkFlatButton::Caption(const std::string& c) {
  caption_ = c;
  NotifyPropertyChanged("Caption");
  Refresh();
}
void zkFlatButton::Style(int32_t v) { style_ = v; NotifyPropertyChanged("Style"); }
void zkFlatButton::ShowSymbol(bool v) { showSymbol_ = v; NotifyPropertyChanged("ShowSymbol"); }
void zkFlatButton::Animation(bool v) {
  animation_ = v;
  NotifyPropertyChanged("Animation");
  draw(resting());
}
void zkFlatButton::Picture(const QImage& picture) {
  picture_ = asRgb32(picture);
  NotifyPropertyChanged("Picture");
  update();
}

zkValue zkFlatButton::Symbol() const {
  const int32_t n = static_cast<int32_t>(symbol_.size());
  zkArray a = zkArray::of<std::string>({{0, 2}, {0, n}});
  for (int32_t i = 0; i < n; ++i) {
    a.set({0, i}, zkValue(std::to_string(symbol_[static_cast<size_t>(i)].first)));
    a.set({1, i}, zkValue(std::to_string(symbol_[static_cast<size_t>(i)].second)));
  }
  return zkValue(std::move(a));
}

void zkFlatButton::Symbol(const zkValue& points) {
  const zkArray* a = points.array();
  if (a == nullptr || a->dimCount() != 2) ostrakit::raiseRuntimeError(ostrakit::errTypeMismatch);
  std::vector<std::pair<int32_t, int32_t>> pts;
  for (int32_t i = a->lBound(2); i <= a->uBound(2); ++i)
    pts.emplace_back(ostrakit::roundToInteger<int32_t>(a->get({0, i}).toDouble()),
                     ostrakit::roundToInteger<int32_t>(a->get({1, i}).toDouble()));
  symbol_ = std::move(pts);
  NotifyPropertyChanged("Symbol");
}

bool zkFlatButton::inside(QPointF p) const {
  return p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
}

void zkFlatButton::draw(State s) {
  state_ = s;
  update();
}

void zkFlatButton::paintEvent(QPaintEvent*) {
  const int32_t faceRgb = zkSystemColors::GetSysColor(15);
  if (foreColor_ != static_cast<uint32_t>(faceRgb)) ForeColor(static_cast<uint32_t>(faceRgb));
  QPainter p(this);
  p.fillRect(rect(), oleColor(static_cast<uint32_t>(faceRgb)));
  if (state_ == Raised) drawEdge(p, rect(), Edge::RaisedInner);
  if (state_ == Sunken) drawEdge(p, rect(), Edge::SunkenOuter);
  if (picture_.isNull()) return;

  QImage source = picture_;
  if (!isEnabled()) {
    const QRgb shadow = sysColor(16).rgb();
    for (int y = 0; y < source.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
      for (int x = 0; x < source.width(); ++x)
        if ((row[x] & 0xFFFFFF) == 0) row[x] = shadow;
    }
  }
  // White is transparent: only the other pixels of the inner part are drawn.
  QImage visible(source.size(), QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(visible.scanLine(y));
    for (int x = 0; x < source.width(); ++x)
      out[x] = (in[x] & 0xFFFFFF) == 0xFFFFFF ? 0u : (in[x] | 0xFF000000u);
  }
  const int off = PictureOffset(width() - picture_.width());
  p.drawImage(QPoint(off + 1, off + 1), visible,
              QRect(1, 1, picture_.width() - 2, picture_.height() - 2));
}

void zkFlatButton::resizeEvent(QResizeEvent*) { Refresh(); }

void zkFlatButton::mousePressEvent(QMouseEvent* e) {
  RaiseMouse(MouseDown, e, e->button());
  draw(Sunken);
  pressed_ = true;
}

void zkFlatButton::mouseMoveEvent(QMouseEvent* e) {
  if (pressed_) return;
  if (animation_)
    draw(inside(e->position()) ? Raised : Flat);
  else
    draw(Raised);
  RaiseMouse(MouseMove, e, e->buttons());
}

void zkFlatButton::mouseReleaseEvent(QMouseEvent* e) {
  RaiseMouse(MouseUp, e, e->button());
  const bool in = inside(e->position());
  draw(in ? Raised : resting());
  if (std::exchange(pressed_, false) && in) {
    if (Click) Click();
    draw(resting());
  }
}

void zkFlatButton::leaveEvent(QEvent*) {
  if (!pressed_ && animation_) draw(Flat);
}

void zkFlatButton::keyPressEvent(QKeyEvent* e) { RaiseKeyPress(e); }

void zkFlatButton::keyReleaseEvent(QKeyEvent* e) { RaiseKeyRelease(e); }

void zkFlatButton::InitProperties() {
  setFont(AmbientFont());
  caption_ = "zkFlatButton";
  style_ = 0;
  showSymbol_ = false;
  animation_ = true;
  state_ = resting();
}

void zkFlatButton::ReadProperties(const zkPropertyBag& bag) {
  backColor_ = bag.ReadProperty("BackColor", 0x8000000Fu).toUInt();
  foreColor_ = bag.ReadProperty("ForeColor", 0x80000012u).toUInt();
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
  backStyle_ = static_cast<int16_t>(bag.ReadProperty("BackStyle", 1).toInt());
  borderStyle_ = static_cast<int16_t>(bag.ReadProperty("BorderStyle", 0).toInt());
  caption_ = bag.ReadProperty("Caption", "zkFlatButton").toString().toStdString();
  style_ = bag.ReadProperty("Style", 0).toInt();
  showSymbol_ = bag.ReadProperty("ShowSymbol", false).toBool();
  animation_ = bag.ReadProperty("Animation", true).toBool();
  picture_ = asRgb32(bag.ReadProperty("Picture", QImage()).value<QImage>());
  state_ = resting();
}

void zkFlatButton::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("BackColor", backColor_, 0x8000000Fu);
  bag.WriteProperty("ForeColor", foreColor_, 0x80000012u);
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("Font", font(), AmbientFont());
  bag.WriteProperty("BackStyle", backStyle_, 1);
  bag.WriteProperty("BorderStyle", borderStyle_, 0);
  bag.WriteProperty("Caption", QString::fromStdString(caption_), "zkFlatButton");
  bag.WriteProperty("Style", style_, 0);
  bag.WriteProperty("ShowSymbol", showSymbol_, false);
  bag.WriteProperty("Animation", animation_, true);
  if (!picture_.isNull()) bag.WriteProperty("Picture", picture_);
}
