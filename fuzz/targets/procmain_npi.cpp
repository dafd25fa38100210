// The processor database file ProcMain.npi (binary versions 2.0 to 2.2, and the ini export,
// which the same call reads), imported into a catalogue and written again, and what was written
// read back.
#include <fstream>
#include <iterator>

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
    return 0;
  }
  // What was written reads back as the same bytes.
  const auto bytes = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string written = fuzz::scratchFolder() + "/written.npi";
  const std::string again = fuzz::scratchFolder() + "/again.npi";
  procdb::zkProcessors back;
  try {
    back.SetDataBaseFile(written);
    back.ExportToFile(again, procdb::kFileBin22);
  } catch (const plat::AutomationError& e) {
    fuzz::finding("a database its writer wrote did not read back: " + e.description());
  }
  if (bytes(written) != bytes(again)) fuzz::finding("a database written, read and written again changed");
  return 0;
}
