// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "fft.hpp"
#include "fft_testing.h"
#include "filter.hpp"
#include "norm.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"
#include "resize.hpp"

namespace fftlib::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesSixRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(FFT_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "fft.dll");
  ASSERT_EQ(records.size(), 6u);
  struct Expected {
    const char* function;
    const char* caption;
    const char* id;
    const char* dialog;
    size_t params;
  } expected[] = {
      {"_filterFkt", "Frequenzbereichsfilter", "E299EF62-26DE-11d2-B2D1-9586D901D245", "DlgfilterFkt", 7},
      {"_ifftFkt", "IFFT", "FBDD2A80-14D9-11d2-B2D1-8398B9AC5E1F", "DlgifftFkt", 1},
      {"_fftFkt", "FFT", "1A749720-02CF-11d2-9D6A-048706C10000", "DlgfftFkt", 1},
      {"_normFkt", "Betragsspektrum visualisieren", "1F157580-8F63-11d2-9D6C-044909C10000", "DlgnormFkt", 2},
      {"_compressFkt", "Größe wiederherstellen", "0038AD03-296A-4737-98FA-66A6D6F2DE12", "", 0},
      {"_expandFkt", "Größenbeschränkung auf 2er Potenz", "118E187D-36C0-48eb-B483-7D724C16CA10", "", 0},
  };
  for (size_t i = 0; i < 6; ++i) {
    const ProcessorRecordHost& p = records[i];
    const Expected& e = expected[i];
    EXPECT_EQ(bstrText(p.Function), e.function);
    EXPECT_EQ(bstrText(p.Caption), e.caption);
    EXPECT_EQ(bstrText(p.FunctionId), e.id);
    EXPECT_EQ(bstrText(p.Path), "Bildverarbeitung\\Fouriertransformation\\");
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DlgFunction), e.dialog);
    EXPECT_EQ(p.Params == nullptr ? 0u : SafeArrayElementCount(p.Params) - 1, e.params) << e.function;
    EXPECT_EQ(vbCheckLibFn(FFT_LIBRARY, e.function), 1) << e.function;
    if (*e.dialog) {
      EXPECT_EQ(bstrText(p.DllType) + "|" + bstrText(p.DlgLibrary) + "|" + bstrText(p.DlgCaption), "L|fft.dll| ");
      EXPECT_EQ(vbCheckLibFn(FFT_LIBRARY, e.dialog), 1) << e.dialog;
    }
  }
  const auto* filterParams = static_cast<const ParamRecordHost*>(records[0].Params->pvData);
  EXPECT_EQ(bstrText(filterParams[7].Name) + " " + std::to_string(filterParams[7].Type) + " " + bstrText(filterParams[7].Default),
            "which_type_of_filter 2 0");
  const auto* xy = static_cast<const PinRecordHost*>(records[5].Outputs->pvData);
  EXPECT_EQ(bstrText(xy[2].Name), "X,Y");
  EXPECT_EQ((std::vector<int32_t>{xy[2].Required, xy[2].DataType, xy[2].DefaultType, xy[2].Reserved}),
            (std::vector<int32_t>{0, 0x1f, 2, -1}));
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(FFT_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[6], nullptr);
  EXPECT_EQ(list->Processors[4]->Dialog, nullptr);
  EXPECT_EQ(list->Processors[5]->Params, nullptr);
  dlclose(lib);
}

// Each record pin's TypeMask against what its dispatcher accepts (on any pin that depends on the
// image type: the union over image types). Short is offered by the records on every pin and
// refused on purpose where listed.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr int32_t kAll = 0x1f;
  const int32_t expandSized = ExpandOutputPins<BYTE>::mask(zkPinSide::Output, 0) | ExpandOutputPins<double>::mask(zkPinSide::Output, 0);
  const int32_t compressXY = CompressOtherPins<BYTE>::mask(zkPinSide::Input, 1) | CompressOtherPins<double>::mask(zkPinSide::Input, 1);
  const zk::testing::PinMask pins[] = {
      {"_fftFkt", zkPinSide::Input, 0, FftPins::mask(zkPinSide::Input, 0), kShort},
      {"_fftFkt", zkPinSide::Output, 0, FftPins::mask(zkPinSide::Output, 0), 0},
      {"_ifftFkt", zkPinSide::Input, 0, IfftPins::mask(zkPinSide::Input, 0), kShort},
      {"_ifftFkt", zkPinSide::Output, 0, IfftPins::mask(zkPinSide::Output, 0), kShort},
      {"_filterFkt", zkPinSide::Input, 0, FilterPins::mask(zkPinSide::Input, 0), kShort},
      {"_filterFkt", zkPinSide::Output, 0, FilterPins::mask(zkPinSide::Output, 0), 0},
      {"_normFkt", zkPinSide::Input, 0, NormPins::mask(zkPinSide::Input, 0), kShort},
      {"_normFkt", zkPinSide::Output, 0, NormPins::mask(zkPinSide::Output, 0), kShort},
      {"_expandFkt", zkPinSide::Input, 0, ExpandImagePin::mask(zkPinSide::Input, 0), kShort},
      {"_expandFkt", zkPinSide::Output, 0, expandSized, 0},
      {"_expandFkt", zkPinSide::Output, 1, ExpandOutputPins<BYTE>::mask(zkPinSide::Output, 1), 0},
      {"_compressFkt", zkPinSide::Input, 0, CompressImagePin::mask(zkPinSide::Input, 0), kShort},
      {"_compressFkt", zkPinSide::Input, 1, compressXY, 0},
      {"_compressFkt", zkPinSide::Output, 0, CompressOtherPins<float>::mask(zkPinSide::Output, 0), 0},
  };
  EXPECT_EQ(ExpandOutputPins<float>::mask(zkPinSide::Output, 0), kAll & ~kShort);
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

TEST(LibraryTest, ShortAndTextStreamsOnTheFirstInputAreRefusedByEveryProcessor) {
  const std::vector<Param> filter = {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(50.0), par(20.0), par(60.0), par(LONG{0})};
  struct Call {
    const char* function;
    std::vector<Param> params;
    size_t inputs, outputs;
  } calls[] = {{"_fftFkt", {par(LONG{0})}, 1, 1},   {"_ifftFkt", {par(LONG{0})}, 1, 1}, {"_filterFkt", filter, 1, 1},
               {"_normFkt", {par(2.0), par(LONG{1})}, 1, 1}, {"_expandFkt", {}, 1, 2}, {"_compressFkt", {}, 2, 1}};
  for (const Call& c : calls)
    for (zkType type : {zkSHORT, zkSTRING}) {
      std::vector<InputPin> inputs(c.inputs, unconnectedIn(zkDOUBLE));
      inputs[0] = unconnectedIn(type);
      auto r = library().call(c.function, inputs, std::vector<OutputPin>(c.outputs, out(zkDOUBLE)), c.params);
      EXPECT_EQ(r.returned, 0) << c.function;
      EXPECT_EQ(r.error, refusal("Input", 1)) << c.function;
    }
}

}  // namespace
}  // namespace fftlib::testing
