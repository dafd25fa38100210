#pragma once
// Tarnel's description records: the library record and the five processor records in catalogue
// order ("Morphkernel", "Closing", "Dilation", "Erosion", "Opening"), handed out by
// zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while the library is loaded.
#include "zkPlugin.h"

namespace tarnel {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace tarnel
