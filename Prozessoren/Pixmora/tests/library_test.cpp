// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include <functional>
#include <set>

#include "colour_planes.hpp"
#include "generate.hpp"
#include "pixmora_testing.h"
#include "records.hpp"
#include "scalar_ops.hpp"
#include "two_image.hpp"

namespace pixmora::testing {
namespace {

// The compute exports this library has built, with the pins their dispatchers declare.
using MaskOf = std::function<int32_t(zkPinSide, int)>;
const std::vector<std::pair<std::string, MaskOf>>& builtProcessors() {
  static const MaskOf image = [](zkPinSide s, int p) { return ImagePins::mask(s, p); };
  static const MaskOf scalar = [](zkPinSide s, int p) { return ScalarPins::mask(s, p); };
  static const MaskOf generator = [](zkPinSide s, int p) { return GeneratorPins::mask(s, p); };
  static const MaskOf split = [](zkPinSide s, int p) { return SplitPins::mask(s, p); };
  static const MaskOf join = [](zkPinSide s, int p) { return JoinPins::mask(s, p); };
  static const MaskOf two = [](zkPinSide s, int p) { return TwoImagePins::mask(s, p); };
  static const std::vector<std::pair<std::string, MaskOf>> built = {
      {"_RGBJoin", join},          {"_RGBSplitt", split},           {"_AbsDiffImage", two},
      {"_AddImage", two},          {"_SubImage", two},              {"_MultImage", two},
      {"_DivImage", two},          {"_BlendImage", two},            {"_AndImage", two},
      {"_OrImage", two},
      {"_MittelWert", image},      {"_BinAdaptThreshImage", image}, {"_BinImage", image},
      {"_ScalarAddImage", scalar}, {"_ScalarSubImage", scalar},     {"_ScalarMultImage", scalar},
      {"_ScalarDivImage", scalar}, {"_Negate", image},              {"_Pertur", image},
      {"_ConstImage", generator},  {"_ImagePlane", generator},      {"_SquareImage", image},
      {"_NotImage", image},        {"_Norm", image},                {"_MittelSigma", image},
      {"_TransformImage", image}};
  return built;
}

TEST(LibraryTest, TheKernelCopiesTwentySixRecordsInCatalogueOrder) {
  HostRecords records(PIXMORA_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "");
  EXPECT_EQ(records.library().Reserved, 1);
  ASSERT_EQ(records.size(), 26u);
  // Export, function identifier, dialog export ("" for none).
  const std::vector<std::vector<std::string>> expected = {
      {"_RGBJoin", "1F713D58-5FFB-11d1-B1C0-0020182C2F2F", ""},
      {"_RGBSplitt", "1F713D59-5FFB-11d1-B1C0-0020182C2F2F", ""},
      {"_MittelWert", "1F713D60-5FFB-11d1-B1C0-0020182C2F2F", "DlgMittelwert"},
      {"_BinAdaptThreshImage", "A9414C60-B44F-11d1-B2D1-F8B99FED8635", "DlgBinAdapt"},
      {"_BinImage", "A9414C61-B44F-11d1-B2D1-F8B99FED8635", "DlgBin"},
      {"_AbsDiffImage", "A9414C62-B44F-11d1-B2D1-F8B99FED8635", ""},
      {"_AddImage", "B4D0B000-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_SubImage", "B4D0B001-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_MultImage", "B4D0B002-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_DivImage", "B4D0B003-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_ScalarAddImage", "B4D0B004-B46F-11d1-B2D1-F8B99FED8635", "DlgScalar"},
      {"_ScalarSubImage", "B4D0B005-B46F-11d1-B2D1-F8B99FED8635", "DlgScalar"},
      {"_ScalarMultImage", "B4D0B006-B46F-11d1-B2D1-F8B99FED8635", "DlgScalar"},
      {"_ScalarDivImage", "B4D0B007-B46F-11d1-B2D1-F8B99FED8635", "DlgScalar"},
      {"_BlendImage", "B4D0B008-B46F-11d1-B2D1-F8B99FED8635", "DlgBlendImage"},
      {"_Negate", "B4D0B009-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_Pertur", "B4D0B00A-B46F-11d1-B2D1-F8B99FED8635", "DlgScalar"},
      {"_ConstImage", "B4D0B00B-B46F-11d1-B2D1-F8B99FED8635", "DlgConstImage"},
      {"_ImagePlane", "B4D0B00C-B46F-11d1-B2D1-F8B99FED8635", "DlgImagePlane"},
      {"_SquareImage", "B4D0B00D-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_AndImage", "B4D0B00E-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_OrImage", "B4D0B00F-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_NotImage", "B4D0B010-B46F-11d1-B2D1-F8B99FED8635", ""},
      {"_Norm", "645B84E2-B4FD-11d1-B2D1-E2894AF27E0F", ""},
      {"_MittelSigma", "50F91BC0-2AD1-11d2-B2D1-D2FBFACF77BB", ""},
      {"_TransformImage", "A4497EE0-0A72-11d4-A188-0020182C2F2F", "DlgTransform"}};
  std::set<std::string> built;
  for (const auto& b : builtProcessors()) built.insert(b.first);
  for (size_t i = 0; i < expected.size(); ++i) {
    const ProcessorRecordHost& p = records[i];
    SCOPED_TRACE(expected[i][0]);
    EXPECT_EQ(bstrText(p.Function), expected[i][0]);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i][1]);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DlgFunction), expected[i][2]);
    if (!expected[i][2].empty()) {
      EXPECT_EQ(bstrText(p.DllType) + "|" + bstrText(p.DlgLibrary) + "|" + bstrText(p.DlgCaption), "L|| ");
      EXPECT_EQ(vbCheckLibFn(PIXMORA_LIBRARY, expected[i][2].c_str()), 1);
    }
    EXPECT_EQ(vbCheckLibFn(PIXMORA_LIBRARY, expected[i][0].c_str()) == 1, built.count(expected[i][0]) == 1);
  }
  // "BinAdapt" in full: the parameters with their decimal comma, the pins as the program sees them.
  const ProcessorRecordHost& binAdapt = records[3];
  EXPECT_EQ(bstrText(binAdapt.Caption), "BinAdapt");
  EXPECT_EQ(bstrText(binAdapt.Path), "Bildverarbeitung\\Segmentierung\\");
  const auto* params = static_cast<const ParamRecordHost*>(binAdapt.Params->pvData);
  EXPECT_EQ(bstrText(params[4].Name) + " " + std::to_string(params[4].Type) + " " + bstrText(params[4].Default),
            "offset 4 0,1");
  EXPECT_EQ(bstrText(params[5].Name) + " " + std::to_string(params[5].Type) + " " + bstrText(params[5].Default), "TA 2 0");
  // "Scalar MultImage": the optional double-only pin "Scalar".
  const auto* scalarIn = static_cast<const PinRecordHost*>(records[12].Inputs->pvData);
  EXPECT_EQ(bstrText(scalarIn[2].Name), "Scalar");
  EXPECT_EQ((std::vector<int32_t>{scalarIn[2].Required, scalarIn[2].DataType, scalarIn[2].DefaultType}),
            (std::vector<int32_t>{0, 0x10, zkDOUBLE}));
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndHoldsEmptyInputListsAndNullParameterLists) {
  void* lib = dlopen(PIXMORA_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[26], nullptr);
  for (int generator : {17, 18}) {
    ASSERT_NE(list->Processors[generator]->Inputs, nullptr);
    EXPECT_EQ(list->Processors[generator]->Inputs[0].Name, nullptr);
  }
  EXPECT_EQ(list->Processors[5]->Params, nullptr);  // "AbsDiff"
  EXPECT_EQ(list->Processors[5]->Dialog, nullptr);
  // Default types other than BYTE: "MultImage" on all pins, the outputs of "SquareImage" and
  // "Mittel Sigma".
  for (int i = 0; i < 26; ++i) {
    const ProcessorRecord* r = list->Processors[i];
    for (const PinRecord* pin : {r->Inputs, r->Outputs})
      for (; pin->Name != nullptr; ++pin) {
        EXPECT_EQ(pin->Reserved, -1);
        const bool scalarPin = std::string(pin->Name) == "Scalar";
        const bool longPin = i == 8 || (i == 19 && pin == r->Outputs);
        const intptr_t expected = scalarPin || (i == 24 && pin == r->Outputs) ? zkDOUBLE : longPin ? zkLONG : zkBYTE;
        EXPECT_EQ(pin->DefaultType, expected) << r->Caption << " " << pin->Name;
      }
  }
  dlclose(lib);
}

