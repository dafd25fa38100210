#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "kernel_state.h"
#include "platform/dynlib.h"
#include "platform/messagebox.h"
#include "text_format.h"
#include "zkCheck.h"
#include "zkString.h"

using korvund::kernel;

namespace {

using korvund::kUnknownFailure;
// Appends to the error or warning text, after CR LF when it holds text.
void appendJoined(SAFEARRAY*& buffer, const std::string& text) {
  korvund::appendText(buffer, text.c_str(), buffer != nullptr);
}

// Replaces *out by an empty text; an empty text stays as it is.
void setEmpty(BSTR* out) {
  if (*out != nullptr && SysStringByteLen(*out) == 0) return;
  SysFreeString(*out);
  *out = SysAllocStringByteLen("", 0);
}

}  // namespace

// --- zkNMessages -------------------------------------------------------------------------

void zkNMessages::zkSetError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = korvund::formatBounded(format, args);
  va_end(args);
  appendJoined(kernel().errorText, text);
}

void zkNMessages::zkSetError(const char* text, zkJoin join, zkKeep keep) {
  SAFEARRAY*& buffer = kernel().errorText;
  if (keep == zkKeep::Existing && buffer != nullptr) return;
  korvund::appendText(buffer, text, join == zkJoin::CrLf);
}

void zkNMessages::zkSetWarning(const char* format, ...) {
  ++kernel().warningCount;
  va_list args;
  va_start(args, format);
  const std::string text = korvund::formatBounded(format, args);
  va_end(args);
  appendJoined(kernel().warningText, text);
}

void zkNMessages::zkSetWarning(const char* text, zkJoin join) {
  ++kernel().warningCount;
  korvund::appendText(kernel().warningText, text, join == zkJoin::CrLf);
}

void zkNMessages::zkWriteProtocol(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = korvund::formatBounded(format, args);
  va_end(args);
  korvund::appendText(kernel().protocolText, text.c_str(), false);
  zkUpdateProtocol(0);
}

int zkNMessages::zkUpdateProtocol(LONG force) {
  korvund::KernelState& k = kernel();
  if (k.clientWindow == nullptr) return 0;
  // Unsigned difference, so the throttle keeps working when the clock wraps around.
  if (force == 0 && plat::timeGetTime() - k.lastPush < k.updateInterval) return 1;
  plat::SendMessage(k.clientWindow, WM_UPDATEPROTOCOL, 0, 0);
  k.lastPush = plat::timeGetTime();
  DoEvents(plat::PM_REMOVE);
  return 1;
}

LRESULT zkNMessages::zkSendClientMsgs(UINT message, WPARAM wParam, LPARAM lParam) {
  return plat::SendMessage(kernel().clientWindow, message, wParam, lParam);
}

LRESULT zkNMessages::zkSendMainMsgs(UINT message, WPARAM wParam, LPARAM lParam) {
  return plat::SendMessage(kernel().mainWindow, message, wParam, lParam);
}

int zkNMessages::MsgBox(const char* text, UINT style, const char* caption) {
  return plat::messageBox(text != nullptr ? text : "", caption != nullptr ? caption : "", style);
}

int zkNMessages::msgbox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = korvund::formatBounded(format, args);
  va_end(args);
  return plat::messageBox(text, "Norvalis - Hinweis", plat::MB_OK);
}

char* zkNMessages::zkLoadString(UINT id, const char* library) {
  static char buffer[1024];
  const char* name = library != nullptr ? library : "";
  plat::HMODULE module = plat::LoadLibrary(name);
  if (module == nullptr) {
    // Empty, as for an unknown id: the text of an earlier call must not pass for this library's.
    buffer[0] = '\0';
    zkSetError("Fehler: Die Prozessorbibliothek \"%s\" ist nicht vorhanden.", name);
    return buffer;
  }
  auto lookup = reinterpret_cast<zkGetStringFn>(plat::GetProcAddress(module, "zkGetString"));
  const char* text = lookup != nullptr ? lookup(id) : nullptr;
  if (text != nullptr) {
    // Copied before the library goes, since the text is the library's own.
    const std::string bounded = korvund::boundedCopy(text, sizeof buffer - 1);
    std::memcpy(buffer, bounded.c_str(), bounded.size() + 1);
  } else {
    buffer[0] = '\0';
  }
  plat::FreeLibrary(module);
  if (text == nullptr)
    zkSetError("Es konnte kein korrespondierender String zum StringID \"%d\" in der Dll \"%s\" gefunden werden.",
               static_cast<int>(id), name);
  return buffer;
}

