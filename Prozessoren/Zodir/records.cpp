// The description records of Zodir, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace zodir {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kLibrary[] = "zodir.dll";
const char kHough[] = "Bildverarbeitung\\Houghtransformation\\";
const char kFeatures[] = "Bildverarbeitung\\Merkmalbildung\\";
const char kSegmentation[] = "Bildverarbeitung\\Segmentierung\\";

const PinRecord kPinsEnd = {nullptr, 0, 0, 0, 0};

// 0 "Zodir Geraden"
const DialogRef kZodirDialog = {"L", kLibrary, "DlghoughFkt", " "};
const ParamRecord kZodirParams[] = {{"minlength", zkLONG, "20"},
                                    {"deltay", zkDOUBLE, "5"},
                                    {"solution", zkDOUBLE, "5"},
                                    {"deltax", zkDOUBLE, "2"},
                                    {"winkelmin", zkDOUBLE, "0"},
                                    {"winkelmax", zkDOUBLE, "180"},
                                    {"schwelle", zkDOUBLE, "70"},
                                    {"radio1", zkLONG, "0"},
                                    {"radio3", zkLONG, "0"},
                                    {"bereiche_r", zkLONG, "10"},
                                    {"bereiche_phi", zkLONG, "10"},
                                    {"minlengthlocal", zkLONG, "20"},
                                    {"gradschwelle", zkLONG, "10"},
                                    {"whichout", zkLONG, "0"},
                                    {"solution_r", zkDOUBLE, "1"},
                                    {"cleanaccu", zkLONG, "1"},
                                    {"statmaxlength", zkLONG, "1"},
                                    {"statcount", zkLONG, "1"},
                                    {"statcountaftercleanaccu", zkLONG, "1"},
                                    {nullptr, 0, nullptr}};
const PinRecord kZodirIn[] = {{"Betrag, Phase aus Gradientenfilter", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const PinRecord kZodirOut[] = {{"Houghdaten", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const ProcessorRecord kZodir = {
    "_zodirFkt", "Zodir Geraden", "4BDF2FC0-36EE-11d2-9D6A-648906C10000", kHough, zkOutNone,
    &kZodirDialog, kZodirParams, kZodirIn, kZodirOut, kInfos};

// 1 "Strecken Detektion"
const DialogRef kStreckenDialog = {"L", kLibrary, "DlgstreckenFkt", " "};
const ParamRecord kStreckenParams[] = {{"whichout", zkLONG, "0"},     {"deltax", zkLONG, "3"},
                                       {"fehlpixel", zkLONG, "5"},    {"gradschwelle", zkLONG, "20"},
                                       {"minlength", zkLONG, "20"},   {nullptr, 0, nullptr}};
const PinRecord kStreckenIn[] = {{"Houghdaten", 1, 0x1f, zkDOUBLE, -1},
                                 {"Gradientenfilter", 0, 0x1f, zkDOUBLE, -1},
                                 {"Originalbild", 0, 0x1f, zkDOUBLE, -1},
                                 kPinsEnd};
const PinRecord kStreckenOut[] = {{"Streckendaten", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const ProcessorRecord kStrecken = {
    "_streckendetFkt", "Strecken Detektion", "BEAFBE60-4775-11d2-9D6A-608906C10000", kHough, zkOutNone,
    &kStreckenDialog, kStreckenParams, kStreckenIn, kStreckenOut, kInfos};

// 2 "Kontur Erkennung"
const DialogRef kKonturDialog = {"L", kLibrary, "DlgkonturFkt", " "};
const ParamRecord kKonturParams[] = {{"struk_length", zkLONG, "3"}, {"ausgabe", zkLONG, "0"},
                                     {"whichmorph", zkLONG, "0"},   {"morph", zkLONG, "1"},
                                     {"umfang", zkLONG, "1"},       {"flaeche", zkLONG, "1"},
                                     {"schwer", zkLONG, "1"},       {"kompakt", zkLONG, "1"},
                                     {"umkreis", zkLONG, "1"},      {"inkreis", zkLONG, "1"},
                                     {"symmetrie", zkLONG, "1"},    {"picout", zkLONG, "0"},
                                     {"rect", zkLONG, "1"},         {nullptr, 0, nullptr}};
const PinRecord kKonturIn[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1},
                               {"Histogrammvector mit Minima", 0, 0x1f, zkDOUBLE, -1},
                               kPinsEnd};
const PinRecord kImageOut[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const ProcessorRecord kKontur = {
    "_konturFkt", "Kontur Erkennung", "F0B88640-5BEC-11d2-9D6A-ACAA06C10000", kFeatures, zkOutNone,
    &kKonturDialog, kKonturParams, kKonturIn, kImageOut, kInfos};

// 3 "Multi Level Segmentation"
const DialogRef kBinaerDialog = {"L", kLibrary, "DlgbinaerFkt", " "};
const ParamRecord kBinaerParams[] = {
    {"on1", zkLONG, "1"},     {"on2", zkLONG, "1"},     {"on3", zkLONG, "1"},     {"on4", zkLONG, "1"},
    {"on5", zkLONG, "1"},     {"on6", zkLONG, "1"},     {"on7", zkLONG, "1"},     {"on8", zkLONG, "1"},
    {"on9", zkLONG, "1"},     {"on10", zkLONG, "1"},    {"to1", zkLONG, "25"},    {"to2", zkLONG, "50"},
    {"to3", zkLONG, "75"},    {"to4", zkLONG, "100"},   {"to5", zkLONG, "125"},   {"to6", zkLONG, "150"},
    {"to7", zkLONG, "175"},   {"to8", zkLONG, "200"},   {"to9", zkLONG, "225"},   {"to10", zkLONG, "250"},
    {"down1", zkLONG, "25"},  {"down2", zkLONG, "50"},  {"down3", zkLONG, "75"},  {"down4", zkLONG, "100"},
    {"down5", zkLONG, "125"}, {"down6", zkLONG, "150"}, {"down7", zkLONG, "175"}, {"down8", zkLONG, "200"},
    {"down9", zkLONG, "225"}, {"down10", zkLONG, "250"}, {"max", zkLONG, "255"},  {nullptr, 0, nullptr}};
const PinRecord kImageIn[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const ProcessorRecord kBinaer = {
    "_binaerFkt", "Multi Level Segmentation", "C5867480-71DD-11d2-9D6C-A0B705C10000", kSegmentation, zkOutNone,
    &kBinaerDialog, kBinaerParams, kImageIn, kImageOut, kInfos};

// 4 "Histo Segmentation"
const DialogRef kHistoDialog = {"L", kLibrary, "DlghistoFkt", " "};
const ParamRecord kHistoParams[] = {{"out", zkLONG, "0"},       {"dosmooth", zkLONG, "1"}, {"smooth", zkLONG, "10"},
                                    {"iteration", zkLONG, "2"}, {"minima", zkLONG, "1"},   {"down", zkLONG, "10"},
                                    {"up", zkLONG, "10"},       {nullptr, 0, nullptr}};
const PinRecord kHistoOut[] = {{"Histogrammdaten", 1, 0x1f, zkDOUBLE, -1}, kPinsEnd};
const ProcessorRecord kHisto = {
    "_histoFkt", "Histo Segmentation", "4BC59260-74A9-11d2-9D6C-C0AA06C10000", kFeatures, zkOutNone,
    &kHistoDialog, kHistoParams, kImageIn, kHistoOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kZodir, &kStrecken, &kKontur, &kBinaer, &kHisto, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, kLibrary, 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace zodir
