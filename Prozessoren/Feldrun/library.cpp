// The library frame of Feldrun: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "strings.hpp"
#include "zkProcExports.h"

namespace {

CProcLibApp theApp;

// The processor list and its array, filled by the first zkGetInfos_Procs of a load.
bool listFilled = false;
const ProcessorRecord* listed[feldrun::kProcessorRecords.size() + 1] = {};
const ProcessorList kList = {listed, 0};

}  // namespace

// The library record: interface level 4, the library's own file (empty name), the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &feldrun::kLibraryRecord; }

// The ten processor records in catalogue order, then a null pointer. The first call of a load
// fills the list; every call returns the same list.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() {
  if (!listFilled) {
    listFilled = true;
    for (size_t i = 0; i < feldrun::kProcessorRecords.size(); ++i) listed[i] = feldrun::kProcessorRecords[i];
    listed[feldrun::kProcessorRecords.size()] = nullptr;
  }
  return &kList;
}

// The library's numbered texts (strings.hpp), for the kernel's text loader; null for a number the
// table does not hold.
ZK_PLUGIN_EXPORT const char* zkGetString(UINT id) {
  const char* t = feldrun::text(id);
  return *t != '\0' ? t : nullptr;
}
