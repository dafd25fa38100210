// The description records of adaption, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace adaption {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

// Both processors: one image in, one out, BYTE by default.
const PinRecord kImage[] = {{"Bilddaten", 1, 0x1d, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};

// 1 "Lokale Adaption"
const DialogRef kAdaptionDialog = {"L", "adaption.dll", "DlgadaptionsrcFkt", " "};
const ParamRecord kAdaptionParams[] = {{"Method", zkLONG, "0"},          {"BoxSize", zkLONG, "5"},
                                       {"AverageType", zkLONG, "0"},     {"Sigma", zkFLOAT, "0.1"},
                                       {"ShowAverage", zkLONG, "0"},     {"Anisotropic", zkLONG, "0"},
                                       {"AiThreshold", zkDOUBLE, "128"}, {nullptr, 0, nullptr}};
const ProcessorRecord kLocalAdaption = {"_adaptionsrcFkt",
                                        "Lokale Adaption",
                                        "59890FF0-86FB-11d3-91D2-FA5012000000",
                                        "Bildverarbeitung\\Filter\\",
                                        zkOutNone,
                                        &kAdaptionDialog,
                                        kAdaptionParams,
                                        kImage,
                                        kImage,
                                        kInfos};

// 2 "Fovea": no dialog (an empty reference) and an empty parameter list.
const DialogRef kNoDialog = {"", "", "", " "};
const ParamRecord kNoParams[] = {{nullptr, 0, nullptr}};
const ProcessorRecord kFovea = {
    "_Fowea", "Fovea", "14CA3CE0-5663-11D4-BA8E-00E07D7ADE9A", "Tamsel\\", zkOutNone, &kNoDialog, kNoParams, kImage,
    kImage,   kInfos};

const ProcessorRecord* const kProcessors[] = {&kLocalAdaption, &kFovea, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "adaption.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace adaption
