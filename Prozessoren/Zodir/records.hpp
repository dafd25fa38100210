#pragma once
// Zodir's description records: the library record and the five processor records in catalogue
// order ("Zodir Geraden", "Strecken Detektion", "Kontur Erkennung", "Multi Level Segmentation",
// "Histo Segmentation"), handed out by zkGetInfos_Dll and zkGetInfos_Procs. Constant data, valid
// while the library is loaded.
//
// The records name "zodir.dll" as the library of their dialogs; the kernel's loader finds
// Zodir.so for it. Every pin's TypeMask is 0x1f although the processors refuse short data (the
// record-mask test lists that as deliberate).
#include "zkPlugin.h"

namespace zodir {

extern const LibraryRecord kLibraryRecord;
extern const ProcessorList kProcessorList;

}  // namespace zodir
