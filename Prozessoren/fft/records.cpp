// The description records of the library fft, in catalogue order: one block per processor. Every
// pin record offers the five numeric types; the dispatchers accept fewer (see each body's header).
#include "records.hpp"

#include "zkProcExports.h"

namespace fftlib {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

constexpr const char* kToolbox = "Bildverarbeitung\\Fouriertransformation\\";

const PinRecord kBilddaten[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ParamRecord kRealImagParams[] = {{"realimag", zkLONG, "0"}, {nullptr, 0, nullptr}};

// 1 "Frequenzbereichsfilter"
const DialogRef kFilterDialog = {"L", "fft.dll", "DlgfilterFkt", " "};
const ParamRecord kFilterParams[] = {
    {"realimag", zkLONG, "0"},   {"filter", zkLONG, "1"},       {"whichpass", zkLONG, "0"},
    {"fgrenz", zkDOUBLE, "50"},  {"fgrenzunter", zkDOUBLE, "20"}, {"fgrenzober", zkDOUBLE, "60"},
    {"which_type_of_filter", zkLONG, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kFilter = {
    "_filterFkt", "Frequenzbereichsfilter", "E299EF62-26DE-11d2-B2D1-9586D901D245", kToolbox, zkOutNone,
    &kFilterDialog, kFilterParams, kBilddaten, kBilddaten, kInfos};

// 2 "IFFT"
const DialogRef kIfftDialog = {"L", "fft.dll", "DlgifftFkt", " "};
const ProcessorRecord kIfft = {
    "_ifftFkt", "IFFT", "FBDD2A80-14D9-11d2-B2D1-8398B9AC5E1F", kToolbox, zkOutNone, &kIfftDialog,
    kRealImagParams, kBilddaten, kBilddaten, kInfos};

// 3 "FFT"
const DialogRef kFftDialog = {"L", "fft.dll", "DlgfftFkt", " "};
const ProcessorRecord kFft = {
    "_fftFkt", "FFT", "1A749720-02CF-11d2-9D6A-048706C10000", kToolbox, zkOutNone, &kFftDialog,
    kRealImagParams, kBilddaten, kBilddaten, kInfos};

// 4 "Betragsspektrum visualisieren"
const DialogRef kNormDialog = {"L", "fft.dll", "DlgnormFkt", " "};
const ParamRecord kNormParams[] = {
    {"exponent", zkDOUBLE, "2"}, {"whichfunction", zkLONG, "1"}, {nullptr, 0, nullptr}};
const PinRecord kNormIn[] = {{"Betragsspektrum", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kNormOut[] = {{"Visualisierbares Betragsspektrum", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kNorm = {
    "_normFkt", "Betragsspektrum visualisieren", "1F157580-8F63-11d2-9D6C-044909C10000", kToolbox,
    zkOutNone, &kNormDialog, kNormParams, kNormIn, kNormOut, kInfos};

// 5 "Größe wiederherstellen"
const PinRecord kCompressIn[] = {
    {"Image", 1, 0x1f, zkBYTE, -1}, {"X,Y", 1, 0x1f, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kCompressOut[] = {{"Resized image", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kCompress = {
    "_compressFkt", "Größe wiederherstellen", "0038AD03-296A-4737-98FA-66A6D6F2DE12", kToolbox,
    zkOutNone, nullptr, nullptr, kCompressIn, kCompressOut, kInfos};

// 6 "Größenbeschränkung auf 2er Potenz"
const PinRecord kExpandIn[] = {{"Image", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kExpandOut[] = {
    {"Sized image", 1, 0x1f, zkBYTE, -1}, {"X,Y", 0, 0x1f, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kExpand = {
    "_expandFkt", "Größenbeschränkung auf 2er Potenz", "118E187D-36C0-48eb-B483-7D724C16CA10",
    kToolbox, zkOutNone, nullptr, nullptr, kExpandIn, kExpandOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kFilter, &kIfft, &kFft, &kNorm, &kCompress, &kExpand, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "fft.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace fftlib
