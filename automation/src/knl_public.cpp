#include "Zentrov/Kernel.h"

namespace zentrov {

// The working folder and the Debug setting belong to the thread, shared by its Kernels.
std::string& Kernel::g_sDir() {
  thread_local std::string dir;
  return dir;
}

bool& Kernel::g_fDebug() {
  thread_local bool debug = false;
  return debug;
}

}  // namespace zentrov
