#pragma once
// adaption's description records: the library record and its two processor records, "Lokale
// Adaption" and "Fovea", handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid
// while the library is loaded.
#include "zkPlugin.h"

namespace adaption {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace adaption