// Each built processor's record pins against its dispatcher's declared pins: the records offer
// exactly the types the bodies accept.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  for (const auto& [function, maskOf] : builtProcessors()) {
    const ProcessorRecord* const* r = kProcessorList.Processors;
    while (*r != nullptr && function != (*r)->Function) ++r;
    ASSERT_NE(*r, nullptr) << function;
    for (zkPinSide side : {zkPinSide::Input, zkPinSide::Output}) {
      const PinRecord* pins = side == zkPinSide::Input ? (*r)->Inputs : (*r)->Outputs;
      int n = 0;
      for (; pins[n].Name != nullptr; ++n)
        EXPECT_EQ(pins[n].DataType, maskOf(side, n)) << function << " pin " << n;
      EXPECT_EQ(maskOf(side, n), 0) << function << ": the dispatcher reads a pin the record lacks";
    }
  }
}

TEST(LibraryTest, TheInputTypeIsJudgedBeforeTheOutputType) {
  for (const auto& [function, maskOf] : builtProcessors()) {
    if (maskOf(zkPinSide::Input, 0) == 0) continue;
    std::vector<InputPin> inputs = {in(matrix(zkSHORT, 1, 1, {1}))};
    if (maskOf(zkPinSide::Input, 1) != 0) inputs.push_back(unconnectedIn(zkDOUBLE));
    const auto r = pixmora().call(function, inputs, {out(zkSHORT)}, {par(1.0), par(1.0), par(1.0)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, refusal("Input", 1)) << function;
    EXPECT_TRUE(r.outputs.empty() || r.outputs[0].empty());
  }
}

}  // namespace
}  // namespace pixmora::testing
