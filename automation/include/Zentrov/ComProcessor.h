#pragma once
// The contract of an "ActiveX" processor: a class that a script names by ProgID in place of a
// compute function in a processor library. The processor's library registers the class under
// that ProgID (plat::ProgIdRegistrar, platform/progid.h); Kernel creates one instance per
// processor section at load (Kernel::CheckComDll) and, for every work item of that processor,
// calls SetDir with the working folder and then zkDllEntry with the function name
// (Kernel::CallComFkt). An exception from either call means the call failed; return values are
// not used. An object made by the ProgID that is no ComProcessor fails every call.
#include <string>

#include "Zentrov/Zentrov.h"
#include "platform/progid.h"

namespace zentrov {

class ZENTROV_API ComProcessor : public plat::CreatableObject {
 public:
  ~ComProcessor() override;
  // The folder in which the processor works (the kernel's working folder).
  virtual void SetDir(std::string& sDir) = 0;
  // Runs the named function.
  virtual void zkDllEntry(std::string& sFkt) = 0;
};

}  // namespace zentrov
