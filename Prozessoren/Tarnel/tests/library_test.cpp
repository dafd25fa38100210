// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "morph.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"
#include "structuring_element.hpp"
#include "tarnel_testing.h"

namespace tarnel::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesFiveRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(TARNEL_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Tarnel.dll");
  ASSERT_EQ(records.size(), 5u);
  const struct { const char* fn; const char* caption; const char* id; } expected[] = {
      {"_TarnelFkt", "Morphkernel", "4B220DA0-2550-11d2-B2D1-F8EDCC42041A"},
      {"_clFkt", "Closing", "520B8F00-106B-11d2-B2D1-82579A167603"},
      {"_dilFkt", "Dilation", "6BEC7CE0-077E-11d2-9D6A-048706C10000"},
      {"_eroFkt", "Erosion", "5CBEB1A0-0A23-11d2-B2D1-C90BBC7C1F04"},
      {"_opFkt", "Opening", "575C24A0-0A9F-11d2-B2D1-B7E766052029"}};
  for (size_t i = 0; i < 5; ++i) {
    const ProcessorRecordHost& p = records[i];
    EXPECT_EQ(bstrText(p.Function) + "|" + bstrText(p.Caption) + "|" + bstrText(p.FunctionId) + "|" + bstrText(p.Path),
              std::string(expected[i].fn) + "|" + expected[i].caption + "|" + expected[i].id + "|Bildverarbeitung\\Morphologie\\");
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(vbCheckLibFn(TARNEL_LIBRARY, expected[i].fn), 1) << expected[i].fn;
    const auto* infos = static_cast<const InfoPairHost*>(p.Infos->pvData);
    EXPECT_EQ(bstrText(infos[1].Key) + bstrText(infos[2].Key) + bstrText(infos[3].Key), "VersionAuthorCompiled");
  }
  EXPECT_EQ(vbCheckLibFn(TARNEL_LIBRARY, "DlgTarnelFkt"), 1);
  const ProcessorRecordHost& kernel = records[0];
  EXPECT_EQ(bstrText(kernel.DllType) + "|" + bstrText(kernel.DlgLibrary) + "|" + bstrText(kernel.DlgFunction) + "|" + bstrText(kernel.DlgCaption),
            "L|Tarnel.dll|DlgTarnelFkt| ");
  ASSERT_EQ(SafeArrayElementCount(kernel.Params), 50u);
  const auto* params = static_cast<const ParamRecordHost*>(kernel.Params->pvData);
  for (size_t i = 1; i <= 49; ++i) {
    EXPECT_EQ(bstrText(params[i].Name), "k" + std::to_string(i));
    EXPECT_EQ(params[i].Type, zkLONG);
    EXPECT_EQ(bstrText(params[i].Default), i == 25 ? "1" : "0");
  }
  const auto* kernelOut = static_cast<const PinRecordHost*>(kernel.Outputs->pvData);
  EXPECT_EQ(bstrText(kernelOut[1].Name), "Morphkernel");
  const auto* pins = static_cast<const PinRecordHost*>(records[2].Inputs->pvData);
  EXPECT_EQ(bstrText(pins[1].Name) + "|" + bstrText(pins[2].Name), "Bilddaten|Morphkernel");
  EXPECT_EQ((std::vector<int32_t>{pins[2].Required, pins[2].DataType, pins[2].DefaultType, pins[2].Reserved}),
            (std::vector<int32_t>{-1, 0x1f, 4, -1}));
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(TARNEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[5], nullptr);
  EXPECT_EQ(list->Processors[0]->Inputs[0].Name, nullptr);  // present, holding only the end entry
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(list->Processors[i]->Dialog, nullptr);
    EXPECT_EQ(list->Processors[i]->Params, nullptr);
  }
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list. SHORT, which every record offers,
// is refused on purpose everywhere except on the output of dilation, closing and opening.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  const zk::testing::PinMask pins[] = {
      {"_TarnelFkt", zkPinSide::Output, 0, StructuringElementPins::mask(zkPinSide::Output, 0), kShort},
      {"_eroFkt", zkPinSide::Output, 0, ErosionPins::mask(zkPinSide::Output, 0), kShort},
  };
  std::vector<zk::testing::PinMask> all(std::begin(pins), std::end(pins));
  for (const char* fn : {"_clFkt", "_dilFkt", "_eroFkt", "_opFkt"}) {
    all.push_back({fn, zkPinSide::Input, 0, MorphPins::mask(zkPinSide::Input, 0), kShort});
    all.push_back({fn, zkPinSide::Input, 1, MorphPins::mask(zkPinSide::Input, 1), kShort});
    if (std::string(fn) != "_eroFkt") all.push_back({fn, zkPinSide::Output, 0, MorphPins::mask(zkPinSide::Output, 0), 0});
  }
  static_assert(ErosionPins::mask(zkPinSide::Input, 0) == MorphPins::mask(zkPinSide::Input, 0));
  static_assert(ErosionPins::mask(zkPinSide::Input, 1) == MorphPins::mask(zkPinSide::Input, 1));
  for (const auto& p : all) zk::testing::expectMaskAgrees(kProcessorList, p);
}

}  // namespace
}  // namespace tarnel::testing
