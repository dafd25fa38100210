#include "tool_tips.h"

#include <QCursor>
#include <QToolTip>

#include "board/view/zkBoard.h"
#include "platform/paths.h"
#include "settings.h"

namespace board::edit {

ToolTips::ToolTips(view::zkBoard& control) : control_(control) {
  delayTimer_.setSingleShot(true);
  QObject::connect(&delayTimer_, &QTimer::timeout, [this] { show(); });
}

void ToolTips::Init() {
  balloon_ = SettingFlag("BalloonTipBoard", false);
  delay_ = SettingNumber("TTDelayBoard", "300");
  ready_ = true;
}

void ToolTips::ShowTip(std::string text) {
  if (!ready_ || !control_.ShowTipText() || text.size() <= 1) return;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
  if (!plat::iequals(text, last_)) {
    last_ = text;
    if (active_ && !delayTimer_.isActive()) show();
  }
  if (active_) return;
  active_ = true;
  delayTimer_.start(std::max(delay_, 0));
}

void ToolTips::HideTip() {
  last_.clear();
  active_ = false;
  delayTimer_.stop();
  QToolTip::hideText();
}

void ToolTips::show() {
  if (!active_ || last_.empty()) return;
  QString text = QString::fromStdString(last_);
  text.replace("\r\n", "\n");
  QToolTip::showText(QCursor::pos(), text, control_.picView());
}

}  // namespace board::edit
