// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "concat.hpp"
#include "feature_object.hpp"
#include "feldrun_testing.h"
#include "records.hpp"
#include "normalise.hpp"
#include "region.hpp"
#include "select_feature.hpp"
#include "tiling.hpp"
#include "zkEx.h"
#include "zkRecordMasks.h"

namespace feldrun::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesTenRecordsInCatalogueOrder) {
  HostRecords records(FELDRUN_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "");
  EXPECT_EQ(records.library().Reserved, 1);
  ASSERT_EQ(records.size(), 10u);
  struct Expected {
    const char* function;
    const char* caption;
    const char* id;
    const char* path;
    const char* dialog;
    size_t params, inputs, outputs;
  } expected[] = {
      {"_ExtractAllg", "Extrakt", "D04BB901-74D3-11d1-BAFB-FC516B75B118", "Datenmanipulation\\", "DlgExtractAllg", 13, 2, 1},
      {"_SelectFeat", "Select Feature", "3669ABE0-B276-11d1-8C13-0040335460AC", "Merkmalselektion\\", "DlgSelectFeature", 1, 2, 1},
      {"_NormaliseTrain", "Normalisierer (T)", "10EE25B0-B344-11d1-8C16-0040335460AC", "Datenmanipulation\\", "", 0, 1, 2},
      {"_NormaliseRecall", "Normalisierer (R)", "6CAFBBF0-B344-11d1-8C16-0040335460AC", "Datenmanipulation\\", "", 0, 2, 1},
      {"_ExtractFeat", "Extrakt Feat", "5689CE31-B37C-11d1-8C19-0040335460AC", "Datenmanipulation\\", "DlgExtractFeat", 2, 1, 1},
      {"_ConcatFeat", "Concat Feat", "5689CE32-B37C-11d1-8C19-0040335460AC", "Datenmanipulation\\", "DlgConcatFeat", 1, 2, 1},
      {"_ConcatVec", "Concat Obj", "5689CE33-B37C-11d1-8C19-0040335460AC", "Datenmanipulation\\", "", 0, 2, 1},
      {"_ConcatExtractMult", "Concat ExtrMult", "6D5F92C0-95C9-11d3-9236-7E679C000000", "Datenmanipulation\\", "", 0, 1, 1},
      {"_ExtractMult", "Extrakt Mult", "D1208F80-2ACD-11d2-B2D1-D2FBFACF77BB", "Datenmanipulation\\", "DlgExtractMult", 17, 2, 2},
      {"_ExtractObj", "Extrakt Obj", "1BFA6C80-AA83-11d2-A4CB-0000B45DA5F2", "Datenmanipulation\\", "DlgExtractObj", 2, 1, 1},
  };
  for (size_t i = 0; i < 10; ++i) {
    const ProcessorRecordHost& p = records[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.caption);
    EXPECT_EQ(bstrText(p.Function), e.function);
    EXPECT_EQ(bstrText(p.Caption), e.caption);
    EXPECT_EQ(bstrText(p.FunctionId), e.id);
    EXPECT_EQ(bstrText(p.Path), e.path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DlgFunction), e.dialog);
    if (*e.dialog != '\0') {
      EXPECT_EQ(bstrText(p.DllType) + "|" + bstrText(p.DlgLibrary) + "|" + bstrText(p.DlgCaption), "L|| ");
    }
    EXPECT_EQ(HostRecords::count(p.Params), e.params);
    EXPECT_EQ(HostRecords::count(p.Inputs), e.inputs);
    EXPECT_EQ(HostRecords::count(p.Outputs), e.outputs);
    EXPECT_EQ(HostRecords::count(p.Infos), 3u);
    EXPECT_EQ(vbCheckLibFn(FELDRUN_LIBRARY, e.function), 1);
    if (*e.dialog != '\0') {
      EXPECT_EQ(vbCheckLibFn(FELDRUN_LIBRARY, e.dialog), 1);
    }
  }
  // The parameters of "Extrakt Mult", with their defaults.
  std::string names;
  for (size_t k = 0; k < 17; ++k) {
    const auto& param = HostRecords::entry<ParamRecordHost>(records[8].Params, k);
    names += bstrText(param.Name) + "=" + bstrText(param.Default) + " ";
    EXPECT_EQ(param.Type, zkLONG);
  }
  EXPECT_EQ(names,
            "x=0 y=0 startz=0 startpl=0 dx=0 dy=0 endz=0 endpl=0 selx=0 sely=0 selz=0 selpl=0 XCount=0 YCount=0 "
            "YIncr=0 XIncr=0 CreateName=1 ");
  const auto& select = HostRecords::entry<ParamRecordHost>(records[4].Params, 0);
  EXPECT_EQ(bstrText(select.Name) + " " + std::to_string(select.Type), "Select 5");
}

