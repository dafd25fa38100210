// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "evaluation.hpp"
#include "projizierer_testing.h"
#include "records.hpp"
#include "sammon.hpp"
#include "visor.hpp"
#include "zkRecordMasks.h"

namespace projizierer::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesThreeRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(PROJIZIERER_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Projizierer.dll");
  ASSERT_EQ(records.size(), 3u);
  struct Expected {
    const char *function, *caption, *id, *path, *dialog;
    size_t params;
  } expected[] = {
      {"_BewertungsFkt", "Bewertung", "E3E53514-98EB-11D3-A70E-00104B50ABF5", "Tessmir\\Projizierer\\Bewertung\\",
       "DlgBewertung", 3},
      {"_VISORMap", "Visor", "BCCCCD26-75F9-11d1-BAFB-F7BB833E9276", "Tessmir\\Projizierer\\", "", 0},
      {"_SammonMap", "Sammon", "BCCCCD27-75F9-11d1-BAFB-F7BB833E9276", "Tessmir\\Projizierer\\", "DlgSammonMap", 13},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ProcessorRecordHost& p = records[i];
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(bstrText(p.Function), expected[i].function);
    EXPECT_EQ(bstrText(p.Caption), expected[i].caption);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].id);
    EXPECT_EQ(bstrText(p.Path), expected[i].path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DlgFunction), expected[i].dialog);
    EXPECT_EQ(HostRecords::count(p.Params), expected[i].params);
    EXPECT_EQ(vbCheckLibFn(PROJIZIERER_LIBRARY, expected[i].function), 1);
    if (*expected[i].dialog != 0) {
      EXPECT_EQ(bstrText(p.DllType), "L");
      EXPECT_EQ(bstrText(p.DlgLibrary), "Projizierer.dll");
      EXPECT_EQ(vbCheckLibFn(PROJIZIERER_LIBRARY, expected[i].dialog), 1);
    }
    ASSERT_EQ(HostRecords::count(p.Infos), 3u);
    EXPECT_EQ(bstrText(HostRecords::entry<InfoPairHost>(p.Infos, 0).Key), "Version");
    EXPECT_EQ(bstrText(HostRecords::entry<InfoPairHost>(p.Infos, 1).Value), "Norvalis-Team");
    EXPECT_EQ(bstrText(HostRecords::entry<InfoPairHost>(p.Infos, 2).Key), "Compiled");
  }
  const auto& evaluationParam = HostRecords::entry<ParamRecordHost>(records[0].Params, 0);
  EXPECT_EQ(bstrText(evaluationParam.Name) + " " + std::to_string(evaluationParam.Type) + " " +
                bstrText(evaluationParam.Default),
            "Gütemaß 2 0");
  const auto& output = HostRecords::entry<PinRecordHost>(records[0].Outputs, 0);
  EXPECT_EQ(bstrText(output.Name), "Ausgangsvektoren");
  EXPECT_EQ(output.Required, 0);
  std::string sammonParams;
  for (size_t i = 0; i < 13; ++i) {
    const auto& p = HostRecords::entry<ParamRecordHost>(records[2].Params, i);
    sammonParams += bstrText(p.Name) + ":" + std::to_string(p.Type) + ":" + bstrText(p.Default) + " ";
  }
  EXPECT_EQ(sammonParams,
            "minerr:4:0,01 maxsteps:2:100 ziel_dim:2:2 MAGIC:4:0,2 coniter:2:70 maxwidth:4:5 minlearnrate:4:0,01 "
            "minwidth:4:1 nfgaussian:2:0 ldexp:2:0 ENLM:2:0 RefPoint:2:0 RefpointNumber:2:0 ");
  EXPECT_EQ(bstrText(HostRecords::entry<PinRecordHost>(records[1].Inputs, 0).Name), "Merkmale");
  EXPECT_EQ(bstrText(HostRecords::entry<PinRecordHost>(records[2].Outputs, 0).Name), "Projektionspunkte");
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(PROJIZIERER_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(procs()->Processors[1], list->Processors[1]);
  EXPECT_EQ(list->Processors[3], nullptr);
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  EXPECT_EQ(dll()->Reserved, 1);
  EXPECT_EQ(dll()->Infos[3].Key, nullptr);
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list; SHORT is offered on the mapping
// processors' pins and refused at run time on purpose.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  using projqual::EvaluationPins;
  const zk::testing::PinMask pins[] = {
      {"_BewertungsFkt", In, 0, EvaluationPins::mask(In, 0)},   {"_BewertungsFkt", In, 1, EvaluationPins::mask(In, 1)},
      {"_BewertungsFkt", Out, 0, EvaluationPins::mask(Out, 0)}, {"_VISORMap", In, 0, VisorPins::mask(In, 0), kShort},
      {"_VISORMap", Out, 0, VisorPins::mask(Out, 0), kShort},   {"_SammonMap", In, 0, SammonPins::mask(In, 0), kShort},
      {"_SammonMap", Out, 0, SammonPins::mask(Out, 0), kShort},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

}  // namespace
}  // namespace projizierer::testing
