// zkButton: a push button in a frame with a hover animation.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <cmath>
#include <cstdint>

#include "Ostrakit/Ostrakit.h"
#include "Steuflor/zkButton.h"
#include "controls.h"

using namespace steuflor;

namespace {
constexpr double kMin = 40;

Qt::CursorShape cursorOf(int16_t pointer) {
  switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 7: return Qt::SizeVerCursor;
    case 9: return Qt::SizeHorCursor;
    case 11: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
  }
}

int32_t effectOf(Qt::DropAction a) {
  return a == Qt::CopyAction ? 1 : a == Qt::MoveAction ? 2 : 0;
}
}  // namespace

zkButton::zkButton(QWidget* parent) : zkUserControl(parent) {
  frame_ = new QFrame(this);
  frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  command_ = new QPushButton("Button_ZK", frame_);
  command_->setMouseTracking(true);
  command_->installEventFilter(this);
  QObject::connect(command_, &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
  // The cancel flag: Escape in the button's window clicks it, whichever control has the focus.
  cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  cancelKey_->setContext(Qt::WindowShortcut);
  cancelKey_->setEnabled(false);
  QObject::connect(cancelKey_, &QShortcut::activated, command_, [this] {
    if (command_->isEnabled()) command_->click();
  });
  ResizeTwips(1485, 375);
}

void zkButton::placeButton(double l, double t, double w, double h) {
  buttonTwips_ = QRectF(l, t, w, h);
  const float tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  command_->setGeometry(roundEven(l / tx), roundEven(t / ty), std::max(0, roundEven(w / tx)),
                        std::max(0, roundEven(h / ty)));
}

void zkButton::LayoutNormal() {
  const double w = std::max(sizeTwips_.width(), kMin), h = std::max(sizeTwips_.height(), kMin);
  if (animation_)
    placeButton(20, 20, w - 35, h - 35);
  else
    placeButton(0, 0, w, h);
}

void zkButton::LayoutHover() {
  placeButton(5, 5, sizeTwips_.width() - 10, sizeTwips_.height() - 10);
}

void zkButton::ResizeTwips(double width, double height) {
  sizeTwips_ = QSizeF(std::max(width, kMin), std::max(height, kMin));
  const QSize px(roundEven(sizeTwips_.width() / TwipsPerPixelX()),
                 roundEven(sizeTwips_.height() / TwipsPerPixelY()));
  if (size() != px) resize(px);
  frame_->setGeometry(rect());
  LayoutNormal();
}

void zkButton::resizeEvent(QResizeEvent* e) {
  const double w = e->size().width() * TwipsPerPixelX(), h = e->size().height() * TwipsPerPixelY();
  if (std::abs(w - sizeTwips_.width()) >= TwipsPerPixelX() || std::abs(h - sizeTwips_.height()) >= TwipsPerPixelY())
    sizeTwips_ = QSizeF(std::max(w, kMin), std::max(h, kMin));
  frame_->setGeometry(rect());
  LayoutNormal();
}

bool zkButton::eventFilter(QObject* watched, QEvent* e) {
  if (watched != command_) return false;
  switch (e->type()) {
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (animation_) {
        const QPointF p = m->position();
        const bool outside = p.x() > command_->width() || p.x() < 0 || p.y() > command_->height() || p.y() < 0;
        if (!outside) {
          frame_->setFrameStyle(QFrame::NoFrame);
          LayoutHover();
          hover_ = true;
        } else {
          frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
          LayoutNormal();
          hover_ = false;
        }
      }
      RaiseMouse(MouseMove, m, m->buttons(), TwipsPerPixelX(), TwipsPerPixelY());
      break;
    }
    case QEvent::Leave:
      if (animation_ && hover_) {
        frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
        LayoutNormal();
        hover_ = false;
      }
      break;
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      RaiseMouse(MouseDown, m, m->button(), TwipsPerPixelX(), TwipsPerPixelY());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      RaiseMouse(MouseUp, m, m->button(), TwipsPerPixelX(), TwipsPerPixelY());
      break;
    }
    case QEvent::KeyPress:
      if (!RaiseKeyPress(static_cast<QKeyEvent*>(e))) return true;  // the handler took the key
      break;
    case QEvent::KeyRelease:
      RaiseKeyRelease(static_cast<QKeyEvent*>(e));
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      if (oleDropMode_ != 1) break;
      auto* d = static_cast<QDragMoveEvent*>(e);
      int32_t effect = effectOf(d->proposedAction());
      int16_t button = ButtonCode(d->buttons()), shift = ShiftCode(d->modifiers());
      float x = static_cast<float>(d->position().x()), y = static_cast<float>(d->position().y());
      int16_t state = e->type() == QEvent::DragEnter ? 0 : 2;
      if (OLEDragOver) OLEDragOver(d->mimeData(), effect, button, shift, x, y, state);
      if (effect != 0) d->acceptProposedAction(); else d->ignore();
      return true;
    }
    case QEvent::Drop: {
      if (oleDropMode_ != 1) break;
      auto* d = static_cast<QDropEvent*>(e);
      int32_t effect = effectOf(d->proposedAction());
      int16_t button = ButtonCode(d->buttons()), shift = ShiftCode(d->modifiers());
      float x = static_cast<float>(d->position().x()), y = static_cast<float>(d->position().y());
      if (OLEDragDrop) OLEDragDrop(d->mimeData(), effect, button, shift, x, y);
      d->acceptProposedAction();
      return true;
    }
    default:
      break;
  }
  return false;
}

