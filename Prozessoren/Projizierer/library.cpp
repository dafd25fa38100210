// The library frame of Projizierer: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "zkProcExports.h"

namespace {
CProcLibApp theApp;
}  // namespace

// The library record: interface level 4, "Projizierer.dll", the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &projizierer::kLibraryRecord; }

// The three processor records in catalogue order, then a null pointer; the same list on every
// call.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &projizierer::kProcessorList; }
