#pragma once
// Vidrel's description records: the library record and the seven processor records in catalogue
// order, handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while the
// library is loaded.
#include "zkPlugin.h"

namespace vidrel {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace vidrel
