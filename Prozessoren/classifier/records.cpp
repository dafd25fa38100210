// The description records of Classifier, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace classifier {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kEuclid[] = "Klassifikatoren\\Euklidscher Abstand\\";
const char kNearest[] = "Klassifikatoren\\k-nächster-Nachbar\\";
const char kReducing[] = "Klassifikatoren\\Reduzierender-nächster-Nachbar\\";
const char kQuality[] = "Gütemaße\\";
const char kRules[] = "Klassifikatoren\\Regelbasierte Klassifikaton\\";
const char kFeatures[] = "Bildverarbeitung\\Merkmalbildung\\";
const char kPnn[] = "Klassifikatoren\\Probabilistische NN\\";
const char kEvaluation[] = "Klassifikatoren\\Auswertung\\";

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

// Pin lists shared by the trainers and recalls: features and classes in, weights out; features
// and weights in, classes out.
const PinRecord kImageClassesIn[] = {
    {"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {"Klassen", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kImageWeightsIn[] = {
    {"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {"Weights", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kFeatureClassesIn[] = {
    {"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {"Klassen", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kFeatureWeightsIn[] = {
    {"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {"Weights", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kWeightsOut[] = {{"Weights", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kClassesOut[] = {{"Klassen", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};

// The dialog and parameters of "EAK (R)", "RNN (L)" and "RNN (R)".
const DialogRef kClassifierDialog = {"L", "Classifier.dll", "DlgClassifier", " "};
const ParamRecord kClassifierParams[] = {{"Euklid", zkLONG, "1"},
                                         {"Reject", zkLONG, "1"},
                                         {"Radius", zkDOUBLE, "1"},
                                         {"Distanz", zkDOUBLE, "10000"},
                                         {"KlassIndex", zkLONG, "0"},
                                         {nullptr, 0, nullptr}};

// 1 "EAK (L)"
const ProcessorRecord kEakTrain = {
    "_EAKTrain", "EAK (L)", "1CC3F921-73E7-11d1-BAFB-ADE5176D851B", kEuclid, zkOutNone, nullptr,
    nullptr, kImageClassesIn, kWeightsOut, kInfos};

// 2 "EAK (R)"
const ProcessorRecord kEakRecall = {
    "_EAKRecall", "EAK (R)", "1CC3F922-73E7-11d1-BAFB-ADE5176D851B", kEuclid, zkOutNone,
    &kClassifierDialog, kClassifierParams, kImageWeightsIn, kClassesOut, kInfos};

// 3 "kNN (L)"
const ProcessorRecord kKnnTrain = {
    "_kNNTrain", "kNN (L)", "89E23D01-73E7-11d1-BAFB-ADE5176D851B", kNearest, zkOutNone, nullptr,
    nullptr, kImageClassesIn, kWeightsOut, kInfos};

// 4 "kNN (R)"
const DialogRef kKnnDialog = {"L", "Classifier.dll", "DlgKNN", " "};
const ParamRecord kKnnParams[] = {{"euclid", zkLONG, "1"},
                                  {"Reject", zkLONG, "1"},
                                  {"Radius", zkDOUBLE, "1"},
                                  {"distance", zkDOUBLE, "10000"},
                                  {"k", zkLONG, "1"},
                                  {nullptr, 0, nullptr}};
const ProcessorRecord kKnnRecall = {
    "_kNNRecall", "kNN (R)", "89E23D02-73E7-11d1-BAFB-ADE5176D851B", kNearest, zkOutNone,
    &kKnnDialog, kKnnParams, kImageWeightsIn, kClassesOut, kInfos};

// 5 "RNN (L)"
const ProcessorRecord kRnnTrain = {
    "_RNNTrain", "RNN (L)", "89E23D04-73E7-11d1-BAFB-ADE5176D851B", kReducing, zkOutNone,
    &kClassifierDialog, kClassifierParams, kImageClassesIn, kWeightsOut, kInfos};

// 6 "RNN (R)"
const ProcessorRecord kRnnRecall = {
    "_RNNRecall", "RNN (R)", "89E23D05-73E7-11d1-BAFB-ADE5176D851B", kReducing, zkOutNone,
    &kClassifierDialog, kClassifierParams, kImageWeightsIn, kClassesOut, kInfos};

// 7 "Ovl"
const DialogRef kOvlDialog = {"L", "Classifier.dll", "DlgOvl", " "};
const ParamRecord kOvlParams[] = {
    {"k", zkLONG, "3"}, {"qo", zkLONG, "2"}, {"OvlApriori", zkSHORT, "0"}, {nullptr, 0, nullptr}};
const PinRecord kOvlOut[] = {{"Guetewert", 0, 0x10, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kOvl = {
    "_Overlap", "Ovl", "D0DEABA0-AA04-11d1-B2D1-EE37FC11AA1A", kQuality, zkOutNone, &kOvlDialog,
    kOvlParams, kFeatureClassesIn, kOvlOut, kInfos};

// 8 "Separ": no output pin
const DialogRef kSeparDialog = {"L", "Classifier.dll", "DlgSepar", " "};
const ParamRecord kSeparParams[] = {{"qs", zkLONG, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kSepar = {
    "_SeparQs", "Separ", "9AAFB960-B43C-11d1-B2D1-F8B99FED8635", kQuality, zkOutNone, &kSeparDialog,
    kSeparParams, kFeatureClassesIn, kNoPins, kInfos};

// 9 "LVQ3 (L)"
const DialogRef kLvq3Dialog = {"L", "Classifier.dll", "DlgLVQ3Train", " "};
const ParamRecord kLvq3Params[] = {{"apha", zkDOUBLE, "0,5"}, {"epsilon", zkDOUBLE, "0,1"},
                                   {"steps", zkLONG, "150"},  {"eta", zkDOUBLE, "0,3"},
                                   {"Euklid", zkLONG, "0"},   {nullptr, 0, nullptr}};
const PinRecord kLvq3In[] = {{"Merkmale", 1, 0x15, zkDOUBLE, -1},
                             {"Klassen", 1, 0x15, zkDOUBLE, -1},
                             {"Weights", 1, 0x15, zkDOUBLE, -1},
                             {nullptr, 0, 0, 0, 0}};
const PinRecord kLvq3Out[] = {{"Weights", 1, 0x15, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kLvq3 = {
    "_LVQ3Train", "LVQ3 (L)", "37233660-BB99-11d1-B2D1-FD6AA65F3A1D", kReducing, zkOutNone,
    &kLvq3Dialog, kLvq3Params, kLvq3In, kLvq3Out, kInfos};

// 10 "Rule - Class": five rule terms of four parameters (the fifth without its link), then the
// two results
const DialogRef kRuleDialog = {"L", "Classifier.dll", "DlgRule_Class", " "};
const ParamRecord kRuleParams[] = {
    {"if11", zkDOUBLE, "0"}, {"vkfvgl1", zkLONG, "4"}, {"if12", zkDOUBLE, "0"}, {"vkflogik1", zkLONG, "0"},
    {"if21", zkDOUBLE, "0"}, {"vkfvgl2", zkLONG, "0"}, {"if22", zkDOUBLE, "0"}, {"vkflogik2", zkLONG, "0"},
    {"if31", zkDOUBLE, "0"}, {"vkfvgl3", zkLONG, "0"}, {"if32", zkDOUBLE, "0"}, {"vkflogik3", zkLONG, "0"},
    {"if41", zkDOUBLE, "0"}, {"vkfvgl4", zkLONG, "0"}, {"if42", zkDOUBLE, "0"}, {"vkflogik4", zkLONG, "0"},
    {"if51", zkDOUBLE, "0"}, {"vkfvgl5", zkLONG, "0"}, {"if52", zkDOUBLE, "0"},
    {"then", zkDOUBLE, "0"}, {"else", zkDOUBLE, "0"},
    {nullptr, 0, nullptr}};
const PinRecord kRuleIn[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kRule = {
    "_Rule_Class", "Rule - Class", "9848F2A0-28A8-11d2-B2D1-90B895327203", kRules, zkOutNone,
    &kRuleDialog, kRuleParams, kRuleIn, kClassesOut, kInfos};

// 11 "Korrelator"
const DialogRef kKorrelatorDialog = {"L", "Classifier.dll", "DlgKorrelator", " "};
const ParamRecord kKorrelatorParams[] = {{"TransRotScale", zkLONG, "0"}, {"chkLevel", zkLONG, "1"},
                                         {"Level", zkDOUBLE, "0"},       {"DesOut", zkLONG, "0"},
                                         {"ShowBoundingBox", zkLONG, "0"}, {nullptr, 0, nullptr}};
const PinRecord kKorrelatorIn[] = {{"Bilddaten", 1, 0x11, zkBYTE, -1},
                                   {"GW-Templates", 1, 0x11, zkBYTE, -1},
                                   {"Maske", 0, 0x11, zkBYTE, -1},
                                   {nullptr, 0, 0, 0, 0}};
const PinRecord kKorrelatorOut[] = {{"Fehler", 0, 0x11, zkDOUBLE, -1},
                                    // Double, not long: a new connection takes this type,
                                    // and the pin, like the correlator, serves BYTE and double
                                    // only; a long would be refused at the first run.
                                    {"Koordinaten", 0, 0x11, zkDOUBLE, -1},
                                    {"Differenzbild", 0, 0x11, zkBYTE, -1},
                                    {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kKorrelator = {
    "_Korrelator", "Korrelator", "C1875B00-3061-11d2-B2D1-DB414573911D", kFeatures, zkOutNone,
    &kKorrelatorDialog, kKorrelatorParams, kKorrelatorIn, kKorrelatorOut, kInfos};

// 12 "Post Classifier": edited by the main program's editor "PostClass"
const DialogRef kPostClassDialog = {"I", " ", "PostClass", " "};
const ParamRecord kPostClassParams[] = {{"All", zkLONG, "1"}, {"ClassA", zkLONG, "0"},
                                        {"Diff", zkLONG, "1"}, {"ClassD", zkLONG, "0"},
                                        {nullptr, 0, nullptr}};
const PinRecord kPostClassIn[] = {{"Klassen", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kPostClass = {
    "_PostClass", "Post Classifier", "EA725360-4698-11d2-B81D-0000B45DA5F2", kRules, zkOutNone,
    &kPostClassDialog, kPostClassParams, kPostClassIn, kClassesOut, kInfos};

// 13 "PNN (L)"
const ProcessorRecord kPnnTrain = {
    "_PNNTrain", "PNN (L)", "D7014140-A1B2-11d2-B81D-BFDEA415D51E", kPnn, zkOutNone, nullptr,
    nullptr, kFeatureClassesIn, kWeightsOut, kInfos};

// 14 "PNN (R)"
const DialogRef kPnnDialog = {"L", "Classifier.dll", "DlgPNN", " "};
const ParamRecord kPnnParams[] = {{"euclid", zkSHORT, "1"},     {"Reject", zkSHORT, "0"},
                                  {"Threshold", zkDOUBLE, "1"}, {"distance", zkDOUBLE, "1"},
                                  {"sigmasq", zkDOUBLE, "1"},   {"pnnoutput", zkSHORT, "1"},
                                  {"pnnapriori", zkSHORT, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kPnnRecall = {
    "_PNNRecall", "PNN (R)", "D7014141-A1B2-11d2-B81D-BFDEA415D51E", kPnn, zkOutNone, &kPnnDialog,
    kPnnParams, kFeatureWeightsIn, kClassesOut, kInfos};

// 15 "MinMax Index"
const PinRecord kMinMaxIn[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kMinMaxOut[] = {{"Minimum", 0, 0x1f, zkLONG, -1},
                                {"Maximum", 0, 0x1f, zkLONG, -1},
                                {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMinMaxIndex = {
    "_MinMaxIndex", "MinMax Index", "4A765F80-854C-11d3-91CC-20EF31000000", kEvaluation, zkOutNone,
    nullptr, nullptr, kMinMaxIn, kMinMaxOut, kInfos};

// 16 "MinError Class.": its dialog names the library by a single blank
const DialogRef kMinErrorDialog = {"L", " ", "DlgMinError", " "};
const ParamRecord kMinErrorParams[] = {{"Rejection", zkLONG, "1"},
                                       {"MinError", zkDOUBLE, "1"},
                                       {"MinDistance", zkDOUBLE, "1"},
                                       {nullptr, 0, nullptr}};
const PinRecord kMinErrorIn[] = {{"Errors", 1, 0x1d, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kMinErrorOut[] = {{"Classes", 1, 0x1d, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMinError = {
    "_MinError", "MinError Class.", "98912510-2D5F-11D4-BA24-00E07D7ADE9A", kRules, zkOutNone,
    &kMinErrorDialog, kMinErrorParams, kMinErrorIn, kMinErrorOut, kInfos};

// 17 "Lookup Table"
const PinRecord kLookupIn[] = {{"Klassen", 1, 0x1f, zkLONG, -1},
                               {"Lookuptable", 1, 0x1f, zkLONG, -1},
                               {nullptr, 0, 0, 0, 0}};
const PinRecord kLookupOut[] = {{"Klassen", 1, 0x1f, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kLookupTable = {
    "_LookupTable", "Lookup Table", "08B919B0-855F-11d3-91CC-20EF31000000", kEvaluation, zkOutNone,
    nullptr, nullptr, kLookupIn, kLookupOut, kInfos};

// 18 "Contrast"
const DialogRef kContrastDialog = {"L", "Classifier.dll", "DlgKontrast", " "};
const ParamRecord kContrastParams[] = {
    {"ClassNot", zkLONG, "0"}, {"MaxSelect", zkLONG, "0"}, {nullptr, 0, nullptr}};
const PinRecord kContrastIn[] = {{"Features", 1, 0x1f, zkDOUBLE, -1},
                                 {"Classes", 0, 0x1f, zkDOUBLE, -1},
                                 {nullptr, 0, 0, 0, 0}};
const PinRecord kContrastOut[] = {{"Projection coordinates", 0, 0x10, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kContrast = {
    "_KontrastQk", "Contrast", "9AAFB860-B53C-11d2-B2D1-F8B99FED8635", kQuality, zkOutNone,
    &kContrastDialog, kContrastParams, kContrastIn, kContrastOut, kInfos};

const ProcessorRecord* const kProcessors[] = {
    &kEakTrain, &kEakRecall, &kKnnTrain, &kKnnRecall,  &kRnnTrain, &kRnnRecall, &kOvl,
    &kSepar,    &kLvq3,      &kRule,     &kKorrelator, &kPostClass, &kPnnTrain, &kPnnRecall,
    &kMinMaxIndex, &kMinError, &kLookupTable, &kContrast, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Classifier.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace classifier
