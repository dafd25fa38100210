// zkTimer: a timer with a clock face at design time.
#include <QPainter>
#include <QResizeEvent>

#include "Ostrakit/Ostrakit.h"
#include "Steuflor/zkTimer.h"

namespace {
constexpr int kPicture = 32;
}

zkTimer::zkTimer(QWidget* parent) : zkUserControl(parent) {
  setFocusPolicy(Qt::NoFocus);
  QObject::connect(&Timer1, &QTimer::timeout, this, [this] {
    if (Timer) Timer();
  });
}

void zkTimer::apply() {
  if (enabled_ && interval_ > 0)
    Timer1.start(interval_);
  else
    Timer1.stop();
}

void zkTimer::Enabled(bool v) {
  enabled_ = v;
  apply();
  NotifyPropertyChanged("Enabled");
}

void zkTimer::Interval(int32_t ms) {
  if (ms < 0)
    throw plat::AutomationError(380, "Steuflor", "Unzulässiger Eigenschaftswert");
  interval_ = ms;
  apply();
  NotifyPropertyChanged("Interval");
}

void zkTimer::InitProperties() {
  enabled_ = true;
  interval_ = 0;
  apply();
  if (UserMode()) hide();
}

void zkTimer::ReadProperties(const zkPropertyBag& bag) {
  enabled_ = bag.ReadProperty("Enabled", true).toBool();
  Interval(bag.ReadProperty("Interval", 0).toInt());
  if (UserMode()) hide();
}

void zkTimer::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("Enabled", enabled_, true);
  bag.WriteProperty("Interval", interval_, 0);
}

void zkTimer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF dial(1.5, 1.5, kPicture - 3, kPicture - 3);
  p.setPen(QPen(QColor(128, 0, 0), 2));
  p.setBrush(QColor(192, 192, 192));
  p.drawEllipse(dial);
  p.setPen(QPen(Qt::black, 1));
  for (int h = 0; h < 12; ++h) {
    p.save();
    p.translate(dial.center());
    p.rotate(30 * h);
    p.drawLine(QPointF(0, -11), QPointF(0, -13));
    p.restore();
  }
  p.drawLine(dial.center(), dial.center() + QPointF(0, -10));
  p.drawLine(dial.center(), dial.center() + QPointF(8, 0));
}

void zkTimer::resizeEvent(QResizeEvent* e) {
  if (e->size() != QSize(kPicture, kPicture)) resize(kPicture, kPicture);
}
