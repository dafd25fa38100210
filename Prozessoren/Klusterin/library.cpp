// The library frame of Klusterin: its application object and the two description exports.
#include "CProcLibApp.h"
#include "records.hpp"
#include "zkProcExports.h"

namespace {
CProcLibApp theApp;
}  // namespace

// The library record: interface level 4, "Klusterin.dll", reserved word 0, the info pairs.
ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &klusterin::kLibraryRecord; }

// The one processor record, then a null pointer; the same list on every call.
ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &klusterin::kProcessorList; }
