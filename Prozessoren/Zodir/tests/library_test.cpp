// The library frame: the records as the kernel copies them, the exports they name, the agreement
// of each record's TypeMask with what the dispatchers accept, and the dispatch refusals.
#include <dlfcn.h>

#include "contour.hpp"
#include "records.hpp"
#include "segments.hpp"
#include "segmentation_histogram.hpp"
#include "segmentation_levels.hpp"
#include "zkRecordMasks.h"
#include "zodir_testing.h"
#include "zodir_transform.hpp"

namespace zodir::testing {
namespace {

std::string paramText(const ProcessorRecordHost& p, size_t i) {
  const auto& r = HostRecords::entry<ParamRecordHost>(p.Params, i);
  return bstrText(r.Name) + " " + std::to_string(r.Type) + " " + bstrText(r.Default);
}

std::string pinText(SAFEARRAY* pins, size_t i) {
  const auto& r = HostRecords::entry<PinRecordHost>(pins, i);
  return bstrText(r.Name) + " " + std::to_string(r.Required) + " " + std::to_string(r.DataType) + " " +
         std::to_string(r.DefaultType) + " " + std::to_string(r.Reserved);
}

TEST(LibraryTest, TheKernelCopiesFiveRecordsInCatalogueOrder) {
  HostRecords records(ZODIR_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "zodir.dll");
  EXPECT_EQ(records.library().Reserved, 1);
  ASSERT_EQ(records.size(), 5u);
  struct Expected {
    const char *function, *caption, *id, *path, *dialog;
    size_t params, inputs;
  } expected[] = {
      {"_zodirFkt", "Zodir Geraden", "4BDF2FC0-36EE-11d2-9D6A-648906C10000", "Bildverarbeitung\\Houghtransformation\\",
       "DlghoughFkt", 19, 1},
      {"_streckendetFkt", "Strecken Detektion", "BEAFBE60-4775-11d2-9D6A-608906C10000",
       "Bildverarbeitung\\Houghtransformation\\", "DlgstreckenFkt", 5, 3},
      {"_konturFkt", "Kontur Erkennung", "F0B88640-5BEC-11d2-9D6A-ACAA06C10000", "Bildverarbeitung\\Merkmalbildung\\",
       "DlgkonturFkt", 13, 2},
      {"_binaerFkt", "Multi Level Segmentation", "C5867480-71DD-11d2-9D6C-A0B705C10000",
       "Bildverarbeitung\\Segmentierung\\", "DlgbinaerFkt", 31, 1},
      {"_histoFkt", "Histo Segmentation", "4BC59260-74A9-11d2-9D6C-C0AA06C10000", "Bildverarbeitung\\Merkmalbildung\\",
       "DlghistoFkt", 7, 1},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].caption);
    const ProcessorRecordHost& p = records[i];
    EXPECT_EQ(bstrText(p.Function), expected[i].function);
    EXPECT_EQ(bstrText(p.Caption), expected[i].caption);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].id);
    EXPECT_EQ(bstrText(p.Path), expected[i].path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DllType) + "|" + bstrText(p.DlgLibrary) + "|" + bstrText(p.DlgFunction) + "|" +
                  bstrText(p.DlgCaption),
              std::string("L|zodir.dll|") + expected[i].dialog + "| ");
    EXPECT_EQ(HostRecords::count(p.Params), expected[i].params);
    EXPECT_EQ(HostRecords::count(p.Inputs), expected[i].inputs);
    EXPECT_EQ(HostRecords::count(p.Outputs), 1u);
    EXPECT_EQ(HostRecords::count(p.Infos), 3u);
  }
  EXPECT_EQ(paramText(records[0], 1), "deltay 4 5");
  EXPECT_EQ(paramText(records[0], 14), "solution_r 4 1");
  EXPECT_EQ(paramText(records[0], 18), "statcountaftercleanaccu 2 1");
  EXPECT_EQ(paramText(records[1], 3), "gradschwelle 2 20");
  EXPECT_EQ(paramText(records[2], 12), "rect 2 1");
  EXPECT_EQ(paramText(records[3], 19), "to10 2 250");
  EXPECT_EQ(paramText(records[3], 30), "max 2 255");
  EXPECT_EQ(paramText(records[4], 2), "smooth 2 10");
  EXPECT_EQ(pinText(records[0].Inputs, 0), "Betrag, Phase aus Gradientenfilter -1 31 4 -1");
  EXPECT_EQ(pinText(records[1].Inputs, 2), "Originalbild 0 31 4 -1");
  EXPECT_EQ(pinText(records[2].Inputs, 1), "Histogrammvector mit Minima 0 31 4 -1");
  EXPECT_EQ(pinText(records[4].Outputs, 0), "Histogrammdaten -1 31 4 -1");
  const auto& compiled = HostRecords::entry<InfoPairHost>(records[4].Infos, 2);
  EXPECT_EQ(bstrText(compiled.Key), "Compiled");
  EXPECT_EQ(bstrText(compiled.Value).size(), std::string("Sep 25 2001 10:41:12").size());
}