zkLanguage zkNMessages::zkGetLanguage() { return kernel().language; }

// --- zkNM --------------------------------------------------------------------------------

zkNM::zkNM() = default;
zkNM::zkNM(const zkNM&) {}
zkNM& zkNM::operator=(const zkNM&) { return *this; }
zkNM::~zkNM() = default;

void zkNM::RegisterNMessageProc(zkNMessageProc proc) {
  if (proc != nullptr) kernel().messageProcs.push_back(proc);
}

// --- Host entry points -------------------------------------------------------------------

KORVUND_C int32_t vbGetError(BSTR* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    return text != nullptr ? std::max(korvund::takeText(kernel().errorText, text), 0) : 0;
  });
}

KORVUND_C int32_t vbGetWarning(BSTR* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    return text != nullptr ? std::max(korvund::takeText(kernel().warningText, text), 0) : 0;
  });
}

KORVUND_C int32_t vbGetWarningCount() { return kernel().warningCount; }

KORVUND_C void vbResetWarningCount() { kernel().warningCount = 0; }

KORVUND_C int32_t vbSetError(BSTR* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    return text != nullptr && zkString::BstrToSa(text, &kernel().errorText, 0) != 0 ? -1 : 0;
  });
}

KORVUND_C int32_t vbSetWarning(const char* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    zkNMessages::zkSetWarning(text != nullptr ? text : "",
                              kernel().warningText != nullptr ? zkJoin::CrLf : zkJoin::Direct);
    return 1;
  });
}

KORVUND_C int32_t vbDeleteErrorTxt() {
  try {
    korvund::destroyText(kernel().errorText);
    return 1;
  } catch (zkEx* e) {
    delete e;
    return 0;
  }
}

KORVUND_C int32_t vbGetProtocol(BSTR* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    if (text == nullptr) return 0;
    if (korvund::takeText(kernel().protocolText, text) >= 0) return -1;
    setEmpty(text);
    return 0;
  });
}

KORVUND_C int32_t vbGetPConsole(BSTR* text) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    if (text == nullptr) return 0;
    if (korvund::takeText(kernel().consoleText, text) >= 0) return 1;
    setEmpty(text);
    return 0;
  });
}

KORVUND_C BSTR vbLoadString(UINT id, const char* libraryPath) {
  return SysAllocString(zkNMessages::zkLoadString(id, libraryPath));
}

KORVUND_C int32_t vbSendMessage(LONG message, LONG wParam, LONG lParam) {
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    std::vector<zkNMessageProc>& procs = kernel().messageProcs;
    // By index: a procedure may register another one while the list is walked.
    for (size_t i = 0; i < procs.size(); ++i)
      procs[i](message, reinterpret_cast<void*>(static_cast<intptr_t>(wParam)),
               reinterpret_cast<void*>(static_cast<intptr_t>(lParam)));
    return -1;
  });
}

KORVUND_C int32_t vbAddClientHWND(HWND window) {
  kernel().clientWindow = window;
  return -1;
}

KORVUND_C int32_t vbRemoveClientHWND(HWND) {
  kernel().clientWindow = nullptr;
  return -1;
}

KORVUND_C int32_t vbSetMainHWND(HWND window) {
  kernel().mainWindow = window;
  return -1;
}

KORVUND_C int32_t vbSetUpdateInterval(UINT milliseconds) {
  kernel().updateInterval = milliseconds;
  return -1;
}

KORVUND_C UINT vbGetUpdateInterval() { return kernel().updateInterval; }

KORVUND_C int32_t vbSetLanguage(const zkLanguage* language) {
  if (language == nullptr) return 0;
  kernel().language = *language;
  return 1;
}
