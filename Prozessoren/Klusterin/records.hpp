#pragma once
// Klusterin's description records: the library record and its one processor record,
// "LBG-Clustering", handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while
// the library is loaded.
#include "zkPlugin.h"

namespace klusterin {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace klusterin
