// The library frame: the records as the kernel copies them, the exports they name, and the
// agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include <set>

#include "fundor_testing.h"
#include "confusion.hpp"
#include "jpg_file.hpp"
#include "nif_file.hpp"
#include "pic_show.hpp"
#include "placeholders.hpp"
#include "random.hpp"
#include "records.hpp"
#include "zkRecordMasks.h"
#include "send_message.hpp"
#include "std_format.hpp"
#include "stich_probe.hpp"
#include "zkd_file.hpp"

namespace fundor::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesSeventeenRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(FUNDOR_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Fundor.dll");
  ASSERT_EQ(records.size(), 17u);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"_InStichProbe", "1F713D54-5FFB-11d1-B1C0-0020182C2F2F"}, {"zkPPicShow", "1F713D56-5FFB-11d1-B1C0-0020182C2F2F"},
      {"zkKonMatrix", "BCCCCD25-75F9-11d1-BAFB-F7BB833E9276"},   {"outWW", "BCCCCD29-75F9-11d1-BAFB-F7BB833E9276"},
      {"outText", "433B7A50-A1E3-11d1-8BC2-0040335460AC"},       {"zkK_ErrVis", "B09CF020-B78A-11d1-B2D1-AEBB8D3CFE07"},
      {"NullDevice", "EF37EBD0-2C3C-11d2-98C0-0000B45DA5F2"},    {"_Random", "626C0070-3E8F-11d2-98F5-0000B45DA5F2"},
      {"outChart", "8FBAF440-797E-11d2-B878-0020182C2F2F"},      {"_StdFormat", "760F0D70-AA0E-11d2-9948-0000B45DA5F2"},
      {"FileInput", "A891DDA0-DAF7-11d2-996F-56D8A1000000"},     {"FileOutput", "C4B22920-DAF7-11d2-996F-56D8A1000000"},
      {"_zkSendMessage", "382236F0-4101-11d3-9B0C-00104B16AC63"}, {"Output", "A66BC530-D3D5-11d1-8C85-0040335460AC"},
      {"Out_dfdf", "658F8480-F0BC-11d1-8CC4-CFFF85744B5E"},      {"Input", "A73A1840-CB2E-11d1-8C6D-0040335460AC"},
      {"_O_to_R", "F0559650-3E5A-11d2-98F3-0000B45DA5F2"}};
  std::set<std::string> ids;
  for (size_t i = 0; i < expected.size(); ++i) {
    const ProcessorRecordHost& p = records[i];
    EXPECT_EQ(bstrText(p.Function), expected[i].first);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].second);
    EXPECT_EQ(vbCheckLibFn(FUNDOR_LIBRARY, expected[i].first), 1) << expected[i].first;
    ids.insert(bstrText(p.FunctionId));
  }
  EXPECT_EQ(ids.size(), 17u);
  // "Std Format" in full: its dialog, parameters and pins as the program sees them.
  const ProcessorRecordHost& stdFormat = records[9];
  EXPECT_EQ(bstrText(stdFormat.Caption), "Std Format");
  EXPECT_EQ(bstrText(stdFormat.Path), "Experimentell\\");
  EXPECT_EQ(bstrText(stdFormat.DllType) + "|" + bstrText(stdFormat.DlgLibrary) + "|" + bstrText(stdFormat.DlgFunction), "L|Fundor.dll|DlgStdFormat");
  const auto* params = static_cast<const ParamRecordHost*>(stdFormat.Params->pvData);
  EXPECT_EQ(bstrText(params[2].Name) + " " + std::to_string(params[2].Type) + " " + bstrText(params[2].Default), "UpThreshold 4 0");
  const auto* pin = static_cast<const PinRecordHost*>(stdFormat.Inputs->pvData);
  EXPECT_EQ((std::vector<int32_t>{pin[1].Required, pin[1].DataType, pin[1].DefaultType, pin[1].Reserved}),
            (std::vector<int32_t>{-1, 0x1f, 4, -1}));
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(FUNDOR_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[17], nullptr);
  const ProcessorRecord* konMatrix = list->Processors[2];
  EXPECT_EQ(konMatrix->Dialog, nullptr);
  EXPECT_EQ(konMatrix->Params, nullptr);
  EXPECT_EQ(list->Processors[0]->Inputs[0].Name, nullptr);  // present, holding only the end entry
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list. A type the record offers and the
// dispatcher refuses must be a refusal the processor makes on purpose, listed here.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  const zk::testing::PinMask pins[] = {
      {"_StdFormat", zkPinSide::Input, 0, StdFormatPins::mask(zkPinSide::Input, 0), kShort},
      {"_StdFormat", zkPinSide::Output, 0, StdFormatPins::mask(zkPinSide::Output, 0), 0},
      {"_Random", zkPinSide::Output, 0, RandomPins::mask(zkPinSide::Output, 0), kShort},
      {"FileInput", zkPinSide::Output, 0, zkIOzkd::LoadPins::mask(zkPinSide::Output, 0), kShort},
      {"_O_to_R", zkPinSide::Input, 0, OToRPins::mask(zkPinSide::Input, 0), 0x05},
      {"_O_to_R", zkPinSide::Output, 0, OToRPins::mask(zkPinSide::Output, 0), 0x05},
      {"_O_to_R", zkPinSide::Output, 1, OToRPins::mask(zkPinSide::Output, 1), 0x05},
      {"_O_to_R", zkPinSide::Output, 2, OToRPins::mask(zkPinSide::Output, 2), 0x05},
      {"_InStichProbe", zkPinSide::Output, 0, StichProbePins::mask(zkPinSide::Output, 0), kShort},
      {"zkPPicShow", zkPinSide::Input, 0, PicShowPins::mask(zkPinSide::Input, 0), kShort},
      {"zkK_ErrVis", zkPinSide::Input, 0, ErrVisPins::mask(zkPinSide::Input, 0), 0},
      {"zkK_ErrVis", zkPinSide::Input, 1, ErrVisPins::mask(zkPinSide::Input, 1), 0},
      {"zkK_ErrVis", zkPinSide::Output, 0, ErrVisPins::mask(zkPinSide::Output, 0), 0},
      {"_zkSendMessage", zkPinSide::Input, 0, SendMessagePins::mask(zkPinSide::Input, 0), 0},
      {"FileOutput", zkPinSide::Input, 0, zkIOjpg::SavePins::mask(zkPinSide::Input, 0), kShort},
      {"FileOutput", zkPinSide::Input, 0, zkIOnif::SavePins::mask(zkPinSide::Input, 0), kShort},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

TEST(LibraryTest, OToRAcceptsOnlyDouble) {
  auto r = fundor().call("_O_to_R", {in(matrix(zkDOUBLE, 1, 1, {1}))}, {out(zkDOUBLE), out(zkDOUBLE), out(zkLONG)});
  EXPECT_EQ(r.error, refusal("Output", 3));
  r = fundor().call("_O_to_R", {in(matrix(zkDOUBLE, 1, 1, {1}))}, {out(zkDOUBLE), out(zkDOUBLE), out(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty() && r.outputs[1].empty() && r.outputs[2].empty());
}

}  // namespace
}  // namespace fundor::testing
