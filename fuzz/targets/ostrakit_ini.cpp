// The object library's ini readers: the hierarchical ini file (zkIniFile, with and without
// comments) written back and read again, and the one-pass profile reader (zkPPs2File).
#include "Ostrakit/zkIniFile.h"
#include "Ostrakit/zkPPs2File.h"
#include "fuzz_support.h"
#include "platform/automation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::writeInput(data, size, "input.ini");
  try {
    zkIniFile ini;
    ini.Load2(path, size % 2 == 0);
    ini.Save(fuzz::scratchFolder() + "/written.ini");
    zkIniFile again;
    again.Load(fuzz::scratchFolder() + "/written.ini");

    const zkPPs2File profile(path);
    profile.Value("Common", "Items", "0");
  } catch (const plat::AutomationError&) {
  }
  return 0;
}
