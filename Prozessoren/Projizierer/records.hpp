#pragma once
// Projizierer's description records: the library record and the three processor records in
// catalogue order ("Bewertung", "Visor", "Sammon"), handed out by zkGetInfos_Dll and
// zkGetInfos_Procs. Constant data, valid while the library is loaded.
#include "zkPlugin.h"

namespace projizierer {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace projizierer
