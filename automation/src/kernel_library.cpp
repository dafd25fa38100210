#include "kernel_library.h"

#include "KorvundEntry.h"

namespace zentrov {

bool KernelLibrary::offersStreamDeletion() { return checkLibFn("Korvund.dll", "vbDeleteDataStream"); }

bool KernelLibrary::checkLibFn(const std::string& libraryPath, const std::string& exportName) {
  return vbCheckLibFn(libraryPath.c_str(), exportName.c_str()) != 0;
}

bool KernelLibrary::callByName(const std::string& libraryPath, const std::string& exportName) {
  return vbCallFn(libraryPath.c_str(), exportName.c_str()) != 0;
}

bool KernelLibrary::takeConsole(std::string& text) {
  BSTR b = nullptr;
  const bool got = vbGetPConsole(&b) != 0;
  if (got) text = b != nullptr ? std::string(b, SysStringByteLen(b)) : std::string();
  SysFreeString(b);
  return got;
}

int32_t KernelLibrary::getPar(ParameterArrays& params) { return vbGetPar(&params); }

void KernelLibrary::putRecord(ParameterArrays& params, SAFEARRAY* pinTable) {
  vbPutData(nullptr, &params, &pinTable);
}

bool KernelLibrary::callAddress(zkProcFn fn, const std::string& libraryPath,
                                const std::string& exportName) {
  return vbCallFnPtr(&fn, libraryPath.c_str(), exportName.c_str()) != 0;
}

}  // namespace zentrov
