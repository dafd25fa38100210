// A processor library made for the kernel's tests: no library record export and a processor
// list without processors.
#include "zkPlugin.h"

namespace {
const ProcessorRecord* const kNone[] = {nullptr};
const ProcessorList kList = {kNone, 0};
}  // namespace

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }
