// The description records of Rankolt.
#include "records.hpp"

#include "zkProcExports.h"

namespace rankolt {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

// 0 "Distanz Topologie": the same function id as Projizierer's "Bewertung". Its parameters have
// blank names; the evaluation reads 0, 1 and 4, and 2 and 3 belong to hidden dialog controls.
const DialogRef kDialog = {"L", "Rankolt.dll", "DlgRankoltsrcFkt", " "};
const ParamRecord kParams[] = {{" ", zkLONG, "0"},   {" ", zkLONG, "1"}, {" ", zkLONG, "0"},
                               {" ", zkDOUBLE, "1"}, {" ", zkLONG, "1"}, {nullptr, 0, nullptr}};
const PinRecord kIn[] = {{"Eingangsvektoren x", 1, 0x1d, zkDOUBLE, -1},
                         {"Eingangsvektoren y", 1, 0x1d, zkDOUBLE, -1},
                         {nullptr, 0, 0, 0, 0}};
const PinRecord kOut[] = {{"Ausgangsvektoren", 0, 0x1d, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kDistanceTopology = {
    "_RankoltsrcFkt", "Distanz Topologie", "E3E53514-98EB-11D3-A70E-00104B50ABF5", "Gütemaße\\", zkOutNone, &kDialog,
    kParams, kIn, kOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kDistanceTopology, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Rankolt.dll", 0, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace rankolt
