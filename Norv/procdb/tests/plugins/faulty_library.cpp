// A processor library made for the database's tests whose records cannot be described whole: a
// first processor as any library has it, then one whose parameter default does not fit its type,
// a long given as text (ZK_FAULTY_TEXT_DEFAULT) or a byte of 300 (otherwise). Its compute export
// is there, so only the description fails.
#include "zkPlugin.h"

namespace {

const PinRecord kImagePin[] = {{"Bilddaten", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};

const ParamRecord kGoodParams[] = {{"Faktor", zkDOUBLE, "1,5"}, {nullptr, 0, nullptr}};
const ProcessorRecord kGood = {
    "_Scale", "Skalierung", "5A0C1E77-2B3D-4E5F-8091-A2B3C4D5E6F7", "Test\\Fehlerhaft\\", zkOutNone,
    nullptr, kGoodParams, kImagePin, kImagePin, nullptr};

#ifdef ZK_FAULTY_TEXT_DEFAULT
const ParamRecord kFaultyParams[] = {{"Anzahl", zkLONG, "zwei"}, {nullptr, 0, nullptr}};
#else
const ParamRecord kFaultyParams[] = {{"Grauwert", zkBYTE, "300"}, {nullptr, 0, nullptr}};
#endif
const ProcessorRecord kFaulty = {
    "_Scale", "Fehlerhaft", "5A0C1E77-2B3D-4E5F-8091-A2B3C4D5E6F8", "Test\\Fehlerhaft\\", zkOutNone,
    nullptr, kFaultyParams, kImagePin, kImagePin, nullptr};

const ProcessorRecord* const kProcessors[] = {&kGood, &kFaulty, nullptr};
const ProcessorList kList = {kProcessors, 0};
const LibraryRecord kLibrary = {4, "", 1, nullptr};

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }

ZK_PLUGIN_EXPORT int _Scale() { return 1; }
