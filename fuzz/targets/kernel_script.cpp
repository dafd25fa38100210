// The old-format kernel script (.zkr), loaded by the automation kernel as the sample-set editor
// loads it (the script reader and the processors' libraries, from the program folder), without
// running it. A bad script is reported through the event Initialized, never raised.
#include <QApplication>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "Zentrov/Kernel.h"
#include "fuzz_support.h"
#include "platform/dynlib.h"

namespace {

// The kernel's window needs an application object; made once, kept to the end.
void application() {
  static int argc = 1;
  static char name[] = "fuzz_kernel_script";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() == nullptr ? new QApplication(argc, argv) : nullptr;
  (void)app;
}

// The kernel loads the libraries a script names and frees them again. The fuzzer keeps counting
// in the code of every library it saw loaded, so each library of the program folder is loaded
// once here and kept to the end of the process: the kernel's free then leaves it in place.
void keepProgramFolderLibraries() {
  static const bool kept = [] {
    for (const auto& entry : std::filesystem::directory_iterator(NORVALIS_BIN_DIR))
      if (entry.path().extension() == ".so") (void)plat::LoadLibrary(entry.path().string());
    return true;
  }();
  (void)kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  application();
  keepProgramFolderLibraries();
  const std::string path = fuzz::writeInput(data, size, "input.zkr");
  zentrov::Kernel::g_sDir() = fuzz::scratchFolder();
  int initialized = 0;
  {
    zentrov::Kernel kernel;
    kernel.AppPath(NORVALIS_BIN_DIR);
    zentrov::KernelEvents events;
    events.Initialized = [&](int32_t&, std::string&) { ++initialized; };
    kernel.SetEvents(std::move(events));
    kernel.Script(path);
  }
  zentrov::Kernel::g_sDir().clear();
  if (initialized != 1) fuzz::finding("a load did not report its outcome once");
  return 0;
}
