#include "platform/messagebox.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace plat {
namespace {

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

MessageBoxHook& hook() {
  static MessageBoxHook h;
  return h;
}

}  // namespace

int defaultButton(unsigned flags) {
  unsigned set = flags & 0x0f;
  unsigned index = (flags >> 8) & 0x0f;  // MB_DEFBUTTON1..3 -> 0..2
  static const int buttons[6][3] = {
      {IDOK, IDOK, IDOK},             {IDOK, IDCANCEL, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},        {IDYES, IDNO, IDNO},         {IDRETRY, IDCANCEL, IDCANCEL},
  };
  if (set > 5) set = 0;
  if (index > 2) index = 0;
  return buttons[set][index];
}

int messageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxHook h;
  {
    std::lock_guard<std::mutex> lock(hookMutex());
    h = hook();
  }
  if (h) return h(MessageBoxRequest{text, caption, flags});
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return defaultButton(flags);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook h) {
  std::lock_guard<std::mutex> lock(hookMutex());
  return std::exchange(hook(), std::move(h));
}

}  // namespace plat
