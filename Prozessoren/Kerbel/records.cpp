// The description records of Kerbel, in catalogue order: one block per processor.
#include "records.hpp"

#include <array>

#include "filter_kernel_params.hpp"
#include "zkProcExports.h"

namespace kerbel {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

// 1 "Filter"
const PinRecord kFilterIn[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1},
                               {"Filterkernel", 1, 0x1f, zkDOUBLE, -1},
                               {nullptr, 0, 0, 0, 0}};
const PinRecord kFilterOut[] = {{"Bilddaten", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kFilter = {
    "_filFkt", "Filter", "FE6A77A0-36B0-11d2-9D6A-648906C10000", "Bildverarbeitung\\Filter\\",
    zkOutNone, nullptr, nullptr, kFilterIn, kFilterOut, kInfos};

// 2 "Filterkernel": the weights "k1" to "k121", row by row over the 11 x 11 grid, doubles
// defaulting to 1.
using WeightName = std::array<char, 5>;
constexpr std::array<WeightName, kGridCells> kWeightNames = [] {
  std::array<WeightName, kGridCells> names{};
  for (int i = 0; i < kGridCells; ++i) {
    const int n = i + 1;
    WeightName& name = names[i];
    int at = 0;
    name[at++] = 'k';
    if (n >= 100) name[at++] = static_cast<char>('0' + n / 100);
    if (n >= 10) name[at++] = static_cast<char>('0' + n / 10 % 10);
    name[at++] = static_cast<char>('0' + n % 10);
    name[at] = '\0';
  }
  return names;
}();
constexpr std::array<ParamRecord, kGridCells + 1> kKernelParams = [] {
  std::array<ParamRecord, kGridCells + 1> params{};
  for (int i = 0; i < kGridCells; ++i) params[i] = {kWeightNames[i].data(), zkDOUBLE, "1"};
  params[kGridCells] = {nullptr, 0, nullptr};
  return params;
}();
const DialogRef kKernelDialog = {"L", "Kerbel.dll", "DlgFilterFkt", " "};
const PinRecord kKernelOut[] = {{"Filterkernel", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kKernel = {
    "_KerbelFkt", "Filterkernel", "DD62A1C0-36A8-11d2-9D6A-648906C10000", "Bildverarbeitung\\Filter\\",
    zkOutNone, &kKernelDialog, kKernelParams.data(), kNoPins, kKernelOut, kInfos};

const ProcessorRecord* const kProcessors[] = {&kFilter, &kKernel, nullptr};

}  // namespace

// The reserved word is not interpreted anywhere; it stays 0.
const LibraryRecord kLibraryRecord = {4, "Kerbel.dll", 0, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace kerbel
