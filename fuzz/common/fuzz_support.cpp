#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "norvalis/testing/files.h"
#include "platform/messagebox.h"

namespace fuzz {

const std::string& scratchFolder() {
  static const norvalis::testing::TempDir scratch;
  return scratch.path();
}

namespace {

// The settings store and the message folder of the readers live in the scratch folder, so that
// no run touches the user's (unless the caller chose folders), and Qt needs no display.
[[maybe_unused]] const bool environment = [] {
  ::setenv("NORVALIS_CONFIG_HOME", (scratchFolder() + "/config").c_str(), 0);
  ::setenv("XDG_RUNTIME_DIR", scratchFolder().c_str(), 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

}  // namespace

std::string writeInput(const uint8_t* data, size_t size, std::string_view name) {
  const std::string path = scratchFolder() + "/" + std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) finding("the input could not be written to " + path);
  return path;
}

void silenceMessageBoxes() {
  static const bool done = [] {
    plat::setMessageBoxHook([](const plat::MessageBoxRequest& r) { return plat::defaultButton(r.flags); });
    return true;
  }();
  (void)done;
}

void finding(std::string_view what) {
  std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
