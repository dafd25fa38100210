#pragma once
// The Kernel's hidden window: the kernel library's client window knlhWnd with a handler that passes on only the
// result messages (WM_RESULT, 1075). Protocol notices (1045) raise nothing here: the run fetches
// the kernel library's texts itself.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/message_window.h"

namespace zentrov {

class HiddenWindow : private plat::knlhWndEvents {
 public:
  using ResultHandler = std::function<void(int32_t wMsg, int32_t wParam, int32_t lParam)>;
  explicit HiddenWindow(ResultHandler onResult) : onResult_(std::move(onResult)), form_(*this) {}

  // The window's handle; the window is made on first use.
  HWND hWnd() { return form_.hWnd(); }
  void Unload() { form_.Unload(); }

 private:
  void RESULT(int32_t wMsg, int32_t wParam, int32_t lParam) override { onResult_(wMsg, wParam, lParam); }
  void UPDATEPROTOCOL(int32_t, int32_t, int32_t) override {}

  ResultHandler onResult_;
  plat::knlhWnd form_;
};

}  // namespace zentrov
