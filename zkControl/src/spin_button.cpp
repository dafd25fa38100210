// zkSpinButton: a number field with arrows that keep it within its range.
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <cmath>

#include "Ostrakit/Ostrakit.h"
#include "Steuflor/zkSpinButton.h"
#include "controls.h"

using namespace steuflor;

namespace {
constexpr int kEdge = 2;

// The text as a number in the user's format (or the C format); false when it is none. The words
// for an infinity or no number ("inf", "nan") are no numbers, as the run time's numeric test has it.
bool numeric(const QString& text, double& out) {
  bool ok = false;
  out = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) out = QLocale::c().toDouble(text.trimmed(), &ok);
  return ok && std::isfinite(out);
}
}  // namespace

zkSpinButton::zkSpinButton(QWidget* parent) : zkUserControl(parent) {
  text_ = new QLineEdit("0", this);
  text_->setFrame(false);
  text_->setAlignment(Qt::AlignRight);
  text_->installEventFilter(this);
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  up_->setAutoRepeat(true);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  down_->setAutoRepeat(true);
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (value_ < max_) setUpDownValue(value_ + 1);
    if (UpClick) UpClick();
  });
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    if (value_ > min_) setUpDownValue(value_ - 1);
    if (DownClick) DownClick();
  });
  QObject::connect(text_, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
}

void zkSpinButton::setUpDownValue(int32_t v) {
  if (v == value_) return;
  value_ = v;
  if (Change) Change();
  text_->setText(QString::number(value_));
}

void zkSpinButton::onTextChanged() {
  double number;
  if (!numeric(text_->text(), number)) return;
  double r = std::nearbyint(number);
  if (r < INT32_MIN || r > INT32_MAX) return;
  const auto n = static_cast<int32_t>(r);
  if (n >= min_ && n <= max_) setUpDownValue(n);
}

void zkSpinButton::onFocusLost() {
  double number;
  if (!numeric(text_->text(), number)) {
    text_->setText(QString::number(value_));
    return;
  }
  if (number > max_) text_->setText(QString::number(max_));
  else if (number < min_) text_->setText(QString::number(min_));
  else setUpDownValue(static_cast<int32_t>(std::nearbyint(number)));
  // A text that stayed equal to the value (typed "007" for 7) shows the value's own digits.
  if (text_->text() != QString::number(value_)) text_->setText(QString::number(value_));
}

bool zkSpinButton::eventFilter(QObject* watched, QEvent* e) {
  if (watched == text_ && e->type() == QEvent::FocusOut) onFocusLost();
  return false;
}

void zkSpinButton::Value(int32_t v) {
  if (v < min_ || v > max_) throw plat::AutomationError(380, "Steuflor", "Unzulässiger Eigenschaftswert");
  setUpDownValue(v);
  NotifyPropertyChanged("Value");
}
void zkSpinButton::Min(int32_t v) { min_ = v; NotifyPropertyChanged("Min"); }
void zkSpinButton::Max(int32_t v) { max_ = v; NotifyPropertyChanged("Max"); }
void zkSpinButton::Enabled(bool v) { setEnabled(v); NotifyPropertyChanged("Enabled"); layoutParts(); }
void zkSpinButton::BackColor(uint32_t c) {
  backColor_ = surfaceColor_ = c;
  QPalette pal = text_->palette();
  pal.setColor(QPalette::Base, oleColor(c));
  text_->setPalette(pal);
  NotifyPropertyChanged("BackColor");
  layoutParts();
}

void zkSpinButton::layoutParts() {
  const int sw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int W = width(), H = height();
  text_->setGeometry(kEdge, roundEven(1.5 * kEdge), W - 3 * kEdge - sw, roundEven(H - 2.5 * kEdge));
  const int arrowsH = H - 2 * kEdge;
  up_->setGeometry(W - sw - kEdge, kEdge, sw, arrowsH / 2);
  down_->setGeometry(W - sw - kEdge, kEdge + arrowsH / 2, sw, arrowsH - arrowsH / 2);
  update();
}

void zkSpinButton::resizeEvent(QResizeEvent*) { layoutParts(); }

void zkSpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), oleColor(surfaceColor_));
  drawEdge(p, rect(), Edge::Sunken);
}

void zkSpinButton::InitProperties() {
  min_ = 0;
  max_ = 10;
  value_ = 0;
  text_->setText("0");
}

void zkSpinButton::ReadProperties(const zkPropertyBag& bag) {
  min_ = bag.ReadProperty("Min", 0).toInt();
  max_ = bag.ReadProperty("Max", 10).toInt();
  setUpDownValue(std::clamp(bag.ReadProperty("Value", 0).toInt(), min_, std::max(min_, max_)));
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  backColor_ = bag.ReadProperty("BackColor", 0x80000005u).toUInt();
  QPalette pal = text_->palette();
  pal.setColor(QPalette::Base, oleColor(backColor_));
  text_->setPalette(pal);
  layoutParts();
}

void zkSpinButton::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("Value", value_, 0);
  bag.WriteProperty("Min", min_, 0);
  bag.WriteProperty("Max", max_, 10);
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("BackColor", backColor_, 0x80000005u);
}
