#include "kernel_client/korvund_port.h"

#include "KorvundEntry.h"

namespace engine {

namespace {

// A BSTR that frees itself.
class OwnedBstr {
 public:
  OwnedBstr() = default;
  explicit OwnedBstr(const std::string& text)
      : b_(SysAllocStringByteLen(text.data(), static_cast<uint32_t>(text.size()))) {}
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  ~OwnedBstr() { SysFreeString(b_); }
  BSTR* out() { return &b_; }
  std::string text() const { return b_ != nullptr ? std::string(b_, SysStringByteLen(b_)) : std::string(); }

 private:
  BSTR b_ = nullptr;
};

// Takes a text out of one of the vbGet entries; their results differ (a length, or -1), but 0
// always means that there was none.
bool take(int32_t (*entry)(BSTR*), std::string& text) {
  OwnedBstr b;
  if (entry(b.out()) == 0) return false;
  text = b.text();
  return true;
}

ParameterArrays toKernel(const CallParameters& p) { return ParameterArrays{p.Types, p.Values, p.Texts}; }

}  // namespace

int32_t KorvundPort::addClientWindow(HWND window) { return vbAddClientHWND(window); }
int32_t KorvundPort::removeClientWindow(HWND window) { return vbRemoveClientHWND(window); }
void KorvundPort::setMainWindow(HWND window) { vbSetMainHWND(window); }
void KorvundPort::resetState() { vbVarNull(); }
void KorvundPort::freeState() { vbFree(); }
void KorvundPort::setSafety(bool on) { vbSafetyOnOff(on ? 1 : 0); }

void KorvundPort::setAppPath(const std::string& path) {
  OwnedBstr b(path);
  vbSetAppPath(b.out());
}

void KorvundPort::setProjectPath(const std::string& path) {
  OwnedBstr b(path);
  vbSetProjectPath(b.out());
}

void KorvundPort::setLanguage(int32_t language) {
  const zkLanguage l = language;
  vbSetLanguage(&l);
}

void* KorvundPort::loadFunction(const std::string& libraryPath, const std::string& exportName,
                                void*& module) {
  plat::HMODULE handle = module;
  const zkProcFn fn = vbGetFnPtr(libraryPath.c_str(), exportName.c_str(), &handle);
  module = handle;
  return reinterpret_cast<void*>(fn);
}

void KorvundPort::freeLibrary(void* module) {
  plat::HMODULE handle = module;
  vbFreeLib(&handle);
}

void KorvundPort::deleteAll() { vbDeleteAll(); }

void KorvundPort::deleteStream(int32_t n) {
  const LONG number = n;
  vbDeleteDataStream(&number);
}

void KorvundPort::emptyStream(int32_t n) {
  const LONG number = n;
  vbEmptyDataStream(&number);
}

void KorvundPort::resetWarningCount() { vbResetWarningCount(); }
int32_t KorvundPort::warningCount() { return vbGetWarningCount(); }

void KorvundPort::selectFirstPin() {
  vbSetPin(0);
  vbSetMatrix(0);
}

void KorvundPort::putData(const CallParameters& params, SAFEARRAY* pinTable) {
  const ParameterArrays arrays = toKernel(params);
  vbPutData(nullptr, &arrays, &pinTable);
}

bool KorvundPort::callFunction(void* function, const std::string& libraryPath,
                               const std::string& exportName) {
  const auto fn = reinterpret_cast<zkProcFn>(function);
  return vbCallFnPtr(&fn, libraryPath.c_str(), exportName.c_str()) != 0;
}

bool KorvundPort::getParameters(CallParameters& params) {
  ParameterArrays arrays = toKernel(params);
  if (vbGetPar(&arrays) == 0) return false;
  params = CallParameters{arrays.Types, arrays.Values, arrays.Texts};
  return true;
}

bool KorvundPort::takeError(std::string& text) { return take(vbGetError, text); }
bool KorvundPort::takeWarning(std::string& text) { return take(vbGetWarning, text); }
bool KorvundPort::takeProtocol(std::string& text) {
  // The kernel answers "none" with an empty text, which is kept for the next question: asked
  // after every processor call, it then allocates nothing. The engine asks on one thread.
  static OwnedBstr kept;
  if (vbGetProtocol(kept.out()) == 0) return false;
  text = kept.text();
  return true;
}

void KorvundPort::setError(const std::string& text) {
  OwnedBstr b(text);
  vbSetError(b.out());
}

void KorvundPort::addWarning(const std::string& text) { vbSetWarning(text.c_str()); }

void KorvundPort::sendMessage(int32_t message, int32_t wParam, int32_t lParam) {
  vbSendMessage(message, wParam, lParam);
}

}  // namespace engine
