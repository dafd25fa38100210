// The description records of Vidrel, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace vidrel {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kFeatures[] = "Bildverarbeitung\\Merkmalbildung\\";
const char kColour[] = "Bildverarbeitung\\Farbbildverarbeitung\\";

// 0 "Momenten Invarianten"
const DialogRef kMomDialog = {"L", "Vidrel.dll", "DlgMOM", " "};
const ParamRecord kMomParams[] = {{"order", zkLONG, "1"},
                                  {"translation", zkLONG, "1"},
                                  {"size", zkLONG, "0"},
                                  {"rotation", zkLONG, "0"},
                                  {nullptr, 0, nullptr}};
const PinRecord kMomIn[] = {{"Bilddaten", 1, 0x10, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kMomOut[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMom = {
    "_MOMInvarianten", "Momenten Invarianten", "BCCCCD20-75F9-11d1-BAFB-F7BB833E9276", kFeatures,
    zkOutNone, &kMomDialog, kMomParams, kMomIn, kMomOut, kInfos};

// 1 "Histogramm"
const DialogRef kHistoDialog = {"L", "Vidrel.dll", "DlgHisto", " "};
const ParamRecord kHistoParams[] = {{"Kumulativ", zkLONG, "0"},
                                    {"BitResolution", zkLONG, "8"},
                                    {"Norm", zkLONG, "1"},
                                    {nullptr, 0, nullptr}};
const PinRecord kHistoIn[] = {{"Bilder", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kHisto = {
    "_GWHistogramm", "Histogramm", "1F7506E0-A991-11d1-8BEB-0040335460AC", kFeatures, zkOutNone,
    &kHistoDialog, kHistoParams, kHistoIn, kMomOut, kInfos};

// 2 "Grey to RGB"
const PinRecord kGreyToRgbIn[] = {{"Image", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kGreyToRgbOut[] = {{"RGB-Image", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kGreyToRgb = {
    "_Grey2RGB", "Grey to RGB", "85BF6500-4C2C-11D4-BA7E-00E07D7ADE9A", kColour, zkOutNone, nullptr,
    nullptr, kGreyToRgbIn, kGreyToRgbOut, kInfos};

// 3 "RGB to grey"
const PinRecord kRgbToGreyIn[] = {{"Farbbild", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kRgbToGreyOut[] = {{"Grauwertbild", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kRgbToGrey = {
    "_RGB2Grey", "RGB to grey", "C6B45ED0-B10C-11d1-8C0E-0040335460AC", kColour, zkOutNone, nullptr,
    nullptr, kRgbToGreyIn, kRgbToGreyOut, kInfos};

// 4 "RGB to HSI"
const PinRecord kRgbToHsiIn[] = {{"RGB-Bild", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kRgbToHsiOut[] = {{"HSI-Bild", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kRgbToHsi = {
    "_RGB2HSI", "RGB to HSI", "44704300-69AE-11d3-9BBD-0AC878000000", kColour, zkOutNone, nullptr,
    nullptr, kRgbToHsiIn, kRgbToHsiOut, kInfos};

// 5 "RGB to HSI(3)"
const PinRecord kHsiSplitIn[] = {{"Bilddaten", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kHsiSplitOut[] = {{"Hue (Färbung)", 0, 0x1f, zkBYTE, -1},
                                  {"Saturation (Sättigung)", 0, 0x1f, zkBYTE, -1},
                                  {"Intensity (Intensität)", 0, 0x1f, zkBYTE, -1},
                                  {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kHsiSplit = {
    "_RGB2HSI_Splitt", "RGB to HSI(3)", "6EC44A00-814D-11d3-91C1-2C0C5D000000", kColour, zkOutNone,
    nullptr, nullptr, kHsiSplitIn, kHsiSplitOut, kInfos};

// 6 "Eindring Histogr."
const DialogRef kPenetrationDialog = {"L", "Vidrel.dll", "DlgEindringHistogramm", " "};
const ParamRecord kPenetrationParams[] = {{"SchwelleSRC", zkLONG, "0"}, {"SchwelleVAL", zkLONG, "40"},
                                          {"von Links", zkLONG, "1"},   {"von Oben", zkLONG, "1"},
                                          {"von Rechts", zkLONG, "1"},  {"von Unten", zkLONG, "1"},
                                          {nullptr, 0, nullptr}};
const PinRecord kPenetrationIn[] = {{"Bilder", 1, 0x11, zkBYTE, -1},
                                    {"Schwelle", 0, 0x11, zkBYTE, -1},
                                    {nullptr, 0, 0, 0, 0}};
const PinRecord kPenetrationOut[] = {{"Merkmale", 1, 0x11, zkBYTE, -1},
                                     {"VectorDaten", 0, 0x15, zkLONG, -1},
                                     {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kPenetration = {
    "_EindringHistogramm", "Eindring Histogr.", "A97F00B0-8875-11d3-91D5-A83B02000000", kFeatures,
    zkOutNone, &kPenetrationDialog, kPenetrationParams, kPenetrationIn, kPenetrationOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kMom,      &kHisto,    &kGreyToRgb,   &kRgbToGrey,
                                              &kRgbToHsi, &kHsiSplit, &kPenetration, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Vidrel.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace vidrel
