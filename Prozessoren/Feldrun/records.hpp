#pragma once
// Feldrun's description records: the library record and the ten processor records in catalogue
// order. Constant data, valid while the library is loaded; zkGetInfos_Procs (library.cpp) lists
// the processor records.
#include <array>

#include "zkPlugin.h"

namespace feldrun {

extern const LibraryRecord kLibraryRecord;

// "Extrakt", "Select Feature", "Normalisierer (T)", "Normalisierer (R)", "Extrakt Feat",
// "Concat Feat", "Concat Obj", "Concat ExtrMult", "Extrakt Mult", "Extrakt Obj".
extern const std::array<const ProcessorRecord*, 10> kProcessorRecords;

}  // namespace feldrun
