// The description records of Optavel, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace optavel {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kFilter[] = "Bildverarbeitung\\Filter\\";
const char kTexture[] = "Bildverarbeitung\\Texturanalyse\\";
const char kNovas[] = "Bildverarbeitung\\Filter\\NOVAS\\";
const PinRecord kEnd = {nullptr, 0, 0, 0, 0};
const PinRecord kImageAny = {"Bilddaten", 1, 0x1f, zkBYTE, -1};

// 0 "Gradienten"
const DialogRef kNagDialog = {"L", "Optavel.dll", "DlgNAG", " "};
const ParamRecord kNagParams[] = {
    {"1x3", zkLONG, "1"}, {"xyGradient", zkLONG, "1"}, {"threshold", zkDOUBLE, "10"}, {nullptr, 0, nullptr}};
const PinRecord kNagPins[] = {kImageAny, kEnd};
const ProcessorRecord kNag = {"_NAG",    "Gradienten", "304C0F80-B52A-11d1-B2D1-E2894AF27E0F", kFilter, zkOutNone,
                              &kNagDialog, kNagParams, kNagPins, kNagPins, kInfos};

// 1 "DirHisto"
const DialogRef kDirHistoDialog = {"L", "Optavel.dll", "DlgDirHisto", " "};
const ParamRecord kDirHistoParams[] = {{"threshold", zkDOUBLE, "10"}, {nullptr, 0, nullptr}};
const PinRecord kDirHistoOut[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, kEnd};
const ProcessorRecord kDirHisto = {
    "_DirHisto", "DirHisto", "304C0F81-B52A-11d1-B2D1-E2894AF27E0F", kTexture, zkOutNone, &kDirHistoDialog,
    kDirHistoParams, kNagPins, kDirHistoOut, kInfos};

// 2 "GaussPyr"
const DialogRef kGaussPyrDialog = {"L", "Optavel.dll", "DlgGaussPyr", " "};
const ParamRecord kGaussPyrParams[] = {{"level", zkLONG, "1"}, {"lowest", zkLONG, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kGaussPyr = {
    "_GaussPyr",     "GaussPyr", "304C0F82-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Bildpyramide\\", zkOutNone,
    &kGaussPyrDialog, kGaussPyrParams, kNagPins, kNagPins, kInfos};

// 3 "Cooc"
const DialogRef kCoocDialog = {"L", "Optavel.dll", "DlgCooc", ""};
const ParamRecord kCoocParams[] = {{"outtype", zkLONG, "0"},   {"winposx", zkLONG, "2"},  {"winposy", zkLONG, "2"},
                                   {"winheight", zkLONG, "16"}, {"winwidth", zkLONG, "16"}, {"xincr", zkLONG, "1"},
                                   {"yincr", zkLONG, "1"},     {"xcount", zkLONG, "16"},  {"ycount", zkLONG, "16"},
                                   {"dist", zkLONG, "2"},      {"depth", zkLONG, "8"},    {nullptr, 0, nullptr}};
const PinRecord kCoocIn[] = {{"Bilddaten", 1, 0x10, zkBYTE, -1}, kEnd};
const PinRecord kCoocOut[] = {{"Merkmale/Bilddaten", 1, 0x1f, zkDOUBLE, -1}, kEnd};
const ProcessorRecord kCooc = {"_Cooc",     "Cooc",      "304C0F83-B52A-11d1-B2D1-E2894AF27E0F", kTexture, zkOutNone,
                               &kCoocDialog, kCoocParams, kCoocIn, kCoocOut, kInfos};

// 4 "NOVAS(T)"
const DialogRef kNovasDialog = {"L", "Optavel.dll", "DlgNOVAST", " "};
const ParamRecord kNovastParams[] = {{"NTInSmooth", zkLONG, "0"},      {"NTSlope", zkLONG, "0"},
                                     {"NTThetaSmooth", zkLONG, "0"},   {"NTEdInSmooth", zkLONG, "1"},
                                     {"NTThetaEdSmooth", zkLONG, "1"}, {"NOVAST_EAK", zkLONG, "0"},
                                     {nullptr, 0, nullptr}};
const PinRecord kNovastIn[] = {{"Images", 1, 0x1f, zkBYTE, -1}, kEnd};
const PinRecord kNovastOut[] = {{"Threshold Image", 1, 0x10, zkBYTE, -1}, kEnd};
const ProcessorRecord kNovast = {"_NOVAST",     "NOVAS(T)",    "304D0F82-B52A-11d1-B2D1-E2894AF27E0F", kNovas, zkOutNone,
                                 &kNovasDialog, kNovastParams, kNovastIn, kNovastOut, kInfos};

// 5 "NOVAS(R)"
const ParamRecord kNovasrParams[] = {{"INSMOOTH", zkLONG, "0"}, {"SLOPE", zkLONG, "0"},  {"SMOOTH", zkLONG, "0"},
                                     {"INWINDOW", zkLONG, "1"}, {"WINDOW", zkLONG, "1"}, {"EUKLID", zkLONG, "0"},
                                     {nullptr, 0, nullptr}};
const PinRecord kNovasrIn[] = {{"Images", 1, 0x1f, zkBYTE, -1},
                               {"Training Images", 1, 0x1f, zkBYTE, -1},
                               {"Threshold Image", 1, 0x10, zkBYTE, -1},
                               kEnd};
const PinRecord kNovasrOut[] = {{"Novelty Images", 1, 0x10, zkBYTE, -1}, kEnd};
const ProcessorRecord kNovasr = {"_NOVASR",     "NOVAS(R)",    "304E0F82-B52A-11d1-B2D1-E2894AF27E0F", kNovas, zkOutNone,
                                 &kNovasDialog, kNovasrParams, kNovasrIn, kNovasrOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kNag, &kDirHisto, &kGaussPyr, &kCooc, &kNovast, &kNovasr, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Optavel.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace optavel
