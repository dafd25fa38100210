// The processor database file ProcMain.npi (binary versions 2.0 to 2.2, and the ini export,
// which the same call reads), imported into a catalogue and written again.
#include "fuzz_support.h"
#include "platform/automation_error.h"
#include "procdb/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::writeInput(data, size, "ProcMain.npi");
  procdb::zkProcessors catalogue;
  try {
    catalogue.AddFromFile(path);
    catalogue.ExportToFile(fuzz::scratchFolder() + "/written.npi", procdb::kFileBin22);
  } catch (const plat::AutomationError&) {
  }
  return 0;
}
