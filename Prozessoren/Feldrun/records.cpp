// The description records of Feldrun, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace feldrun {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kManipulation[] = "Datenmanipulation\\";
const char kSelection[] = "Merkmalselektion\\";

constexpr PinRecord kPinEnd = {nullptr, 0, 0, 0, 0};
constexpr ParamRecord kParamEnd = {nullptr, 0, nullptr};

// An optional or required pin of any numeric type, double by default.
constexpr PinRecord anyPin(const char* name, intptr_t required = 1) { return {name, required, 0x1f, zkDOUBLE, -1}; }

// 1 "Extrakt"
const DialogRef kExtractDialog = {"L", "", "DlgExtractAllg", " "};
const ParamRecord kExtractParams[] = {
    {"x", zkLONG, "0"},      {"y", zkLONG, "0"},         {"startObj", zkLONG, "0"}, {"StartPlane", zkLONG, "0"},
    {"dx", zkLONG, "0"},     {"dy", zkLONG, "0"},        {"endObj", zkLONG, "0"},   {"EndPlane", zkLONG, "0"},
    {"selx", zkLONG, "0"},   {"sely", zkLONG, "0"},      {"selObj", zkLONG, "0"},   {"SelPlanes", zkLONG, "0"},
    {"manual", zkLONG, "0"}, kParamEnd};
const PinRecord kExtractIn[] = {anyPin("Bilddaten"), anyPin("ROI - Koordinaten", 0), kPinEnd};
const PinRecord kImageOut[] = {anyPin("Bilddaten"), kPinEnd};
const ProcessorRecord kExtract = {
    "_ExtractAllg", "Extrakt", "D04BB901-74D3-11d1-BAFB-FC516B75B118", kManipulation, zkOutNone, &kExtractDialog,
    kExtractParams, kExtractIn, kImageOut, kInfos};

// 2 "Select Feature"
const DialogRef kSelectDialog = {"L", "", "DlgSelectFeature", " "};
const ParamRecord kSelectParams[] = {{"invert_selection", zkLONG, "0"}, kParamEnd};
const PinRecord kSelectIn[] = {anyPin("Merkmale"), anyPin("Selektionsliste"), kPinEnd};
const PinRecord kSelectOut[] = {anyPin("Selektierte Merkmale"), kPinEnd};
const ProcessorRecord kSelect = {
    "_SelectFeat", "Select Feature", "3669ABE0-B276-11d1-8C13-0040335460AC", kSelection, zkOutNone, &kSelectDialog,
    kSelectParams, kSelectIn, kSelectOut, kInfos};

// 3 "Normalisierer (T)"
const PinRecord kFeaturesIn[] = {anyPin("Merkmale"), kPinEnd};
const PinRecord kTrainOut[] = {anyPin("Merkmale"), anyPin("MinMax", 0), kPinEnd};
const ProcessorRecord kTrain = {
    "_NormaliseTrain", "Normalisierer (T)", "10EE25B0-B344-11d1-8C16-0040335460AC", kManipulation, zkOutNone,
    nullptr, nullptr, kFeaturesIn, kTrainOut, kInfos};

// 4 "Normalisierer (R)"
const PinRecord kRecallIn[] = {anyPin("Merkmale"), anyPin("MinMax"), kPinEnd};
const PinRecord kFeaturesOut[] = {anyPin("Merkmale"), kPinEnd};
const ProcessorRecord kRecall = {
    "_NormaliseRecall", "Normalisierer (R)", "6CAFBBF0-B344-11d1-8C16-0040335460AC", kManipulation, zkOutNone,
    nullptr, nullptr, kRecallIn, kFeaturesOut, kInfos};

// 5 "Extrakt Feat"
const DialogRef kExtractFeatDialog = {"L", "", "DlgExtractFeat", " "};
const ParamRecord kSelectionParams[] = {{"Select", zkSTRING, ""}, {"fInvert", zkLONG, "0"}, kParamEnd};
const PinRecord kImageIn[] = {anyPin("Bilddaten"), kPinEnd};
const ProcessorRecord kExtractFeat = {
    "_ExtractFeat", "Extrakt Feat", "5689CE31-B37C-11d1-8C19-0040335460AC", kManipulation, zkOutNone,
    &kExtractFeatDialog, kSelectionParams, kImageIn, kImageOut, kInfos};

