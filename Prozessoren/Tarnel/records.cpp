// The description records of Tarnel, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace tarnel {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const char kCategory[] = "Bildverarbeitung\\Morphologie\\";

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

// The image and the structuring element in, the image out: shared by the four processors that
// apply a structuring element.
const PinRecord kMorphIn[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1},
                              {"Morphkernel", 1, 0x1f, zkDOUBLE, -1},
                              {nullptr, 0, 0, 0, 0}};
const PinRecord kMorphOut[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};

// 1 "Morphkernel": the 7 x 7 grid "k1" .. "k49" row by row; only the centre "k25" is set.
const DialogRef kMorphkernelDialog = {"L", "Tarnel.dll", "DlgTarnelFkt", " "};
const ParamRecord kMorphkernelParams[] = {
    {"k1", zkLONG, "0"}, {"k2", zkLONG, "0"}, {"k3", zkLONG, "0"}, {"k4", zkLONG, "0"}, {"k5", zkLONG, "0"}, {"k6", zkLONG, "0"}, {"k7", zkLONG, "0"},
    {"k8", zkLONG, "0"}, {"k9", zkLONG, "0"}, {"k10", zkLONG, "0"}, {"k11", zkLONG, "0"}, {"k12", zkLONG, "0"}, {"k13", zkLONG, "0"}, {"k14", zkLONG, "0"},
    {"k15", zkLONG, "0"}, {"k16", zkLONG, "0"}, {"k17", zkLONG, "0"}, {"k18", zkLONG, "0"}, {"k19", zkLONG, "0"}, {"k20", zkLONG, "0"}, {"k21", zkLONG, "0"},
    {"k22", zkLONG, "0"}, {"k23", zkLONG, "0"}, {"k24", zkLONG, "0"}, {"k25", zkLONG, "1"}, {"k26", zkLONG, "0"}, {"k27", zkLONG, "0"}, {"k28", zkLONG, "0"},
    {"k29", zkLONG, "0"}, {"k30", zkLONG, "0"}, {"k31", zkLONG, "0"}, {"k32", zkLONG, "0"}, {"k33", zkLONG, "0"}, {"k34", zkLONG, "0"}, {"k35", zkLONG, "0"},
    {"k36", zkLONG, "0"}, {"k37", zkLONG, "0"}, {"k38", zkLONG, "0"}, {"k39", zkLONG, "0"}, {"k40", zkLONG, "0"}, {"k41", zkLONG, "0"}, {"k42", zkLONG, "0"},
    {"k43", zkLONG, "0"}, {"k44", zkLONG, "0"}, {"k45", zkLONG, "0"}, {"k46", zkLONG, "0"}, {"k47", zkLONG, "0"}, {"k48", zkLONG, "0"}, {"k49", zkLONG, "0"},
    {nullptr, 0, nullptr}};
const PinRecord kMorphkernelOut[] = {{"Morphkernel", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMorphkernel = {
    "_TarnelFkt", "Morphkernel", "4B220DA0-2550-11d2-B2D1-F8EDCC42041A", kCategory, zkOutNone,
    &kMorphkernelDialog, kMorphkernelParams, kNoPins, kMorphkernelOut, kInfos};

// 2 "Closing"
const ProcessorRecord kClosing = {
    "_clFkt", "Closing", "520B8F00-106B-11d2-B2D1-82579A167603", kCategory, zkOutNone, nullptr,
    nullptr, kMorphIn, kMorphOut, kInfos};

// 3 "Dilation"
const ProcessorRecord kDilation = {
    "_dilFkt", "Dilation", "6BEC7CE0-077E-11d2-9D6A-048706C10000", kCategory, zkOutNone, nullptr,
    nullptr, kMorphIn, kMorphOut, kInfos};

// 4 "Erosion"
const ProcessorRecord kErosion = {
    "_eroFkt", "Erosion", "5CBEB1A0-0A23-11d2-B2D1-C90BBC7C1F04", kCategory, zkOutNone, nullptr,
    nullptr, kMorphIn, kMorphOut, kInfos};

// 5 "Opening"
const ProcessorRecord kOpening = {
    "_opFkt", "Opening", "575C24A0-0A9F-11d2-B2D1-B7E766052029", kCategory, zkOutNone, nullptr,
    nullptr, kMorphIn, kMorphOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kMorphkernel, &kClosing, &kDilation, &kErosion,
                                              &kOpening, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Tarnel.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace tarnel
