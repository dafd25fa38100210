#pragma once
// Optavel's description records: the library record and the six processor records in catalogue
// order, handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while the
// library is loaded.
#include "zkPlugin.h"

namespace optavel {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace optavel
