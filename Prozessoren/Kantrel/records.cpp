// The description records of Kantrel, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace kantrel {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kFilters[] = "Bildverarbeitung\\Filter\\";
const char kRankFilters[] = "Bildverarbeitung\\Rang Filter\\";

// Every processor: one grey image in, one out. No record lists a parameter, "Laplace" included:
// it creates its threshold itself when the box has none.
const PinRecord kImage[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};

// 1 "Sobel"
const ProcessorRecord kSobel = {
    "Sobel", "Sobel", "7F0906E0-B4EA-11d1-B2D1-9780A04B5B1C", kFilters, zkOutNone, nullptr, nullptr, kImage,
    kImage,  kInfos};

// 2 "Laplace"
const DialogRef kLaplaceDialog = {"L", "Kantrel.dll", "DlgLaplace", " "};
const ProcessorRecord kLaplace = {
    "Laplace", "Laplace", "645B84E0-B4FD-11d1-B2D1-E2894AF27E0F", kFilters, zkOutNone, &kLaplaceDialog, nullptr, kImage,
    kImage,    kInfos};

// 3 "Roberts"
const ProcessorRecord kRoberts = {
    "Roberts", "Roberts", "645B84E1-B4FD-11d1-B2D1-E2894AF27E0F", kFilters, zkOutNone, nullptr, nullptr, kImage,
    kImage,    kInfos};

// 4 "Median"
const ProcessorRecord kMedian = {
    "Median", "Median", "0C9D7080-B50A-11d1-B2D1-E2894AF27E0F", kRankFilters, zkOutNone, nullptr, nullptr, kImage,
    kImage,   kInfos};

// 5 "Minimum"
const ProcessorRecord kMinimum = {
    "Minimum", "Minimum", "0C9D7081-B50A-11d1-B2D1-E2894AF27E0F", kRankFilters, zkOutNone, nullptr, nullptr, kImage,
    kImage,    kInfos};

// 6 "Maximum"
const ProcessorRecord kMaximum = {
    "Maximum", "Maximum", "0C9D7082-B50A-11d1-B2D1-E2894AF27E0F", kRankFilters, zkOutNone, nullptr, nullptr, kImage,
    kImage,    kInfos};

// 7 "Histo Equ"
const ProcessorRecord kHistoEqu = {"Histo_Ausgleich",
                                   "Histo Equ",
                                   "90318AE0-B51D-11d1-B2D1-E2894AF27E0F",
                                   "Bildverarbeitung\\Arithmetik\\Monadische\\",
                                   zkOutNone,
                                   nullptr,
                                   nullptr,
                                   kImage,
                                   kImage,
                                   kInfos};

const ProcessorRecord* const kProcessors[] = {&kSobel,   &kLaplace, &kRoberts,  &kMedian,
                                              &kMinimum, &kMaximum, &kHistoEqu, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Kantrel.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace kantrel
