// The processor library list ProcMain.npd, read and written again.
#include "fuzz_support.h"
#include "platform/automation_error.h"
#include "procdb/proc_dlls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  procdb::zkProcDLLs list;
  list.SetUpdateFie(fuzz::writeInput(data, size, "ProcMain.npd"));
  try {
    list.LoadFile();
    for (const auto& e : list) e->Removed = false;
    list.SetUpdateFie(fuzz::scratchFolder() + "/written.npd");
    list.WriteFile();
  } catch (const plat::AutomationError&) {
  }
  return 0;
}
