// The library frame: the record as the kernel copies it, the exports it names, and the agreement
// of its TypeMasks with what the dispatcher accepts.
#include "klusterin_testing.h"
#include "lbg.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace klusterin::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesTheOneRecordAndItsExportsExist) {
  HostRecords records(KLUSTERIN_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Klusterin.dll");
  EXPECT_EQ(records.library().Reserved, 0);
  ASSERT_EQ(records.size(), 1u);
  const ProcessorRecordHost& p = records[0];
  EXPECT_EQ(bstrText(p.Function), "_KlusterinsrcFkt");
  EXPECT_EQ(bstrText(p.Caption), "LBG-Clustering");
  EXPECT_EQ(bstrText(p.FunctionId), "7D665BC4-9755-11D3-A70C-00104B50ABF5");
  EXPECT_EQ(bstrText(p.Path), "Tessmir\\Clustering\\");
  EXPECT_EQ(p.OutPutType, -1);
  EXPECT_EQ(bstrText(p.DllType) + "|" + bstrText(p.DlgLibrary) + "|" + bstrText(p.DlgFunction),
            "L|Klusterin.dll|DlgKlusterinsrcFkt");
  std::string params;
  for (size_t i = 0; i < HostRecords::count(p.Params); ++i) {
    const auto& r = HostRecords::entry<ParamRecordHost>(p.Params, i);
    params += bstrText(r.Name) + ":" + std::to_string(r.Type) + ":" + bstrText(r.Default) + " ";
  }
  EXPECT_EQ(params,
            "CodeBookType:2:0 CB_Vektor_Count:2:1 UnUsed:2:0 LimitCostFkt:4:1 Iterations:2:1 DistanceType:2:0 ");
  const auto& input = HostRecords::entry<PinRecordHost>(p.Inputs, 0);
  const auto& output = HostRecords::entry<PinRecordHost>(p.Outputs, 0);
  EXPECT_EQ(bstrText(input.Name) + "|" + bstrText(output.Name), "Eingangsvektoren|Ausgangsvektoren");
  EXPECT_EQ((std::vector<int32_t>{input.Required, input.DataType, input.DefaultType, output.Required}),
            (std::vector<int32_t>{-1, 29, 4, -1}));
  ASSERT_EQ(HostRecords::count(p.Infos), 3u);
  for (const char* fn : {"_KlusterinsrcFkt", "DlgKlusterinsrcFkt"})
    EXPECT_EQ(vbCheckLibFn(KLUSTERIN_LIBRARY, fn), 1) << fn;
}

TEST(LibraryTest, RecordMasksAgreeWithTheDispatcher) {
  for (zkPinSide side : {zkPinSide::Input, zkPinSide::Output})
    zk::testing::expectMaskAgrees(kProcessorList, {"_KlusterinsrcFkt", side, 0, LbgPins::mask(side, 0)});
}

}  // namespace
}  // namespace klusterin::testing
