// The library frame of Optavel: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "zkProcExports.h"

namespace {
CProcLibApp theApp;
}  // namespace

// The library record: interface level 4, "Optavel.dll", the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &optavel::kLibraryRecord; }

// The six processor records in catalogue order, then a null pointer; the same list on every call.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &optavel::kProcessorList; }