TEST(LibraryTest, TheListIsFilledOnTheFirstCallAndTheSameOnEveryCall) {
  void* lib = dlopen(FELDRUN_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Reserved, 0);
  for (size_t i = 0; i < 10; ++i) EXPECT_STREQ(list->Processors[i]->Caption, kProcessorRecords[i]->Caption) << i;
  EXPECT_EQ(list->Processors[10], nullptr);
  // No dialog and no parameter list, but pins, for the two normalisers and two concatenations.
  for (int i : {2, 3, 6, 7}) {
    EXPECT_EQ(list->Processors[i]->Dialog, nullptr);
    EXPECT_EQ(list->Processors[i]->Params, nullptr);
    EXPECT_NE(list->Processors[i]->Inputs, nullptr);
  }
  for (size_t i = 0; i < 10; ++i)
    for (const PinRecord* pin : {list->Processors[i]->Inputs, list->Processors[i]->Outputs})
      for (; pin->Name != nullptr; ++pin) EXPECT_EQ(pin->Reserved, -1);
  auto text = reinterpret_cast<zkGetStringFn>(dlsym(lib, "zkGetString"));
  EXPECT_STREQ(text(1072), "Inverse Selection");
  EXPECT_EQ(text(1073), nullptr);
  dlclose(lib);
}

TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  std::vector<const ProcessorRecord*> terminated(kProcessorRecords.begin(), kProcessorRecords.end());
  terminated.push_back(nullptr);
  const ProcessorList list{terminated.data(), 0};
  using zk::testing::PinMask;
  const PinMask pins[] = {
      {"_ExtractAllg", zkPinSide::Input, 0, RegionPins::mask(zkPinSide::Input, 0), kShort},
      {"_ExtractAllg", zkPinSide::Input, 1, RegionPins::mask(zkPinSide::Input, 1), kShort},
      {"_ExtractAllg", zkPinSide::Output, 0, RegionPins::mask(zkPinSide::Output, 0), kShort},
      {"_ExtractFeat", zkPinSide::Input, 0, SelectionPins::mask(zkPinSide::Input, 0), kShort},
      {"_ExtractFeat", zkPinSide::Output, 0, SelectionPins::mask(zkPinSide::Output, 0), kShort},
      {"_ExtractObj", zkPinSide::Input, 0, SelectionPins::mask(zkPinSide::Input, 0), kShort},
      {"_ExtractObj", zkPinSide::Output, 0, SelectionPins::mask(zkPinSide::Output, 0), kShort},
      {"_SelectFeat", zkPinSide::Input, 0, SelectFeaturePins::mask(zkPinSide::Input, 0), kShort},
      {"_SelectFeat", zkPinSide::Input, 1, SelectFeaturePins::mask(zkPinSide::Input, 1), kShort},
      {"_SelectFeat", zkPinSide::Output, 0, SelectFeaturePins::mask(zkPinSide::Output, 0), kShort},
      {"_NormaliseTrain", zkPinSide::Input, 0, NormaliseTrainPins::mask(zkPinSide::Input, 0), kShort},
      {"_NormaliseTrain", zkPinSide::Output, 0, NormaliseTrainPins::mask(zkPinSide::Output, 0), kShort},
      {"_NormaliseTrain", zkPinSide::Output, 1, NormaliseTrainPins::mask(zkPinSide::Output, 1), kShort},
      {"_NormaliseRecall", zkPinSide::Input, 0, NormaliseRecallPins::mask(zkPinSide::Input, 0), kShort},
      {"_NormaliseRecall", zkPinSide::Input, 1, NormaliseRecallPins::mask(zkPinSide::Input, 1), kShort},
      {"_NormaliseRecall", zkPinSide::Output, 0, NormaliseRecallPins::mask(zkPinSide::Output, 0), kShort},
      {"_ConcatFeat", zkPinSide::Input, 0, ConcatPins::mask(zkPinSide::Input, 0), kShort},
      {"_ConcatFeat", zkPinSide::Input, 1, ConcatPins::mask(zkPinSide::Input, 1), kShort},
      {"_ConcatFeat", zkPinSide::Output, 0, ConcatPins::mask(zkPinSide::Output, 0), kShort},
      {"_ConcatVec", zkPinSide::Input, 0, ConcatPins::mask(zkPinSide::Input, 0), kShort},
      {"_ConcatVec", zkPinSide::Input, 1, ConcatPins::mask(zkPinSide::Input, 1), kShort},
      {"_ConcatVec", zkPinSide::Output, 0, ConcatPins::mask(zkPinSide::Output, 0), kShort},
      {"_ConcatExtractMult", zkPinSide::Input, 0, ConcatTilesPins::mask(zkPinSide::Input, 0), kShort},
      {"_ConcatExtractMult", zkPinSide::Output, 0, ConcatTilesPins::mask(zkPinSide::Output, 0), kShort},
      {"_ExtractMult", zkPinSide::Input, 0, ExtractMultPins::mask(zkPinSide::Input, 0)},
      {"_ExtractMult", zkPinSide::Input, 1, ExtractMultPins::mask(zkPinSide::Input, 1)},
      {"_ExtractMult", zkPinSide::Output, 0, ExtractMultPins::mask(zkPinSide::Output, 0)},
      {"_ExtractMult", zkPinSide::Output, 1, ExtractMultPins::mask(zkPinSide::Output, 1)},
  };
  for (const PinMask& p : pins) zk::testing::expectMaskAgrees(list, p);
}

