// The library frame: the records as the kernel copies them, the exports they name, the agreement
// of each record's TypeMask with its dispatcher, and the dispatch's refusals in pin order.
#include <dlfcn.h>

#include "cooc.hpp"
#include "direction_histogram.hpp"
#include "gauss_pyramid.hpp"
#include "gradient.hpp"
#include "novelty.hpp"
#include "optavel_testing.h"
#include "records.hpp"
#include "zkRecordMasks.h"

namespace optavel::testing {
namespace {

TEST(LibraryTest, TheKernelCopiesSixRecordsInCatalogueOrderAndEveryExportExists) {
  HostRecords records(OPTAVEL_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Optavel.dll");
  ASSERT_EQ(records.size(), 6u);
  struct Expected {
    const char *function, *caption, *id, *path, *dialog, *dialogCaption;
  } expected[] = {
      {"_NAG", "Gradienten", "304C0F80-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Filter\\", "DlgNAG", " "},
      {"_DirHisto", "DirHisto", "304C0F81-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Texturanalyse\\",
       "DlgDirHisto", " "},
      {"_GaussPyr", "GaussPyr", "304C0F82-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Bildpyramide\\",
       "DlgGaussPyr", " "},
      {"_Cooc", "Cooc", "304C0F83-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Texturanalyse\\", "DlgCooc", ""},
      {"_NOVAST", "NOVAS(T)", "304D0F82-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Filter\\NOVAS\\",
       "DlgNOVAST", " "},
      {"_NOVASR", "NOVAS(R)", "304E0F82-B52A-11d1-B2D1-E2894AF27E0F", "Bildverarbeitung\\Filter\\NOVAS\\",
       "DlgNOVAST", " "},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ProcessorRecordHost& p = records[i];
    SCOPED_TRACE(expected[i].function);
    EXPECT_EQ(bstrText(p.Function), expected[i].function);
    EXPECT_EQ(bstrText(p.Caption), expected[i].caption);
    EXPECT_EQ(bstrText(p.FunctionId), expected[i].id);
    EXPECT_EQ(bstrText(p.Path), expected[i].path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DllType), "L");
    EXPECT_EQ(bstrText(p.DlgLibrary), "Optavel.dll");
    EXPECT_EQ(bstrText(p.DlgFunction), expected[i].dialog);
    EXPECT_EQ(bstrText(p.DlgCaption), expected[i].dialogCaption);
    EXPECT_EQ(vbCheckLibFn(OPTAVEL_LIBRARY, expected[i].function), 1);
    EXPECT_EQ(vbCheckLibFn(OPTAVEL_LIBRARY, expected[i].dialog), 1);
  }
  const auto* cooc = static_cast<const ParamRecordHost*>(records[3].Params->pvData);
  EXPECT_EQ(bstrText(cooc[11].Name) + " " + bstrText(cooc[11].Default), "depth 8");
  const auto* recall = static_cast<const ParamRecordHost*>(records[5].Params->pvData);
  EXPECT_EQ(bstrText(recall[6].Name) + " " + bstrText(recall[6].Default), "EUKLID 0");
  const auto* gradient = static_cast<const ParamRecordHost*>(records[0].Params->pvData);
  EXPECT_EQ(gradient[3].Type, zkDOUBLE);
  const auto* recallPins = static_cast<const PinRecordHost*>(records[5].Inputs->pvData);
  EXPECT_EQ(bstrText(recallPins[3].Name), "Threshold Image");
  EXPECT_EQ(recallPins[3].DefaultType, zkBYTE);
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndEndsWithANullPointer) {
  void* lib = dlopen(OPTAVEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Processors[6], nullptr);
  EXPECT_EQ(list->Processors[4]->Dialog, list->Processors[5]->Dialog);
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  EXPECT_EQ(dll()->Reserved, 1);
  EXPECT_EQ(std::string(dll()->Infos[1].Value), "Norvalis-Team");
  dlclose(lib);
}

// Short is refused wherever a record admits it; Cooc's input takes every type but short although
// its record offers double alone, since its body converts them.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  const zk::testing::PinMask pins[] = {
      {"_NAG", In, 0, GradientPins::mask(In, 0), kShort, 0},
      {"_NAG", Out, 0, GradientPins::mask(Out, 0), kShort, 0},
      {"_DirHisto", In, 0, DirHistoPins::mask(In, 0), kShort, 0},
      {"_DirHisto", Out, 0, DirHistoPins::mask(Out, 0), kShort, 0},
      {"_GaussPyr", In, 0, GaussPyrPins::mask(In, 0), kShort, 0},
      {"_GaussPyr", Out, 0, GaussPyrPins::mask(Out, 0), kShort, 0},
      {"_Cooc", In, 0, CoocPins::mask(In, 0), 0, 0x0d},
      {"_Cooc", Out, 0, CoocPins::mask(Out, 0), kShort, 0},
      {"_NOVAST", In, 0, NovastPins::mask(In, 0), kShort, 0},
      {"_NOVAST", Out, 0, NovastPins::mask(Out, 0), 0, 0},
      {"_NOVASR", In, 0, NovasrPins::mask(In, 0), kShort, 0},
      {"_NOVASR", In, 1, NovasrPins::mask(In, 1), kShort, 0},
      {"_NOVASR", In, 2, NovasrPins::mask(In, 2), 0, 0},
      {"_NOVASR", Out, 0, NovasrPins::mask(Out, 0), 0, 0},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

// The first refused pin in the order inputs, then output names the text; nothing else is read.
TEST(LibraryTest, TheDispatchRefusesInPinOrder) {
  const Matrix grey = matrix(zkBYTE, 1, 1, {1});
  auto stream = [&](zkType t) { return in(t, {grey}); };
  struct Case {
    const char* function;
    std::vector<InputPin> inputs;
    zkType output;
    std::string text;
  } cases[] = {
      {"_NAG", {stream(zkSHORT)}, zkSHORT, refusal("Input", 1)},
      {"_NAG", {stream(zkBYTE)}, zkSHORT, refusal("Output", 1)},
      {"_DirHisto", {stream(zkSHORT)}, zkBYTE, refusal("Input", 1)},
      {"_GaussPyr", {stream(zkLONG)}, zkSHORT, refusal("Output", 1)},
      {"_Cooc", {stream(zkSHORT)}, zkDOUBLE, refusal("Input", 1)},
      {"_NOVAST", {stream(zkSHORT)}, zkBYTE, refusal("Input", 1)},
      {"_NOVAST", {stream(zkFLOAT)}, zkFLOAT, refusal("Output", 1)},
      {"_NOVASR", {stream(zkSHORT), stream(zkSHORT), stream(zkBYTE)}, zkBYTE, refusal("Input", 1)},
      {"_NOVASR", {stream(zkBYTE), stream(zkSHORT), stream(zkBYTE)}, zkBYTE, refusal("Input", 2)},
      {"_NOVASR", {stream(zkBYTE), stream(zkLONG), stream(zkFLOAT)}, zkDOUBLE, refusal("Input", 3)},
      {"_NOVASR", {stream(zkBYTE), stream(zkLONG), stream(zkDOUBLE)}, zkFLOAT, refusal("Output", 1)},
  };
  for (const Case& c : cases) {
    const Result r = optavel().call(c.function, c.inputs, {out(c.output)});
    EXPECT_EQ(r.returned, 0) << c.function;
    EXPECT_EQ(r.error, c.text) << c.function;
  }
}

// The processors size their work from the first matrix of an input. With the kernel's input
// checks off, a later matrix of other dimensions is refused by name, or (the gradient filter's grey
// pictures) read by its own size, never read beyond; "NOVAS(R)" asks for no kernel check and
// refuses it always. A later matrix of other planes is refused by the processors that test matrix
// 0's planes.
TEST(LibraryTest, ALaterMatrixOfOtherDimensionsIsRefusedOrReadByItsOwnSize) {
  const auto grey = [](int32_t x, int32_t y, int32_t planes = 1) {
    return image(zkBYTE, x, y, [](int32_t c, int32_t r) { return 10 * c + r; }, planes);
  };
  const Matrix large = grey(6, 6), small = grey(4, 3);
  const InputPin shrinking = in(zkBYTE, {large, small});
  const auto other = [](int pin) {
    return error("Am " + std::to_string(pin) + ". Input-Pin hat die 2. Matrix andere Abmessungen als die erste.");
  };
  std::vector<Param> cooc;  // one 1 x 1 window at (2, 2), distance 2
  for (LONG v : {0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 8}) cooc.push_back(par(v));
  const std::vector<Param> novas = {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(LONG{1}), par(LONG{1}), par(LONG{0})};
  const Matrix threshold = image(zkDOUBLE, 6, 6, [](int32_t, int32_t) { return 0.0; }, 2);
  struct Case {
    const char* function;
    std::vector<InputPin> inputs;
    std::vector<Param> params;
    std::string text;
  } cases[] = {
      {"_Cooc", {shrinking}, cooc, other(1)},
      {"_GaussPyr", {shrinking}, {par(LONG{1}), par(LONG{0})}, other(1)},
      {"_NOVAST", {shrinking}, novas, other(1)},
      {"_NOVASR", {shrinking, in(large), in(threshold)}, novas, other(1)},
      {"_NOVASR", {in(large), shrinking, in(threshold)}, novas, other(2)},
      {"_DirHisto", {in(zkBYTE, {grey(3, 3, 2), grey(3, 3)})}, {par(10.0)},
       error("Es werden zwei Planes erwartet (Betrag, Phase).")},
      {"_NAG", {in(zkBYTE, {large, grey(6, 6, 3)})}, {par(LONG{1}), par(LONG{1}), par(10.0)},
       error("Es können nur Grauwertbilder (1 Plane) verarbeitet werden.")},
  };
  const InputChecksOff off;
  for (const Case& c : cases) {
    const Result r = optavel().call(c.function, c.inputs, {out(zkDOUBLE)}, c.params);
    EXPECT_EQ(r.returned, 0) << c.function;
    EXPECT_EQ(r.error, c.text) << c.function;
  }
  // The gradient of each matrix has that matrix's size.
  const Result r = optavel().call("_NAG", {shrinking}, {out(zkDOUBLE)}, {par(LONG{1}), par(LONG{1}), par(10.0)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][1].x, r.outputs[0][1].y, r.outputs[0][1].planes}),
            (std::vector<int32_t>{4, 3, 2}));
}

}  // namespace
}  // namespace optavel::testing