void zkButton::OLEDrag() {
  auto* data = new QMimeData;
  data->setText(command_->text());
  int32_t allowed = 3;
  if (OLEStartDrag) OLEStartDrag(data, allowed);
  auto* drag = new QDrag(command_);
  drag->setMimeData(data);
  Qt::DropActions actions;
  if (allowed & 1) actions |= Qt::CopyAction;
  if (allowed & 2) actions |= Qt::MoveAction;
  int32_t effect = effectOf(drag->exec(actions == Qt::DropActions() ? Qt::CopyAction : actions));
  if (OLECompleteDrag) OLECompleteDrag(effect);
}

void zkButton::BackColor(uint32_t c) { backColor_ = c; changed("BackColor"); }
void zkButton::Enabled(bool v) { command_->setEnabled(v); changed("Enabled"); }
void zkButton::Cancel(bool v) {
  cancelKey_->setEnabled(v);
  changed("Cancel");
}
void zkButton::Default(bool v) { command_->setDefault(v); changed("Default"); }
void zkButton::DisabledPicture(const QImage& p) { disabledPicture_ = p; changed("DisabledPicture"); }
void zkButton::DownPicture(const QImage& p) { downPicture_ = p; changed("DownPicture"); }
void zkButton::Font(const QFont& f) { command_->setFont(f); changed("Font"); }
void zkButton::FontBold(bool v) { QFont f = Font(); f.setBold(v); command_->setFont(f); changed("FontBold"); }
void zkButton::FontItalic(bool v) { QFont f = Font(); f.setItalic(v); command_->setFont(f); changed("FontItalic"); }
void zkButton::FontName(const std::string& v) { QFont f = Font(); f.setFamily(QString::fromStdString(v)); command_->setFont(f); changed("FontName"); }
void zkButton::FontSize(float v) { QFont f = Font(); f.setPointSizeF(v); command_->setFont(f); changed("FontSize"); }
void zkButton::FontStrikethru(bool v) { QFont f = Font(); f.setStrikeOut(v); command_->setFont(f); changed("FontStrikethru"); }
void zkButton::FontUnderline(bool v) { QFont f = Font(); f.setUnderline(v); command_->setFont(f); changed("FontUnderline"); }
void zkButton::MaskColor(int32_t v) { maskColor_ = v; changed("MaskColor"); }
void zkButton::MouseIcon(const QImage& p) { mouseIcon_ = p; changed("MouseIcon"); MousePointer(mousePointer_); }
void zkButton::MousePointer(int16_t v) {
  mousePointer_ = v;
  if (v == 0) command_->unsetCursor();
  else if (v == 99 && !mouseIcon_.isNull()) command_->setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
  else command_->setCursor(cursorOf(v));
  changed("MousePointer");
}
void zkButton::OLEDropMode(int16_t v) { oleDropMode_ = v; command_->setAcceptDrops(v == 1); changed("OLEDropMode"); }
void zkButton::Picture(const QImage& p) { picture_ = p; changed("Picture"); }
void zkButton::RightToLeft(bool v) { command_->setLayoutDirection(v ? Qt::RightToLeft : Qt::LeftToRight); changed("RightToLeft"); }
void zkButton::ToolTipText(const std::string& v) { command_->setToolTip(QString::fromStdString(v)); changed("ToolTipText"); }
void zkButton::UseMaskColor(bool v) { useMaskColor_ = v; changed("UseMaskColor"); }
void zkButton::WhatsThisHelpID(int32_t v) { whatsThis_ = v; changed("WhatsThisHelpID"); }
void zkButton::Caption(const std::string& v) { command_->setText(QString::fromStdString(v)); changed("Caption"); }
void zkButton::Value(bool v) {
  if (v) command_->click();
  changed("Value");
}
void zkButton::Animation(bool v) {
  animation_ = v;
  ResizeTwips(sizeTwips_.width(), sizeTwips_.height());
  changed("Animation");
}