// "Extrakt Mult" reads its four pins in order and stops at the first it does not serve.
TEST(LibraryTest, TheTilingDispatchReadsItsFourPinsInOrder) {
  struct Case {
    std::vector<int32_t> types;  // picture in, mask in, picture out, classes out
    std::string outcome;
  } cases[] = {
      {{zkDOUBLE, zkBYTE, zkLONG, zkBYTE}, "4 0 2 0"},
      {{zkBYTE, zkBYTE, zkBYTE, zkBYTE}, "0 0 0 0"},
      {{zkFLOAT, zkDOUBLE, zkFLOAT, zkLONG}, "3 4 3 2"},
      {{zkBYTE, zkFLOAT, zkSHORT, zkBYTE}, refusal("Input", 2)},
      {{zkSHORT, zkFLOAT, zkSHORT, zkFLOAT}, refusal("Input", 1)},
      {{zkBYTE, zkBYTE, zkSHORT, zkBYTE}, refusal("Output", 1)},
      {{zkBYTE, zkBYTE, zkBYTE, zkFLOAT}, refusal("Output", 2)},
  };
  for (const Case& c : cases) {
    std::vector<int> asked;
    std::string outcome;
    auto read = [&](zkPinSide side, int pin) {
      const size_t k = (side == zkPinSide::Input ? 0 : 2) + static_cast<size_t>(pin);
      asked.push_back(static_cast<int>(k));
      return c.types[k];
    };
    try {
      ExtractMultPins::dispatchWith(read, [&](auto a, auto b, auto o, auto k) {
        outcome = std::to_string(zkTypeOf<zk::TypeOf<decltype(a)>>) + " " + std::to_string(zkTypeOf<zk::TypeOf<decltype(b)>>) +
                  " " + std::to_string(zkTypeOf<zk::TypeOf<decltype(o)>>) + " " +
                  std::to_string(zkTypeOf<zk::TypeOf<decltype(k)>>);
      });
    } catch (zkEx* e) {
      outcome = e->GetInfoTxt();
      delete e;
    }
    EXPECT_EQ(outcome, c.outcome);
    for (size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], static_cast<int>(i));
  }
}

}  // namespace
}  // namespace feldrun::testing
