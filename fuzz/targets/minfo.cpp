// The kernel's matrix information record in its binary form (zkMInfo::Load), as data files hold
// it; a record read whole must write and read back to the same bytes.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "zkEx.h"
#include "zkMInfo.h"

namespace {

// Loads the record; false after the reader's refusal (a zkEx) or a stream that ended early.
bool load(const std::string& bytes, zkMInfo& info) {
  std::istringstream in(bytes);
  try {
    info.Load(in);
  } catch (zkEx* e) {
    delete e;
    return false;
  }
  return static_cast<bool>(in);
}

std::string save(const zkMInfo& info) {
  std::ostringstream out;
  info.Save(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkMInfo info;
  if (!load(std::string(reinterpret_cast<const char*>(data), size), info)) return 0;
  const std::string written = save(info);
  zkMInfo again;
  if (!load(written, again) || save(again) != written)
    fuzz::finding("a record read whole does not read back as it was written");
  return 0;
}