void zkButton::InitProperties() { animation_ = true; }

namespace {

// The stored value of a key as the key's kind, or the read default when the key is missing. A
// value that is not of that kind (a text where a number or a truth value is stored, a number
// where a picture or a font is) raises error 13, which ends the read at that key.
class TypedBag {
 public:
  explicit TypedBag(const zkPropertyBag& bag) : bag_(bag) {}

  bool Bool(const char* key, bool fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
      const QString t = v.toString().trimmed();
      if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
      if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    }
    return Number(key, v) != 0;
  }
  int32_t Long(const char* key, int32_t fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    return v.isValid() ? Whole<int32_t>(key, v) : fallback;
  }
  int16_t Short(const char* key, int16_t fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    return v.isValid() ? Whole<int16_t>(key, v) : fallback;
  }
  uint32_t Colour(const char* key, uint32_t fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    if (!v.isValid()) return fallback;
    // A colour is a 32-bit value stored either way round (system colours have the top bit set):
    // negative as a signed one, else as an unsigned one.
    if (Number(key, v) < 0) return static_cast<uint32_t>(Whole<int32_t>(key, v));
    return Whole<uint32_t>(key, v);
  }
  float Single(const char* key, float fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    return v.isValid() ? static_cast<float>(Number(key, v)) : fallback;
  }
  QString Text(const char* key, const QString& fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() == QMetaType::QString || v.canConvert<double>()) return v.toString();
    mismatch(key);
  }
  QImage Picture(const char* key) const {
    const QVariant v = bag_.ReadProperty(key);
    if (!v.isValid()) return QImage();
    if (v.typeId() != QMetaType::QImage) mismatch(key);
    return v.value<QImage>();
  }
  QFont Font(const char* key, const QFont& fallback) const {
    const QVariant v = bag_.ReadProperty(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() != QMetaType::QFont) mismatch(key);
    return v.value<QFont>();
  }

 private:
  [[noreturn]] static void mismatch(const char* key) { ostrakit::raiseRuntimeError(ostrakit::errTypeMismatch, key); }
  static double Number(const char* key, const QVariant& v) {
    bool ok = false;
    const double d = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1.0 : 0.0) : v.toDouble(&ok);
    if (v.typeId() != QMetaType::Bool && (!ok || !std::isfinite(d))) mismatch(key);
    return d;
  }
  template <class I>
  static I Whole(const char* key, const QVariant& v) {
    return ostrakit::roundToInteger<I>(Number(key, v));
  }

  const zkPropertyBag& bag_;
};

}  // namespace

