#pragma once
// Kerbel's description records: the library record and the processor records of "Filter" and
// "Filterkernel", in that order, handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant
// data, valid while the library is loaded.
#include "zkPlugin.h"

namespace kerbel {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace kerbel
