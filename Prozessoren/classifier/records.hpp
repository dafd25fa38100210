#pragma once
// The description records of Classifier: the library record and the eighteen processor records
// in catalogue order, handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid
// while the library is loaded.
#include "zkPlugin.h"

namespace classifier {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace classifier
