#pragma once
// Small helpers shared by the kernel library's tests.
#include <string>

#include "KorvundEntry.h"
#include "platform/oleauto.h"

namespace korvund_test {

// The bytes of a BSTR (empty for null).
inline std::string text(BSTR b) { return b == nullptr ? std::string() : std::string(b, SysStringByteLen(b)); }

// Takes the error text out of the kernel; empty when there is none.
inline std::string takeError() {
  BSTR b = nullptr;
  vbGetError(&b);
  std::string out = text(b);
  SysFreeString(b);
  return out;
}

// Empties the error, warning and protocol texts and the warning count.
inline void drainTexts() {
  BSTR b = nullptr;
  vbGetError(&b);
  vbGetWarning(&b);
  vbGetProtocol(&b);
  SysFreeString(b);
  vbResetWarningCount();
}

}  // namespace korvund_test
