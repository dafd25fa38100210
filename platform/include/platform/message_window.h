#pragma once
// knlhWnd: the hidden message window that a host of the kernel library (the workbench's run
// engine, the automation kernel) gives the kernel library as its client window. Two messages
// arriving there become events:
//   1045 WM_UPDATEPROTOCOL  the kernel library holds new protocol text   -> UPDATEPROTOCOL
//   1075 WM_RESULT          a processor sent a result to the client      -> RESULT
// each with the message number and its two values. Other messages raise nothing.
//
// The kernel library sends synchronously from inside a running processor call, so the events
// are raised re-entrantly, nested in that call, on the program's one thread.
//
// The window is made when its handle is first asked for and destroyed by Unload (or with the
// object); after that no message raises an event. The handlers must outlive the window.
#include <cstdint>

#include "platform/api.h"
#include "platform/messages.h"

namespace plat {

// The messages the window turns into events; every other number raises nothing.
enum KernelWindowMessages : UINT {
  WM_UPDATEPROTOCOL = 1045,
  WM_RESULT = 1075,
};

class PLATFORM_API knlhWndEvents {
 public:
  virtual ~knlhWndEvents() = default;
  virtual void RESULT(int32_t wMsg, int32_t wParam, int32_t lParam) = 0;
  virtual void UPDATEPROTOCOL(int32_t wMsg, int32_t wParam, int32_t lParam) = 0;
};

class PLATFORM_API knlhWnd {
 public:
  explicit knlhWnd(knlhWndEvents& events) : events_(events) {}
  knlhWnd(const knlhWnd&) = delete;
  knlhWnd& operator=(const knlhWnd&) = delete;
  ~knlhWnd() { Unload(); }

  // The window's handle; makes the window on first use.
  HWND hWnd();
  bool Loaded() const { return window_ != nullptr; }
  // Destroys the window; a later hWnd() makes a new one.
  void Unload();

 private:
  knlhWndEvents& events_;
  HWND window_ = nullptr;
};

}  // namespace plat
