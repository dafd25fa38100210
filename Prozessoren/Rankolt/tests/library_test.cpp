// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of the record's TypeMasks with what the dispatcher accepts.
#include <dlfcn.h>

#include "evaluation.hpp"
#include "rankolt_testing.h"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace rankolt::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesTheOneRecordAndItsExportsExist) {
  HostRecords records(RANKOLT_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Rankolt.dll");
  EXPECT_EQ(records.library().Reserved, 0);
  ASSERT_EQ(records.size(), 1u);
  const ProcessorRecordHost& p = records[0];
  EXPECT_EQ(bstrText(p.Function), "_RankoltsrcFkt");
  EXPECT_EQ(bstrText(p.Caption), "Distanz Topologie");
  EXPECT_EQ(bstrText(p.FunctionId), "E3E53514-98EB-11D3-A70E-00104B50ABF5");
  EXPECT_EQ(bstrText(p.Path), "Gütemaße\\");
  EXPECT_EQ(p.OutPutType, -1);
  EXPECT_EQ(bstrText(p.DllType), "L");
  EXPECT_EQ(bstrText(p.DlgLibrary), "Rankolt.dll");
  EXPECT_EQ(bstrText(p.DlgFunction), "DlgRankoltsrcFkt");
  EXPECT_EQ(vbCheckLibFn(RANKOLT_LIBRARY, "_RankoltsrcFkt"), 1);
  EXPECT_EQ(vbCheckLibFn(RANKOLT_LIBRARY, "DlgRankoltsrcFkt"), 1);
  std::string params;
  for (size_t i = 0; i < HostRecords::count(p.Params); ++i) {
    const auto& r = HostRecords::entry<ParamRecordHost>(p.Params, i);
    params += "[" + bstrText(r.Name) + "]" + std::to_string(r.Type) + ":" + bstrText(r.Default) + " ";
  }
  EXPECT_EQ(params, "[ ]2:0 [ ]2:1 [ ]2:0 [ ]4:1 [ ]2:1 ");
  ASSERT_EQ(HostRecords::count(p.Inputs), 2u);
  EXPECT_EQ(bstrText(HostRecords::entry<PinRecordHost>(p.Inputs, 1).Name), "Eingangsvektoren y");
  const auto& output = HostRecords::entry<PinRecordHost>(p.Outputs, 0);
  EXPECT_EQ(bstrText(output.Name), "Ausgangsvektoren");
  EXPECT_EQ(output.Required, 0);
  ASSERT_EQ(HostRecords::count(p.Infos), 3u);
  EXPECT_EQ(bstrText(HostRecords::entry<InfoPairHost>(p.Infos, 0).Value), "2.0");
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(RANKOLT_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[1], nullptr);
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  EXPECT_EQ(dll()->Infos[3].Key, nullptr);
  dlclose(lib);
}

TEST(LibraryTest, RecordMasksAgreeWithTheDispatcher) {
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  using projqual::EvaluationPins;
  const zk::testing::PinMask pins[] = {
      {"_RankoltsrcFkt", In, 0, EvaluationPins::mask(In, 0)},
      {"_RankoltsrcFkt", In, 1, EvaluationPins::mask(In, 1)},
      {"_RankoltsrcFkt", Out, 0, EvaluationPins::mask(Out, 0)},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

}  // namespace
}  // namespace rankolt::testing
