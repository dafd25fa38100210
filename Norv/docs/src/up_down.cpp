#include "up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "docs/host_editor_form.h"
#include "platform/numeric.h"

namespace docs {

UpDown::UpDown(QLineEdit& buddy, int32_t min, int32_t max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : {up_, down_}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    layout->addWidget(b);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::Step(int32_t delta) {
  const std::optional<double> n = UserNumber(buddy_.text().toStdString());
  const double now = n ? plat::roundHalfEven(*n) : 0.0;
  const double next = std::clamp(now + delta, static_cast<double>(min_), static_cast<double>(max_));
  buddy_.setText(QString::number(static_cast<int64_t>(next)));
}

}  // namespace docs
