// A processor library made for the kernel's tests: the "Binarisation" record with its dialog,
// parameters and pins, a second processor with unusual lists, and the numbered texts.
#include "zkPlugin.h"

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis"}, {"Compiled", "16.12.2024 12:00"}, {nullptr, nullptr}};

const DialogRef kBinDialog = {"L", "", "DlgBin", " "};

const ParamRecord kBinParams[] = {
    {"above", zkDOUBLE, "255"}, {"below", zkDOUBLE, "0"}, {"threshold", zkDOUBLE, "128"}, {nullptr, 0, nullptr}};

const PinRecord kImagePin[] = {{"Bilddaten", 1, 0x1d, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};

const ProcessorRecord kBinarisation = {
    "_BinImage", "Binarisation", "6F1C2A30-8E4B-4D7A-9C21-3B5E7F901A42",
    "Bildverarbeitung\\Segmentierung\\", zkOutNone, &kBinDialog, kBinParams, kImagePin, kImagePin,
    kInfos};

// No dialog, no parameters, a pin whose Required word is neither 0 nor 1, no output pins.
const PinRecord kOddPin[] = {{"Daten", 2, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

const ProcessorRecord kIdle = {
    "_Idle", "Leerlauf", "0B7D44E2-51C9-4F3E-A8B6-2D90C4E1F357", "Test\\", zkOutText, nullptr,
    nullptr, kOddPin, kNoPins, nullptr};

const ProcessorRecord* const kProcessors[] = {&kBinarisation, &kIdle, nullptr};
const ProcessorList kList = {kProcessors, 0};
const LibraryRecord kLibrary = {4, "zkTestBinLib.so", 1, kInfos};

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }

ZK_PLUGIN_EXPORT const char* zkGetString(UINT id) {
  switch (id) {
    case 1: return "Binarisierung";
    case 2: return "Schwellwert für Grauwerte";
    default: return nullptr;
  }
}
