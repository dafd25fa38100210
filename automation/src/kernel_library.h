#pragma once
// The automation kernel's seam to the kernel library: the run engine's kernel port (one method
// per host entry point) and the few entry points the engine does not call. Kernel talks to the
// kernel library only through this class; tests derive from it to replace single entry points.
#include <cstdint>
#include <string>

#include "Zentrov/Zentrov.h"
#include "kernel_client/korvund_port.h"
#include "zkParameter.h"
#include "zkPlugin.h"

namespace zentrov {

class ZENTROV_API KernelLibrary : public engine::KorvundPort {
 public:
  // vbCheckLibFn("Korvund.dll", "vbDeleteDataStream"): whether the kernel library found by name
  // offers stream deletion (then processors are resolved at load and called by address).
  bool offersStreamDeletion() override;
  // vbCheckLibFn: the library loads and has the export (it is freed again); else false with the
  // reason in the error text.
  virtual bool checkLibFn(const std::string& libraryPath, const std::string& exportName);
  // vbCallFn: loads the library, calls the export under the catch contract, frees the library.
  virtual bool callByName(const std::string& libraryPath, const std::string& exportName);
  // vbGetPConsole: true and the console text when there was one.
  virtual bool takeConsole(std::string& text);
  // vbGetPar into a raw record, the result of the entry point.
  virtual int32_t getPar(ParameterArrays& params);
  // vbPutData with a raw record and pin table.
  virtual void putRecord(ParameterArrays& params, SAFEARRAY* pinTable);
  // vbCallFnPtr on a resolved address.
  virtual bool callAddress(zkProcFn fn, const std::string& libraryPath, const std::string& exportName);
};

}  // namespace zentrov
