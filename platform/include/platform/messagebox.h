#pragma once
// Message boxes raised by library code. The Qt programs install a hook that shows real boxes;
// without a hook the text goes to standard error and the default button is the answer; tests
// install a recorder (platform/testing/messagebox_recorder.h).
#include <functional>
#include <string>

#include "platform/api.h"

namespace plat {

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  unsigned flags = MB_OK;
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Shows the box through the installed hook and returns the button pressed (IDOK ...).
PLATFORM_API int messageBox(const std::string& text, const std::string& caption = "Norvalis",
                            unsigned flags = MB_OK);
// Installs a hook (an empty one restores the headless default) and returns the previous hook.
PLATFORM_API MessageBoxHook setMessageBoxHook(MessageBoxHook hook);
// The answer of the headless default: the default button of the flags' button set.
PLATFORM_API int defaultButton(unsigned flags);

}  // namespace plat
