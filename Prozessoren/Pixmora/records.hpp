#pragma once
// Pixmora's description records: the library record and the 26 processor records in catalogue
// order, handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while the
// library is loaded.
#include "zkPlugin.h"

namespace pixmora {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace pixmora
