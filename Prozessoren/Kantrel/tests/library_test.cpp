// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of the records' TypeMasks with what the dispatcher accepts.
#include "filter.hpp"
#include "kantrel_testing.h"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace kantrel::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesTheSevenRecordsAndTheirExportsExist) {
  HostRecords records(KANTREL_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Kantrel.dll");
  EXPECT_EQ(records.library().Reserved, 1);
  struct Expected {
    const char* function;
    const char* caption;
    const char* id;
    const char* path;
  } expected[] = {
      {"Sobel", "Sobel", "7F0906E0-B4EA-11d1-B2D1-9780A04B5B1C", "Bildverarbeitung\\Filter\\"},
      {"Laplace", "Laplace", "645B84E0-B4FD-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Filter\\"},
      {"Roberts", "Roberts", "645B84E1-B4FD-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Filter\\"},
      {"Median", "Median", "0C9D7080-B50A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Rang Filter\\"},
      {"Minimum", "Minimum", "0C9D7081-B50A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Rang Filter\\"},
      {"Maximum", "Maximum", "0C9D7082-B50A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Rang Filter\\"},
      {"Histo_Ausgleich", "Histo Equ", "90318AE0-B51D-11d1-B2D1-E2894AF27E0F",
       "Bildverarbeitung\\Arithmetik\\Monadische\\"},
  };
  ASSERT_EQ(records.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    const ProcessorRecordHost& p = records[i];
    SCOPED_TRACE(expected[i].function);
    EXPECT_EQ(bstrText(p.Function), expected[i].function);
    EXPECT_EQ(bstrText(p.Caption), expected[i].caption);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].id);
    EXPECT_EQ(bstrText(p.Path), expected[i].path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(HostRecords::count(p.Params), 0u);
    EXPECT_EQ(vbCheckLibFn(KANTREL_LIBRARY, expected[i].function), 1);
    for (SAFEARRAY* pins : {p.Inputs, p.Outputs}) {
      ASSERT_EQ(HostRecords::count(pins), 1u);
      const auto& pin = HostRecords::entry<PinRecordHost>(pins, 0);
      EXPECT_EQ(bstrText(pin.Name), "Bilddaten");
      EXPECT_EQ((std::vector<int32_t>{pin.Required, pin.DataType, pin.DefaultType}), (std::vector<int32_t>{-1, 31, 4}));
    }
    EXPECT_EQ(bstrText(p.DllType), i == 1 ? "L" : "");
    ASSERT_EQ(HostRecords::count(p.Infos), 3u);
  }
  EXPECT_EQ(bstrText(records[1].DlgLibrary), "Kantrel.dll");
  EXPECT_EQ(bstrText(records[1].DlgFunction), "DlgLaplace");
  EXPECT_EQ(vbCheckLibFn(KANTREL_LIBRARY, "DlgLaplace"), 1);
}

TEST(LibraryTest, RecordMasksAgreeWithTheDispatcherWhichRefusesShortOnPurpose) {
  constexpr int32_t kShort = 1 << zkSHORT;
  for (const char* fn : {"Sobel", "Laplace", "Roberts", "Median", "Minimum", "Maximum", "Histo_Ausgleich"})
    for (zkPinSide side : {zkPinSide::Input, zkPinSide::Output})
      zk::testing::expectMaskAgrees(kProcessorList, {fn, side, 0, FilterPins::mask(side, 0), kShort});
}

}  // namespace
}  // namespace kantrel::testing
