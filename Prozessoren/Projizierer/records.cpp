// The description records of Projizierer, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace projizierer {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kProjections[] = "Tessmir\\Projizierer\\";

// 0 "Bewertung"
const DialogRef kEvaluationDialog = {"L", "Projizierer.dll", "DlgBewertung", " "};
const ParamRecord kEvaluationParams[] = {
    {"Gütemaß", zkLONG, "0"}, {"NachbarnX", zkLONG, "1"}, {"NachbarnY", zkLONG, "1"}, {nullptr, 0, nullptr}};
const PinRecord kEvaluationIn[] = {{"Eingangsvektoren x", 1, 0x1d, zkDOUBLE, -1},
                                   {"Eingangsvektoren y", 1, 0x1d, zkDOUBLE, -1},
                                   {nullptr, 0, 0, 0, 0}};
const PinRecord kEvaluationOut[] = {{"Ausgangsvektoren", 0, 0x1d, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kEvaluation = {
    "_BewertungsFkt", "Bewertung", "E3E53514-98EB-11D3-A70E-00104B50ABF5", "Tessmir\\Projizierer\\Bewertung\\",
    zkOutNone, &kEvaluationDialog, kEvaluationParams, kEvaluationIn, kEvaluationOut, kInfos};

// 1 "Visor"
const PinRecord kFeaturesIn[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kPointsOut[] = {{"Projektionspunkte", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kVisor = {
    "_VISORMap", "Visor", "BCCCCD26-75F9-11d1-BAFB-F7BB833E9276", kProjections, zkOutNone, nullptr, nullptr,
    kFeaturesIn, kPointsOut, kInfos};

// 2 "Sammon"
const DialogRef kSammonDialog = {"L", "Projizierer.dll", "DlgSammonMap", " "};
const ParamRecord kSammonParams[] = {{"minerr", zkDOUBLE, "0,01"},
                                     {"maxsteps", zkLONG, "100"},
                                     {"ziel_dim", zkLONG, "2"},
                                     {"MAGIC", zkDOUBLE, "0,2"},
                                     {"coniter", zkLONG, "70"},
                                     {"maxwidth", zkDOUBLE, "5"},
                                     {"minlearnrate", zkDOUBLE, "0,01"},
                                     {"minwidth", zkDOUBLE, "1"},
                                     {"nfgaussian", zkLONG, "0"},
                                     {"ldexp", zkLONG, "0"},
                                     {"ENLM", zkLONG, "0"},
                                     {"RefPoint", zkLONG, "0"},
                                     {"RefpointNumber", zkLONG, "0"},
                                     {nullptr, 0, nullptr}};
const ProcessorRecord kSammon = {
    "_SammonMap", "Sammon", "BCCCCD27-75F9-11d1-BAFB-F7BB833E9276", kProjections, zkOutNone, &kSammonDialog,
    kSammonParams, kFeaturesIn, kPointsOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kEvaluation, &kVisor, &kSammon, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Projizierer.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace projizierer
