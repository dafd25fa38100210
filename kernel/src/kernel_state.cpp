#include "kernel_state.h"

#include <string>

#include "SafeArray.h"
#include "zkString.h"

namespace korvund {
namespace {

// Destroys the text arrays when the library is unloaded; the streams go with the table.
struct OwnedState : KernelState {
  OwnedState() = default;
  OwnedState(const OwnedState&) = delete;
  OwnedState& operator=(const OwnedState&) = delete;
  ~OwnedState() {
    for (SAFEARRAY** text : {&errorText, &warningText, &protocolText, &consoleText, &appPath, &projectPath})
      if (*text != nullptr) SafeArrayDestroy(*text);
  }
};

OwnedState state;

}  // namespace

KernelState& kernel() { return state; }

void appendText(SAFEARRAY*& buffer, const char* text, bool joinWithCrLf) {
  if (zkString::CharToSa(text != nullptr ? text : "", &buffer, joinWithCrLf ? 1 : 0) == 0)
    throw new zkKnlEx("Allokation fehlgeschlagen!");
}

int32_t takeText(SAFEARRAY*& buffer, BSTR* out) {
  if (buffer == nullptr) return -1;
  zkString::SaToBstr(out, &buffer);
  destroyText(buffer);
  return static_cast<int32_t>(SysStringByteLen(*out));
}

void destroyText(SAFEARRAY*& buffer) {
  SafeArray::Destroy(buffer);
  buffer = nullptr;
}

void appendError(std::string_view text) {
  SAFEARRAY*& buffer = kernel().errorText;
  const std::string copy(text);
  // When the error text itself cannot grow there is nowhere left to report to.
  (void)zkString::CharToSa(copy.c_str(), &buffer, buffer != nullptr ? 1 : 0);
}

}  // namespace korvund
