// Host entry points that reset the kernel state, load processor libraries and run their exports.
#include <string>

#include "KorvundEntry.h"
#include "kernel_state.h"
#include "library.h"
#include "zkString.h"

using korvund::kernel;

namespace {

constexpr char kNoLibrary[] = "Fehler: Die Prozessorbibliothek ist nicht vorhanden.";
constexpr char kNoExport[] = "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden.";

// The catch contract of a processor call. The failure texts are taken while the library is still
// loaded, since an exception may belong to it.
int32_t runProcessor(zkProcFn fn) {
  korvund::KernelState& k = kernel();
  k.lastPush = plat::timeGetTime();
  const int32_t result =
      korvund::guarded<int32_t>(0, "Unerwarteter Prozessorfehler!", [&] { return fn() != 0 ? 1 : 0; });
  k.messageProcs.clear();
  return result;
}

void destroyTexts(korvund::KernelState& k) {
  for (SAFEARRAY** text : {&k.errorText, &k.warningText, &k.protocolText, &k.consoleText, &k.appPath, &k.projectPath})
    korvund::destroyText(*text);
}

// Appends a path text, without separator.
int32_t appendPath(SAFEARRAY*& buffer, BSTR* path) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    return path != nullptr && zkString::BstrToSa(path, &buffer, 0) != 0 ? -1 : 0;
  });
}

}  // namespace

KORVUND_C int32_t vbVarNull() {
  korvund::KernelState& k = kernel();
  // The texts are destroyed rather than dropped, so that a reset without vbFree loses no memory.
  korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    destroyTexts(k);
    return 1;
  });
  k.warningCount = 0;
  k.language = 0;
  k.pinTable = nullptr;
  k.params = {};
  k.safety = 1;
  k.messageProcs.clear();
  return 1;
}

KORVUND_C int32_t vbFree() {
  korvund::KernelState& k = kernel();
  korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    destroyTexts(k);
    return 1;
  });
  k.messageProcs.clear();
  return -1;
}

KORVUND_C int32_t vbCheckLib(const char* libraryPath) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    if (korvund::LoadedLibrary(libraryPath)) return 1;
    korvund::appendError(kNoLibrary);
    return 0;
  });
}

KORVUND_C int32_t vbCheckLibFn(const char* libraryPath, const char* exportName) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    korvund::LoadedLibrary library(libraryPath);
    const char* missing = !library ? kNoLibrary : library.find<zkProcFn>(exportName) == nullptr ? kNoExport : nullptr;
    if (missing == nullptr) return 1;
    korvund::appendError(missing);
    return 0;
  });
}

KORVUND_C zkProcFn vbGetFnPtr(const char* libraryPath, const char* exportName, plat::HMODULE* module) {
  plat::HMODULE loaded = plat::LoadLibrary(libraryPath != nullptr ? libraryPath : "");
  if (loaded == nullptr) return nullptr;
  if (module != nullptr) {
    *module = loaded;
  } else {
    // Nobody could free it: keep no load that cannot be undone.
    plat::FreeLibrary(loaded);
    return nullptr;
  }
  return reinterpret_cast<zkProcFn>(plat::GetProcAddress(loaded, exportName));
}

KORVUND_C int32_t vbFreeLib(plat::HMODULE* module) {
  return module != nullptr && plat::FreeLibrary(*module) ? -1 : 0;
}

KORVUND_C int32_t vbCallFnPtr(const zkProcFn* fn, const char*, const char*) {
  if (fn == nullptr || *fn == nullptr) {
    korvund::appendError(kNoExport);
    return 0;
  }
  return runProcessor(*fn);
}

KORVUND_C int32_t vbCallFn(const char* libraryPath, const char* exportName) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    korvund::LoadedLibrary library(libraryPath);
    zkProcFn fn = library ? library.find<zkProcFn>(exportName) : nullptr;
    if (fn == nullptr) {
      korvund::appendError(library ? kNoExport : kNoLibrary);
      return 0;
    }
    return runProcessor(fn);
  });
}

KORVUND_C int32_t vbPutData(void*, const ParameterArrays* params, SAFEARRAY* const* pinTable) {
  korvund::KernelState& k = kernel();
  k.params = params != nullptr ? *params : ParameterArrays{};
  k.pinTable = pinTable != nullptr ? *pinTable : nullptr;
  return 1;
}

KORVUND_C int32_t vbSafetyOnOff(int32_t on) {
  kernel().safety = on != 0 ? 1 : 0;
  return 1;
}

KORVUND_C int32_t vbSetAppPath(BSTR* path) { return appendPath(kernel().appPath, path); }

KORVUND_C int32_t vbSetProjectPath(BSTR* path) { return appendPath(kernel().projectPath, path); }

KORVUND_C int32_t vbDeleteDataStream(const LONG* n) {
  if (n != nullptr && *n >= 0) kernel().streams.Delete(static_cast<UINT>(*n));
  return -1;
}

KORVUND_C int32_t vbEmptyDataStream(const LONG* n) {
  if (n != nullptr && *n >= 0) kernel().streams.Empty(static_cast<UINT>(*n));
  return -1;
}

KORVUND_C int32_t vbDeleteAll() {
  kernel().streams.Clear();
  return -1;
}

KORVUND_C int32_t vbTest() { return 1; }
KORVUND_C int32_t vbTest2() { return 1; }
KORVUND_C int32_t vbGetMemUsage() { return 0; }
