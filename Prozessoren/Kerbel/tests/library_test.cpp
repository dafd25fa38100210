// The library frame: the records as the kernel copies them, and the agreement of each record's
// TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "filter.hpp"
#include "filter_kernel.hpp"
#include "kerbel_testing.h"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace kerbel::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesFilterThenFilterkernelWithTheirPinsAndParameters) {
  HostRecords records(KERBEL_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Kerbel.dll");
  ASSERT_EQ(records.size(), 2u);
  const ProcessorRecordHost& filter = records[0];
  const ProcessorRecordHost& source = records[1];
  EXPECT_EQ(bstrText(filter.Function) + "|" + bstrText(filter.Caption) + "|" + bstrText(filter.FunctionId) + "|" + bstrText(filter.Path),
            "_filFkt|Filter|FE6A77A0-36B0-11d2-9D6A-648906C10000|Bildverarbeitung\\Filter\\");
  EXPECT_EQ(bstrText(source.Function) + "|" + bstrText(source.Caption) + "|" + bstrText(source.FunctionId) + "|" + bstrText(source.Path),
            "_KerbelFkt|Filterkernel|DD62A1C0-36A8-11d2-9D6A-648906C10000|Bildverarbeitung\\Filter\\");
  EXPECT_EQ(bstrText(source.DllType) + "|" + bstrText(source.DlgLibrary) + "|" + bstrText(source.DlgFunction), "L|Kerbel.dll|DlgFilterFkt");
  for (const char* name : {"_filFkt", "_KerbelFkt", "DlgFilterFkt"}) EXPECT_EQ(vbCheckLibFn(KERBEL_LIBRARY, name), 1) << name;

  ASSERT_EQ(SafeArrayElementCount(source.Params), 122u);
  const auto* params = static_cast<const ParamRecordHost*>(source.Params->pvData);
  for (int i = 1; i <= 121; ++i) {
    EXPECT_EQ(bstrText(params[i].Name), "k" + std::to_string(i));
    EXPECT_EQ(params[i].Type, zkDOUBLE);
    EXPECT_EQ(bstrText(params[i].Default), "1");
  }
  const auto* in = static_cast<const PinRecordHost*>(filter.Inputs->pvData);
  EXPECT_EQ(bstrText(in[1].Name) + "|" + bstrText(in[2].Name), "Bilddaten|Filterkernel");
  EXPECT_EQ((std::vector<int32_t>{in[2].Required, in[2].DataType, in[2].DefaultType, in[2].Reserved}),
            (std::vector<int32_t>{-1, 0x1f, 4, -1}));
  const auto* out = static_cast<const PinRecordHost*>(source.Outputs->pvData);
  EXPECT_EQ(bstrText(out[1].Name), "Filterkernel");
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndTheFilterHasNeitherDialogNorParameters) {
  void* lib = dlopen(KERBEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[2], nullptr);
  EXPECT_EQ(list->Processors[0]->Dialog, nullptr);
  EXPECT_EQ(list->Processors[0]->Params, nullptr);
  EXPECT_EQ(list->Processors[1]->Inputs[0].Name, nullptr);  // present, holding only the end entry
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list. A type the record offers and the
// dispatcher refuses must be a refusal the processor makes on purpose, listed here.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  const zk::testing::PinMask pins[] = {
      {"_filFkt", zkPinSide::Input, 0, FilterPins::mask(zkPinSide::Input, 0), kShort},
      {"_filFkt", zkPinSide::Input, 1, FilterPins::mask(zkPinSide::Input, 1), 0},  // short with a double image only
      {"_filFkt", zkPinSide::Output, 0, FilterPins::mask(zkPinSide::Output, 0), 0},
      {"_KerbelFkt", zkPinSide::Output, 0, FilterKernelPins::mask(zkPinSide::Output, 0), kShort},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

}  // namespace
}  // namespace kerbel::testing
