// The library frame of adaption: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "zkProcExports.h"

namespace {
CProcLibApp theApp;
}  // namespace

// The library record: interface level 4, "adaption.dll", reserved word 1, the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &adaption::kLibraryRecord; }

// "Lokale Adaption", "Fovea", then a null pointer; the same list on every call.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &adaption::kProcessorList; }
