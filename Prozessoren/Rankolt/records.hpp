#pragma once
// Rankolt's description records: the library record and its one processor record,
// "Distanz Topologie", handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid
// while the library is loaded.
#include "zkPlugin.h"

namespace rankolt {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace rankolt
