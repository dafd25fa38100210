#pragma once
// Kantrel's description records: the library record and its seven processor records ("Sobel",
// "Laplace", "Roberts", "Median", "Minimum", "Maximum", "Histo Equ"), handed out by
// zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid while the library is loaded.
#include "zkPlugin.h"

namespace kantrel {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace kantrel
