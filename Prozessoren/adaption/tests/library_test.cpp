// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of the records' TypeMasks with what the dispatcher accepts.
#include "adaption_testing.h"
#include "pins.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace adaption::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesBothRecordsAndTheirExportsExist) {
  HostRecords records(ADAPTION_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "adaption.dll");
  EXPECT_EQ(records.library().Reserved, 1);
  ASSERT_EQ(records.size(), 2u);

  const ProcessorRecordHost& local = records[0];
  EXPECT_EQ(bstrText(local.Function), "_adaptionsrcFkt");
  EXPECT_EQ(bstrText(local.Caption), "Lokale Adaption");
  EXPECT_EQ(bstrText(local.FunctionId), "59890FF0-86FB-11d3-91D2-FA5012000000");
  EXPECT_EQ(bstrText(local.Path), "Bildverarbeitung\\Filter\\");
  EXPECT_EQ(bstrText(local.DllType) + "|" + bstrText(local.DlgLibrary) + "|" + bstrText(local.DlgFunction),
            "L|adaption.dll|DlgadaptionsrcFkt");
  std::string params;
  for (size_t i = 0; i < HostRecords::count(local.Params); ++i) {
    const auto& p = HostRecords::entry<ParamRecordHost>(local.Params, i);
    params += bstrText(p.Name) + ":" + std::to_string(p.Type) + ":" + bstrText(p.Default) + " ";
  }
  EXPECT_EQ(params,
            "Method:2:0 BoxSize:2:5 AverageType:2:0 Sigma:3:0.1 ShowAverage:2:0 Anisotropic:2:0 AiThreshold:4:128 ");

  const ProcessorRecordHost& fovea = records[1];
  EXPECT_EQ(bstrText(fovea.Function), "_Fowea");
  EXPECT_EQ(bstrText(fovea.Caption), "Fovea");
  EXPECT_EQ(bstrText(fovea.FunctionId), "14CA3CE0-5663-11D4-BA8E-00E07D7ADE9A");
  EXPECT_EQ(bstrText(fovea.Path), "Tamsel\\");
  EXPECT_EQ(bstrText(fovea.DllType) + "|" + bstrText(fovea.DlgFunction) + "|" + bstrText(fovea.DlgCaption), "|| ");
  EXPECT_EQ(HostRecords::count(fovea.Params), 0u);

  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(records[i].OutPutType, -1);
    ASSERT_EQ(HostRecords::count(records[i].Infos), 3u);
    for (SAFEARRAY* pins : {records[i].Inputs, records[i].Outputs}) {
      ASSERT_EQ(HostRecords::count(pins), 1u);
      const auto& pin = HostRecords::entry<PinRecordHost>(pins, 0);
      EXPECT_EQ(bstrText(pin.Name), "Bilddaten");
      EXPECT_EQ((std::vector<int32_t>{pin.Required, pin.DataType, pin.DefaultType}), (std::vector<int32_t>{-1, 29, 0}));
    }
  }
  for (const char* fn : {"_adaptionsrcFkt", "_Fowea", "DlgadaptionsrcFkt"})
    EXPECT_EQ(vbCheckLibFn(ADAPTION_LIBRARY, fn), 1) << fn;
}

TEST(LibraryTest, RecordMasksAgreeWithTheDispatcher) {
  for (const char* fn : {"_adaptionsrcFkt", "_Fowea"})
    for (zkPinSide side : {zkPinSide::Input, zkPinSide::Output})
      zk::testing::expectMaskAgrees(kProcessorList, {fn, side, 0, ImagePins::mask(side, 0)});
}

}  // namespace
}  // namespace adaption::testing
