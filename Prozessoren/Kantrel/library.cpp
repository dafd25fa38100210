// The library frame of Kantrel: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "zkProcExports.h"

namespace {
CProcLibApp theApp;
}  // namespace

// The library record: interface level 4, "Kantrel.dll", reserved word 1, the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kantrel::kLibraryRecord; }

// The seven processor records in catalogue order, then a null pointer; the same list on every call.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kantrel::kProcessorList; }