TEST(LibraryTest, TheBuiltProcessorsExportTheirComputeAndDialogFunctions) {
  for (const char* name : {"_zodirFkt", "DlghoughFkt", "_binaerFkt", "DlgbinaerFkt", "_histoFkt", "DlghistoFkt",
                           "_konturFkt", "DlgkonturFkt"})
    EXPECT_EQ(vbCheckLibFn(ZODIR_LIBRARY, name), 1) << name;
  for (const char* name : {"_streckendetFkt", "DlgstreckenFkt"}) EXPECT_EQ(vbCheckLibFn(ZODIR_LIBRARY, name), 1) << name;
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(ZODIR_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  const LibraryRecord* library = dll();
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(dll(), library);
  EXPECT_EQ(list->Reserved, 0);
  EXPECT_EQ(list->Processors[5], nullptr);
  EXPECT_EQ(library->Infos[3].Key, nullptr);
  EXPECT_EQ(list->Processors[0]->Params[19].Name, nullptr);
  EXPECT_EQ(list->Processors[1]->Inputs[3].Name, nullptr);
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list: the records offer short, which every
// processor of the library refuses.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  const zk::testing::PinMask pins[] = {
      {"_zodirFkt", In, 0, ZodirPins::mask(In, 0), kShort, 0},
      {"_zodirFkt", Out, 0, ZodirPins::mask(Out, 0), kShort, 0},
      {"_binaerFkt", In, 0, LevelPins::mask(In, 0), kShort, 0},
      {"_binaerFkt", Out, 0, LevelPins::mask(Out, 0), kShort, 0},
      {"_histoFkt", In, 0, HistoPins::mask(In, 0), kShort, 0},
      {"_histoFkt", Out, 0, HistoPins::mask(Out, 0), kShort, 0},
      {"_konturFkt", In, 0, KonturPins::mask(In, 0), kShort, 0},
      {"_konturFkt", In, 1, KonturPins::mask(In, 1), kShort, 0},
      {"_konturFkt", Out, 0, KonturPins::mask(Out, 0), kShort, 0},
      {"_streckendetFkt", In, 0, SegmentPins::mask(In, 0), kShort | (1 << zkFLOAT), 0},
      {"_streckendetFkt", In, 1, SegmentPins::mask(In, 1), kShort | (1 << zkFLOAT), 0},
      {"_streckendetFkt", In, 2, SegmentPins::mask(In, 2), kShort | (1 << zkFLOAT), 0},
      {"_streckendetFkt", Out, 0, SegmentPins::mask(Out, 0), kShort | (1 << zkFLOAT), 0},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

// Inputs are judged first; a refused type writes no output.
TEST(LibraryTest, ShortDataIsRefusedOnEitherPinInputFirst) {
  const struct {
    const char* name;
    std::vector<Param> params;
  } processors[] = {{"_zodirFkt", zodirParams()}, {"_binaerFkt", levelParams()}, {"_histoFkt", histoParams()}};
  for (const auto& p : processors) {
    SCOPED_TRACE(p.name);
    auto r = zodirLib().call(p.name, {in(matrix(zkSHORT, 2, 1, {1, 2, 3, 4}, 2))}, {out(zkSHORT)}, p.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, refusal("Input", 1));
    EXPECT_TRUE(r.outputs[0].empty());
    r = zodirLib().call(p.name, {in(matrix(zkBYTE, 2, 1, {1, 2, 3, 4}, 2))}, {out(zkSHORT)}, p.params);
    EXPECT_EQ(r.error, refusal("Output", 1));
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

}  // namespace
}  // namespace zodir::testing
