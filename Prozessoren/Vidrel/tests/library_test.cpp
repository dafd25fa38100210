// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "grey.hpp"
#include "histogram.hpp"
#include "hsi.hpp"
#include "moments.hpp"
#include "penetration.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"
#include "vidrel_testing.h"

namespace vidrel::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesSevenRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(VIDREL_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Vidrel.dll");
  ASSERT_EQ(records.size(), 7u);
  struct Expected {
    const char *function, *caption, *id, *dialog;
  } expected[] = {
      {"_MOMInvarianten", "Momenten Invarianten", "BCCCCD20-75F9-11d1-BAFB-F7BB833E9276", "DlgMOM"},
      {"_GWHistogramm", "Histogramm", "1F7506E0-A991-11d1-8BEB-0040335460AC", "DlgHisto"},
      {"_Grey2RGB", "Grey to RGB", "85BF6500-4C2C-11D4-BA7E-00E07D7ADE9A", ""},
      {"_RGB2Grey", "RGB to grey", "C6B45ED0-B10C-11d1-8C0E-0040335460AC", ""},
      {"_RGB2HSI", "RGB to HSI", "44704300-69AE-11d3-9BBD-0AC878000000", ""},
      {"_RGB2HSI_Splitt", "RGB to HSI(3)", "6EC44A00-814D-11d3-91C1-2C0C5D000000", ""},
      {"_EindringHistogramm", "Eindring Histogr.", "A97F00B0-8875-11d3-91D5-A83B02000000", "DlgEindringHistogramm"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ProcessorRecordHost& p = records[i];
    EXPECT_EQ(bstrText(p.Function), expected[i].function);
    EXPECT_EQ(bstrText(p.Caption), expected[i].caption);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].id);
    EXPECT_EQ(bstrText(p.DlgFunction), expected[i].dialog);
    EXPECT_EQ(vbCheckLibFn(VIDREL_LIBRARY, expected[i].function), 1) << expected[i].function;
    if (*expected[i].dialog != 0) {
      EXPECT_EQ(vbCheckLibFn(VIDREL_LIBRARY, expected[i].dialog), 1);
    }
  }
  EXPECT_EQ(vbCheckLibFn(VIDREL_LIBRARY, "_ConvertToGrey"), 1);
  const ProcessorRecordHost& penetration = records[6];
  EXPECT_EQ(bstrText(penetration.Path), "Bildverarbeitung\\Merkmalbildung\\");
  const auto* params = static_cast<const ParamRecordHost*>(penetration.Params->pvData);
  EXPECT_EQ(bstrText(params[4].Name) + " " + std::to_string(params[4].Type) + " " + bstrText(params[4].Default), "von Oben 2 1");
  const auto* pins = static_cast<const PinRecordHost*>(records[5].Outputs->pvData);
  EXPECT_EQ(bstrText(pins[2].Name), "Saturation (Sättigung)");
  EXPECT_EQ(pins[2].Required, 0);
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(VIDREL_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Reserved, 0);
  EXPECT_EQ(list->Processors[7], nullptr);
  EXPECT_EQ(list->Processors[3]->Dialog, nullptr);
  EXPECT_EQ(list->Processors[3]->Params, nullptr);
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  EXPECT_EQ(dll()->Reserved, 1);
  EXPECT_EQ(dll()->Infos[3].Key, nullptr);
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list. A type the record offers and the
// dispatcher refuses, or the reverse, must be listed here as deliberate.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  // The last value: types the dispatcher takes beyond the record because the body converts them.
  const zk::testing::PinMask pins[] = {
      {"_MOMInvarianten", In, 0, MomentPins::mask(In, 0), 0, 0x0d},
      {"_MOMInvarianten", Out, 0, MomentPins::mask(Out, 0), kShort, 0},
      {"_GWHistogramm", In, 0, HistogramPins::mask(In, 0), kShort, 0},
      {"_GWHistogramm", Out, 0, HistogramPins::mask(Out, 0), kShort, 0},
      {"_Grey2RGB", In, 0, ColourPins::mask(In, 0), kShort, 0},
      {"_Grey2RGB", Out, 0, ColourPins::mask(Out, 0), kShort, 0},
      {"_RGB2Grey", In, 0, ColourPins::mask(In, 0), kShort, 0},
      {"_RGB2Grey", Out, 0, ColourPins::mask(Out, 0), kShort, 0},
      {"_RGB2HSI", In, 0, ColourPins::mask(In, 0), kShort, 0},
      {"_RGB2HSI", Out, 0, ColourPins::mask(Out, 0), kShort, 0},
      {"_RGB2HSI_Splitt", In, 0, HsiSplitPins::mask(In, 0), kShort, 0},
      {"_RGB2HSI_Splitt", Out, 0, HsiSplitPins::mask(Out, 0), kShort, 0},
      {"_RGB2HSI_Splitt", Out, 1, HsiSplitPins::mask(Out, 1), kShort, 0},
      {"_RGB2HSI_Splitt", Out, 2, HsiSplitPins::mask(Out, 2), kShort, 0},
      {"_EindringHistogramm", In, 0, PenetrationPins::mask(In, 0), 0, 0},
      {"_EindringHistogramm", In, 1, PenetrationPins::mask(In, 1), 0, 0},
      {"_EindringHistogramm", Out, 0, PenetrationPins::mask(Out, 0), 0, 0},
      {"_EindringHistogramm", Out, 1, PenetrationPins::mask(Out, 1), 0, 0},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

}  // namespace
}  // namespace vidrel::testing
