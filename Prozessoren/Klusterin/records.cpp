// The description records of Klusterin.
#include "records.hpp"

#include "zkProcExports.h"

namespace klusterin {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

// "LBG-Clustering": "UnUsed" belongs to a hidden dialog control, "LimitCostFkt" only reaches the
// protocol.
const DialogRef kDialog = {"L", "Klusterin.dll", "DlgKlusterinsrcFkt", " "};
const ParamRecord kParams[] = {{"CodeBookType", zkLONG, "0"}, {"CB_Vektor_Count", zkLONG, "1"},
                               {"UnUsed", zkLONG, "0"},       {"LimitCostFkt", zkDOUBLE, "1"},
                               {"Iterations", zkLONG, "1"},   {"DistanceType", zkLONG, "0"},
                               {nullptr, 0, nullptr}};
const PinRecord kIn[] = {{"Eingangsvektoren", 1, 0x1d, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kOut[] = {{"Ausgangsvektoren", 1, 0x1d, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kLbgClustering = {"_KlusterinsrcFkt",
                                        "LBG-Clustering",
                                        "7D665BC4-9755-11D3-A70C-00104B50ABF5",
                                        "Tessmir\\Clustering\\",
                                        zkOutNone,
                                        &kDialog,
                                        kParams,
                                        kIn,
                                        kOut,
                                        kInfos};

const ProcessorRecord* const kProcessors[] = {&kLbgClustering, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Klusterin.dll", 0, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace klusterin
