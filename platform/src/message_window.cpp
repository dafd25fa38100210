#include "platform/message_window.h"

namespace plat {

HWND knlhWnd::hWnd() {
  if (window_ == nullptr) {
    window_ = CreateMessageWindow("knlhWnd", [this](HWND, UINT msg, WPARAM w, LPARAM l) {
      // The values arrive as 32-bit numbers; wider ones keep their low bits.
      const auto m = static_cast<int32_t>(msg);
      const auto wp = static_cast<int32_t>(w);
      const auto lp = static_cast<int32_t>(l);
      if (msg == WM_UPDATEPROTOCOL)
        events_.UPDATEPROTOCOL(m, wp, lp);
      else if (msg == WM_RESULT)
        events_.RESULT(m, wp, lp);
      return LRESULT{0};
    });
  }
  return window_;
}

void knlhWnd::Unload() {
  if (window_ == nullptr) return;
  DestroyMessageWindow(window_);
  window_ = nullptr;
}

}  // namespace plat