// Each key is applied as it is read, so a key that fails ends the read with the keys before it
// taken and the keys after it as they were; the error goes to the container.
void zkButton::ReadProperties(const zkPropertyBag& stored) {
  const TypedBag bag(stored);
  backColor_ = bag.Colour("BackColor", 0x8000000Fu);
  command_->setEnabled(bag.Bool("Enabled", true));
  cancelKey_->setEnabled(bag.Bool("Cancel", false));
  command_->setDefault(bag.Bool("Default", false));
  DisabledPicture(bag.Picture("DisabledPicture"));
  DownPicture(bag.Picture("DownPicture"));
  Font(bag.Font("Font", AmbientFont()));
  const auto attribute = [this](auto set) {
    QFont f = command_->font();
    set(f);
    command_->setFont(f);
  };
  attribute([&](QFont& f) { f.setBold(bag.Bool("FontBold", false)); });
  attribute([&](QFont& f) { f.setItalic(bag.Bool("FontItalic", false)); });
  attribute([&](QFont& f) { f.setFamily(bag.Text("FontName", "MS Sans Serif")); });
  attribute([&](QFont& f) { f.setPointSizeF(bag.Single("FontSize", 8.0f)); });
  attribute([&](QFont& f) { f.setStrikeOut(bag.Bool("FontStrikethru", false)); });
  attribute([&](QFont& f) { f.setUnderline(bag.Bool("FontUnderline", false)); });
  maskColor_ = static_cast<int32_t>(bag.Colour("MaskColor", 0xC0C0C0));
  MouseIcon(bag.Picture("MouseIcon"));
  MousePointer(bag.Short("MousePointer", 0));
  OLEDropMode(bag.Short("OLEDropMode", 0));
  Picture(bag.Picture("Picture"));
  RightToLeft(bag.Bool("RightToLeft", false));
  command_->setToolTip(bag.Text("ToolTipText", ""));
  useMaskColor_ = bag.Bool("UseMaskColor", false);
  whatsThis_ = bag.Long("WhatsThisHelpID", 0);
  command_->setText(bag.Text("Caption", "Button"));
  animation_ = bag.Bool("Animation", true);
}

void zkButton::WriteProperties(zkPropertyBag& bag) {
  auto picture = [&bag](const char* key, const QImage& p) {
    if (!p.isNull()) bag.WriteProperty(key, p);
  };
  bag.WriteProperty("BackColor", backColor_, 0x8000000Fu);
  bag.WriteProperty("Enabled", command_->isEnabled(), true);
  bag.WriteProperty("Cancel", cancelKey_->isEnabled(), false);
  bag.WriteProperty("Default", command_->isDefault(), false);
  picture("DisabledPicture", disabledPicture_);
  picture("DownPicture", downPicture_);
  bag.WriteProperty("Font", command_->font(), AmbientFont());
  bag.WriteProperty("FontBold", FontBold(), false);
  bag.WriteProperty("FontItalic", FontItalic(), false);
  bag.WriteProperty("FontName", QString::fromStdString(FontName()), "MS Sans Serif");
  bag.WriteProperty("FontSize", FontSize(), 0.0f);
  bag.WriteProperty("FontStrikethru", FontStrikethru(), false);
  bag.WriteProperty("FontUnderline", FontUnderline(), false);
  bag.WriteProperty("MaskColor", maskColor_, 0xC0C0C0);
  picture("MouseIcon", mouseIcon_);
  bag.WriteProperty("MousePointer", mousePointer_, 0);
  bag.WriteProperty("OLEDropMode", oleDropMode_, 0);
  picture("Picture", picture_);
  bag.WriteProperty("RightToLeft", RightToLeft(), false);
  bag.WriteProperty("ToolTipText", command_->toolTip(), "");
  bag.WriteProperty("UseMaskColor", useMaskColor_, false);
  bag.WriteProperty("WhatsThisHelpID", whatsThis_, 0);
  bag.WriteProperty("Caption", command_->text(), "Button");
  bag.WriteProperty("Value", false, false);
  bag.WriteProperty("Animation", animation_, true);
}
