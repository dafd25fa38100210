#pragma once
// The board's tool tip: one tip over the drawing surface whose text the editing sets as the
// pointer moves over boxes, pins, buttons and connections.
#include <QTimer>
#include <cstdint>
#include <string>

namespace board::view {
class zkBoard;
}

namespace board::edit {

class ToolTips {
 public:
  explicit ToolTips(view::zkBoard& control);

  // Reads the settings "BalloonTipBoard" (default false) and "TTDelayBoard" (the delay before a
  // tip shows, in ms, default 300). A delay that is no whole number raises error 13; the tips then
  // stay off.
  void Init();
  // Shows the text (a trailing CR LF removed) unless the control's ShowTipText is off or the text
  // has at most one character. A text that differs, other than in letter case, from the last one
  // replaces it; a tip that is not shown yet appears after the delay.
  void ShowTip(std::string text);
  // Takes the tip away and forgets its text.
  void HideTip();

  const std::string& LastTipText() const { return last_; }
  bool Active() const { return active_; }
  bool Balloon() const { return balloon_; }
  int32_t Delay() const { return delay_; }

 private:
  void show();

  view::zkBoard& control_;
  QTimer delayTimer_;
  std::string last_;
  bool ready_ = false;
  bool active_ = false;
  bool balloon_ = false;
  int32_t delay_ = 300;
};

}  // namespace board::edit