// 6 "Concat Feat"
const DialogRef kConcatFeatDialog = {"L", "", "DlgConcatFeat", " "};
const ParamRecord kConcatFeatParams[] = {{"UseXY", zkLONG, "1"}, kParamEnd};
const PinRecord kTwoImagesIn[] = {anyPin("Bilddaten"), anyPin("Bilddaten"), kPinEnd};
const PinRecord kDataOut[] = {anyPin("Daten"), kPinEnd};
const ProcessorRecord kConcatFeat = {
    "_ConcatFeat", "Concat Feat", "5689CE32-B37C-11d1-8C19-0040335460AC", kManipulation, zkOutNone,
    &kConcatFeatDialog, kConcatFeatParams, kTwoImagesIn, kDataOut, kInfos};

// 7 "Concat Obj"
const ProcessorRecord kConcatObj = {
    "_ConcatVec", "Concat Obj", "5689CE33-B37C-11d1-8C19-0040335460AC", kManipulation, zkOutNone, nullptr, nullptr,
    kTwoImagesIn, kImageOut, kInfos};

// 8 "Concat ExtrMult"
const ProcessorRecord kConcatExtractMult = {
    "_ConcatExtractMult", "Concat ExtrMult", "6D5F92C0-95C9-11d3-9236-7E679C000000", kManipulation, zkOutNone,
    nullptr, nullptr, kImageIn, kImageOut, kInfos};

// 9 "Extrakt Mult"
const DialogRef kExtractMultDialog = {"L", "", "DlgExtractMult", " "};
const ParamRecord kExtractMultParams[] = {
    {"x", zkLONG, "0"},      {"y", zkLONG, "0"},      {"startz", zkLONG, "0"},    {"startpl", zkLONG, "0"},
    {"dx", zkLONG, "0"},     {"dy", zkLONG, "0"},     {"endz", zkLONG, "0"},      {"endpl", zkLONG, "0"},
    {"selx", zkLONG, "0"},   {"sely", zkLONG, "0"},   {"selz", zkLONG, "0"},      {"selpl", zkLONG, "0"},
    {"XCount", zkLONG, "0"}, {"YCount", zkLONG, "0"}, {"YIncr", zkLONG, "0"},     {"XIncr", zkLONG, "0"},
    {"CreateName", zkLONG, "1"}, kParamEnd};
const PinRecord kExtractMultIn[] = {{"Bilddaten", 1, 0x1d, zkBYTE, -1}, {"Klassenmaske", 0, 0x11, zkBYTE, -1}, kPinEnd};
const PinRecord kExtractMultOut[] = {{"Bilddaten", 1, 0x1d, zkBYTE, -1}, {"Klassen", 0, 0x15, zkBYTE, -1}, kPinEnd};
const ProcessorRecord kExtractMult = {
    "_ExtractMult", "Extrakt Mult", "D1208F80-2ACD-11d2-B2D1-D2FBFACF77BB", kManipulation, zkOutNone,
    &kExtractMultDialog, kExtractMultParams, kExtractMultIn, kExtractMultOut, kInfos};

// 10 "Extrakt Obj"
const DialogRef kExtractObjDialog = {"L", "", "DlgExtractObj", " "};
const PinRecord kDataIn[] = {anyPin("Daten"), kPinEnd};
const ProcessorRecord kExtractObj = {
    "_ExtractObj", "Extrakt Obj", "1BFA6C80-AA83-11d2-A4CB-0000B45DA5F2", kManipulation, zkOutNone,
    &kExtractObjDialog, kSelectionParams, kDataIn, kDataOut, kInfos};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "", 1, kInfos};

const std::array<const ProcessorRecord*, 10> kProcessorRecords = {
    &kExtract,   &kSelect,    &kTrain,           &kRecall,      &kExtractFeat,
    &kConcatFeat, &kConcatObj, &kConcatExtractMult, &kExtractMult, &kExtractObj};

}  // namespace feldrun
