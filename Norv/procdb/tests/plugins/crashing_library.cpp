// A processor library made for the database's tests that ends the process which asks it for its
// processor records, as a library with a fault of its own may: its library record is there, the
// records' export crashes.
#include <csignal>

#include "zkPlugin.h"

namespace {

const LibraryRecord kLibrary = {4, "", 1, nullptr};

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() {
  std::raise(SIGSEGV);
  return nullptr;
}
