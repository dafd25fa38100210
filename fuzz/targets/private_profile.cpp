// The private-profile functions of the platform layer: every section and key of the input read
// back through the lists, buffers cut short, and one key written.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/profile.h"

namespace {

// The NUL-separated names of a list result.
std::vector<std::string> names(const char* buf) {
  std::vector<std::string> out;
  for (const char* p = buf; *p != 0; p += out.back().size() + 1) out.emplace_back(p);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz::writeInput(data, size, "input.ini");
  static char buf[4096];
  static char small[7];
  plat::GetPrivateProfileSectionNames(buf, sizeof buf, file.c_str());
  plat::GetPrivateProfileSectionNames(small, sizeof small, file.c_str());
  int sections = 0;
  for (const std::string& section : names(buf)) {
    if (++sections > 8) break;
    static char keys[4096];
    plat::GetPrivateProfileString(section.c_str(), nullptr, "", keys, sizeof keys, file.c_str());
    plat::GetPrivateProfileSection(section.c_str(), small, sizeof small, file.c_str());
    int read = 0;
    for (const std::string& key : names(keys)) {
      if (++read > 8) break;
      plat::GetPrivateProfileString(section.c_str(), key.c_str(), "x", small, sizeof small, file.c_str());
      plat::GetPrivateProfileInt(section.c_str(), key.c_str(), -1, file.c_str());
    }
  }
  plat::WritePrivateProfileString("Fuzz", "Key", "Wert", file.c_str());
  return 0;
}
