// The library frame: the eighteen records as the kernel copies them, the exports they name, and
// the agreement of each record's TypeMask with what the dispatchers accept.
#include <dlfcn.h>

#include "class_mean.hpp"
#include "classifier_testing.h"
#include "contrast.hpp"
#include "correlator.hpp"
#include "knn.hpp"
#include "lookup_table.hpp"
#include "lvq3.hpp"
#include "min_error.hpp"
#include "min_max_index.hpp"
#include "overlap.hpp"
#include "pnn.hpp"
#include "post_class.hpp"
#include "records.hpp"
#include "rnn_recall.hpp"
#include "rnn_train.hpp"
#include "rule_class.hpp"
#include "sample_store.hpp"
#include "separability.hpp"
#include "zkRecordMasks.h"

namespace classifier::testing {
namespace {

// A record's parameters as "name type default" joined by "|", its pins as
// "name required mask default" joined by "|".
std::string paramsOf(const ProcessorRecordHost& p) {
  std::string s;
  for (size_t i = 0; i < HostRecords::count(p.Params); ++i) {
    const auto& r = HostRecords::entry<ParamRecordHost>(p.Params, i);
    s += (i ? "|" : "") + bstrText(r.Name) + " " + std::to_string(r.Type) + " " + bstrText(r.Default);
  }
  return s;
}

std::string pinsOf(SAFEARRAY* list) {
  std::string s;
  for (size_t i = 0; i < HostRecords::count(list); ++i) {
    const auto& r = HostRecords::entry<PinRecordHost>(list, i);
    char mask[8];
    std::snprintf(mask, sizeof mask, "%x", static_cast<unsigned>(r.DataType));
    s += (i ? "|" : "") + bstrText(r.Name) + " " + std::to_string(r.Required) + " " + mask + " " +
         std::to_string(r.DefaultType) + (r.Reserved == -1 ? "" : " reserved?");
  }
  return s;
}

TEST(LibraryTest, TheKernelCopiesEighteenRecordsInCatalogueOrder) {
  HostRecords records(CLASSIFIER_LIBRARY);
  EXPECT_EQ(records.library().Level, 4);
  EXPECT_EQ(bstrText(records.library().FileName), "Classifier.dll");
  ASSERT_EQ(records.size(), 18u);
  const char* euclid = "Klassifikatoren\\Euklidscher Abstand\\";
  const char* nearest = "Klassifikatoren\\k-nächster-Nachbar\\";
  const char* reducing = "Klassifikatoren\\Reduzierender-nächster-Nachbar\\";
  const char* quality = "Gütemaße\\";
  const char* rules = "Klassifikatoren\\Regelbasierte Klassifikaton\\";
  const char* pnn = "Klassifikatoren\\Probabilistische NN\\";
  const char* evaluation = "Klassifikatoren\\Auswertung\\";
  const std::string classifierParams = "Euklid 2 1|Reject 2 1|Radius 4 1|Distanz 4 10000|KlassIndex 2 0";
  const std::string trainPins = "Bilddaten -1 1f 4|Klassen -1 1f 4", recallPins = "Bilddaten -1 1f 4|Weights -1 1f 4";
  struct Expected {
    const char *function, *caption, *id, *path, *dllType, *dlgLibrary, *dialog;
    std::string params, inputs, outputs;
  } expected[] = {
      {"_EAKTrain", "EAK (L)", "1CC3F921-73E7-11d1-BAFB-ADE5176D851B", euclid, "", "", "", "", trainPins,
       "Weights -1 1f 4"},
      {"_EAKRecall", "EAK (R)", "1CC3F922-73E7-11d1-BAFB-ADE5176D851B", euclid, "L", "Classifier.dll",
       "DlgClassifier", classifierParams, recallPins, "Klassen -1 1f 4"},
      {"_kNNTrain", "kNN (L)", "89E23D01-73E7-11d1-BAFB-ADE5176D851B", nearest, "", "", "", "", trainPins,
       "Weights -1 1f 4"},
      {"_kNNRecall", "kNN (R)", "89E23D02-73E7-11d1-BAFB-ADE5176D851B", nearest, "L", "Classifier.dll", "DlgKNN",
       "euclid 2 1|Reject 2 1|Radius 4 1|distance 4 10000|k 2 1", recallPins, "Klassen -1 1f 4"},
      {"_RNNTrain", "RNN (L)", "89E23D04-73E7-11d1-BAFB-ADE5176D851B", reducing, "L", "Classifier.dll",
       "DlgClassifier", classifierParams, trainPins, "Weights -1 1f 4"},
      {"_RNNRecall", "RNN (R)", "89E23D05-73E7-11d1-BAFB-ADE5176D851B", reducing, "L", "Classifier.dll",
       "DlgClassifier", classifierParams, recallPins, "Klassen -1 1f 4"},
      {"_Overlap", "Ovl", "D0DEABA0-AA04-11d1-B2D1-EE37FC11AA1A", quality, "L", "Classifier.dll", "DlgOvl",
       "k 2 3|qo 2 2|OvlApriori 1 0", "Merkmale -1 1f 4|Klassen -1 1f 4", "Guetewert 0 10 4"},
      {"_SeparQs", "Separ", "9AAFB960-B43C-11d1-B2D1-F8B99FED8635", quality, "L", "Classifier.dll", "DlgSepar",
       "qs 2 0", "Merkmale -1 1f 4|Klassen -1 1f 4", ""},
      {"_LVQ3Train", "LVQ3 (L)", "37233660-BB99-11d1-B2D1-FD6AA65F3A1D", reducing, "L", "Classifier.dll",
       "DlgLVQ3Train", "apha 4 0,5|epsilon 4 0,1|steps 2 150|eta 4 0,3|Euklid 2 0",
       "Merkmale -1 15 4|Klassen -1 15 4|Weights -1 15 4", "Weights -1 15 4"},
      {"_Rule_Class", "Rule - Class", "9848F2A0-28A8-11d2-B2D1-90B895327203", rules, "L", "Classifier.dll",
       "DlgRule_Class",
       "if11 4 0|vkfvgl1 2 4|if12 4 0|vkflogik1 2 0|if21 4 0|vkfvgl2 2 0|if22 4 0|vkflogik2 2 0|"
       "if31 4 0|vkfvgl3 2 0|if32 4 0|vkflogik3 2 0|if41 4 0|vkfvgl4 2 0|if42 4 0|vkflogik4 2 0|"
       "if51 4 0|vkfvgl5 2 0|if52 4 0|then 4 0|else 4 0",
       "Merkmale -1 1f 4", "Klassen -1 1f 4"},
      {"_Korrelator", "Korrelator", "C1875B00-3061-11d2-B2D1-DB414573911D", "Bildverarbeitung\\Merkmalbildung\\",
       "L", "Classifier.dll", "DlgKorrelator",
       "TransRotScale 2 0|chkLevel 2 1|Level 4 0|DesOut 2 0|ShowBoundingBox 2 0",
       "Bilddaten -1 11 0|GW-Templates -1 11 0|Maske 0 11 0", "Fehler 0 11 4|Koordinaten 0 11 4|Differenzbild 0 11 0"},
      {"_PostClass", "Post Classifier", "EA725360-4698-11d2-B81D-0000B45DA5F2", rules, "I", " ", "PostClass",
       "All 2 1|ClassA 2 0|Diff 2 1|ClassD 2 0", "Klassen -1 1f 4", "Klassen -1 1f 4"},
      {"_PNNTrain", "PNN (L)", "D7014140-A1B2-11d2-B81D-BFDEA415D51E", pnn, "", "", "", "",
       "Merkmale -1 1f 4|Klassen -1 1f 4", "Weights -1 1f 4"},
      {"_PNNRecall", "PNN (R)", "D7014141-A1B2-11d2-B81D-BFDEA415D51E", pnn, "L", "Classifier.dll", "DlgPNN",
       "euclid 1 1|Reject 1 0|Threshold 4 1|distance 4 1|sigmasq 4 1|pnnoutput 1 1|pnnapriori 1 0",
       "Merkmale -1 1f 4|Weights -1 1f 4", "Klassen -1 1f 4"},
      {"_MinMaxIndex", "MinMax Index", "4A765F80-854C-11d3-91CC-20EF31000000", evaluation, "", "", "", "",
       "Merkmale -1 1f 4", "Minimum 0 1f 2|Maximum 0 1f 2"},
      {"_MinError", "MinError Class.", "98912510-2D5F-11D4-BA24-00E07D7ADE9A", rules, "L", " ", "DlgMinError",
       "Rejection 2 1|MinError 4 1|MinDistance 4 1", "Errors -1 1d 4", "Classes -1 1d 2"},
      {"_LookupTable", "Lookup Table", "08B919B0-855F-11d3-91CC-20EF31000000", evaluation, "", "", "", "",
       "Klassen -1 1f 2|Lookuptable -1 1f 2", "Klassen -1 1f 2"},
      {"_KontrastQk", "Contrast", "9AAFB860-B53C-11d2-B2D1-F8B99FED8635", quality, "L", "Classifier.dll",
       "DlgKontrast", "ClassNot 2 0|MaxSelect 2 0", "Features -1 1f 4|Classes 0 1f 4", "Projection coordinates 0 10 4"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ProcessorRecordHost& p = records[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.caption);
    EXPECT_EQ(bstrText(p.Function), e.function);
    EXPECT_EQ(bstrText(p.Caption), e.caption);
    EXPECT_EQ(bstrText(p.FunctionId), e.id);
    EXPECT_EQ(bstrText(p.Path), e.path);
    EXPECT_EQ(p.OutPutType, -1);
    EXPECT_EQ(bstrText(p.DllType), e.dllType);
    EXPECT_EQ(bstrText(p.DlgLibrary), e.dlgLibrary);
    EXPECT_EQ(bstrText(p.DlgFunction), e.dialog);
    EXPECT_EQ(bstrText(p.DlgCaption), *e.dllType != 0 ? " " : "");
    EXPECT_EQ(paramsOf(p), e.params);
    EXPECT_EQ(pinsOf(p.Inputs), e.inputs);
    EXPECT_EQ(pinsOf(p.Outputs), e.outputs);
    ASSERT_EQ(HostRecords::count(p.Infos), 3u);
    EXPECT_EQ(bstrText(HostRecords::entry<InfoPairHost>(p.Infos, 1).Value), "Norvalis-Team");
  }
}

TEST(LibraryTest, TheListIsTheSameOnEveryCallAndTheBuiltExportsExist) {
  void* lib = dlopen(CLASSIFIER_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto procs = reinterpret_cast<zkGetInfosProcsFn>(dlsym(lib, "zkGetInfos_Procs"));
  const ProcessorList* list = procs();
  EXPECT_EQ(procs(), list);
  EXPECT_EQ(list->Reserved, 0);
  EXPECT_EQ(list->Processors[18], nullptr);
  EXPECT_EQ(list->Processors[7]->Outputs[0].Name, nullptr);  // "Separ": only the end entry
  EXPECT_EQ(list->Processors[0]->Params, nullptr);
  auto dll = reinterpret_cast<zkGetInfosDllFn>(dlsym(lib, "zkGetInfos_Dll"));
  EXPECT_EQ(std::string(dll()->Infos[0].Key) + dll()->Infos[0].Value, "Version2.0");
  EXPECT_EQ(dll()->Infos[3].Key, nullptr);
  for (const char* name :
       {"_EAKTrain", "_EAKRecall", "_kNNTrain", "_kNNRecall", "_PNNTrain", "DlgClassifier", "DlgKNN",
        "_PNNRecall", "_RNNTrain", "_RNNRecall", "_LVQ3Train", "DlgPNN", "DlgLVQ3Train", "_Korrelator",
        "DlgKorrelator", "_Rule_Class", "DlgRule_Class", "_LookupTable", "_MinError", "DlgMinError",
        "_MinMaxIndex", "_PostClass", "_Overlap", "DlgOvl", "_KontrastQk", "DlgKontrast", "_SeparQs",
        "DlgSepar"})
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  dlclose(lib);
}

// Each record pin's TypeMask against its dispatcher's list: short is offered by the records and
// refused by every dispatcher.
TEST(LibraryTest, RecordMasksAgreeWithTheDispatchers) {
  constexpr int32_t kShort = 1 << zkSHORT;
  constexpr auto In = zkPinSide::Input;
  constexpr auto Out = zkPinSide::Output;
  const zk::testing::PinMask pins[] = {
      {"_EAKTrain", In, 0, ClassMeanPins::mask(In, 0), kShort},
      {"_EAKTrain", In, 1, ClassMeanPins::mask(In, 1), kShort},
      {"_EAKTrain", Out, 0, ClassMeanPins::mask(Out, 0), kShort},
      {"_EAKRecall", In, 0, ClassMeanPins::mask(In, 0), kShort},
      {"_EAKRecall", In, 1, ClassMeanPins::mask(In, 1), kShort},
      {"_EAKRecall", Out, 0, ClassMeanPins::mask(Out, 0), kShort},
      {"_kNNTrain", In, 0, SampleStorePins::mask(In, 0), kShort},
      {"_kNNTrain", In, 1, SampleStorePins::mask(In, 1), kShort},
      {"_kNNTrain", Out, 0, SampleStorePins::mask(Out, 0), kShort},
      {"_PNNTrain", In, 0, SampleStorePins::mask(In, 0), kShort},
      {"_PNNTrain", In, 1, SampleStorePins::mask(In, 1), kShort},
      {"_PNNTrain", Out, 0, SampleStorePins::mask(Out, 0), kShort},
      {"_kNNRecall", In, 0, KnnRecallPins::mask(In, 0), kShort},
      {"_kNNRecall", In, 1, KnnRecallPins::mask(In, 1), kShort},
      {"_kNNRecall", Out, 0, KnnRecallPins::mask(Out, 0), kShort},
      {"_PNNRecall", In, 0, PnnRecallPins::mask(In, 0), kShort},
      {"_PNNRecall", In, 1, PnnRecallPins::mask(In, 1), kShort},
      {"_PNNRecall", Out, 0, PnnRecallPins::mask(Out, 0), kShort},
      {"_RNNTrain", In, 0, RnnTrainPins::mask(In, 0), kShort},
      {"_RNNTrain", In, 1, RnnTrainPins::mask(In, 1), kShort},
      {"_RNNTrain", Out, 0, RnnTrainPins::mask(Out, 0), kShort},
      {"_RNNRecall", In, 0, RnnRecallPins::mask(In, 0), kShort},
      {"_RNNRecall", In, 1, RnnRecallPins::mask(In, 1), kShort},
      {"_RNNRecall", Out, 0, RnnRecallPins::mask(Out, 0), kShort},
      {"_LVQ3Train", In, 0, Lvq3SamplePins::mask(In, 0), 0},
      {"_LVQ3Train", In, 1, Lvq3SamplePins::mask(In, 1), 0},
      {"_LVQ3Train", In, 2, Lvq3Types::mask, 0},
      {"_LVQ3Train", Out, 0, Lvq3OutputPin::mask(Out, 0), 0},
      {"_LookupTable", In, 0, LookupTablePins::mask(In, 0), kShort},
      {"_LookupTable", In, 1, LookupTablePins::mask(In, 1), kShort},
      {"_LookupTable", Out, 0, LookupTablePins::mask(Out, 0), kShort},
      {"_MinError", In, 0, MinErrorPins::mask(In, 0)},
      {"_MinError", Out, 0, MinErrorPins::mask(Out, 0)},
      {"_MinMaxIndex", In, 0, MinMaxIndexPins::mask(In, 0), kShort},
      {"_MinMaxIndex", Out, 0, MinMaxIndexPins::mask(Out, 0), kShort},
      {"_MinMaxIndex", Out, 1, MinMaxIndexPins::mask(Out, 1), kShort},
      {"_PostClass", In, 0, PostClassPins::mask(In, 0), kShort},
      {"_PostClass", Out, 0, PostClassPins::mask(Out, 0), kShort},
      {"_Overlap", In, 0, OverlapPins::mask(In, 0), kShort},
      {"_Overlap", In, 1, OverlapPins::mask(In, 1), kShort},
      {"_Overlap", Out, 0, OverlapPins::mask(Out, 0)},
      {"_KontrastQk", In, 0, ContrastPins::mask(In, 0), kShort},
      {"_KontrastQk", In, 1, ContrastPins::mask(In, 1), kShort},
      {"_KontrastQk", Out, 0, ContrastPins::mask(Out, 0)},
      {"_SeparQs", In, 0, SeparabilityPins::mask(In, 0), kShort},
      {"_SeparQs", In, 1, SeparabilityPins::mask(In, 1), kShort},
      {"_Rule_Class", In, 0, RulePins::mask(In, 0), kShort},
      {"_Rule_Class", Out, 0, RulePins::mask(Out, 0), kShort},
      {"_Korrelator", In, 0, KorrelatorPins::mask(In, 0)},
      {"_Korrelator", In, 1, KorrelatorPins::mask(In, 1)},
      {"_Korrelator", In, 2, KorrelatorPins::mask(In, 2)},
      {"_Korrelator", Out, 0, KorrelatorPins::mask(Out, 0)},
      {"_Korrelator", Out, 1, KorrelatorPins::mask(Out, 1)},
      {"_Korrelator", Out, 2, KorrelatorPins::mask(Out, 2)},
  };
  for (const auto& p : pins) zk::testing::expectMaskAgrees(kProcessorList, p);
}

// The dispatch texts name the first refused pin in the order input 1, input 2, output 1; short on
// input 2 and on the output gives only input 2's text.
TEST(LibraryTest, EveryComputeExportNamesTheFirstRefusedPin) {
  const auto one = vectors(zkDOUBLE, {{1}});
  struct Case {
    zkType in1, in2, out;
    std::string text;
  } cases[] = {
      {zkSHORT, zkSHORT, zkSHORT, refusal("Input", 1)},
      {zkDOUBLE, zkSHORT, zkSHORT, refusal("Input", 2)},
      {zkDOUBLE, zkDOUBLE, zkSHORT, refusal("Output", 1)},
      {zkDOUBLE, static_cast<zkType>(7), zkDOUBLE, refusal("Input", 2)},
  };
  for (const char* fn : {"_EAKTrain", "_EAKRecall", "_kNNTrain", "_PNNTrain", "_kNNRecall",
                         "_PNNRecall", "_RNNTrain", "_RNNRecall"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(fn) + " " + c.text);
      InputPin a = one, b = one;
      a.type = c.in1;
      b.type = c.in2;
      if (c.in2 > zkDOUBLE) b.matrices.clear();  // no element of an unknown type can be written
      auto r = classifierLib().call(fn, {a, b}, {out(c.out)}, knnParams());
      EXPECT_EQ(r.returned, 0);
      EXPECT_EQ(r.error, c.text);
      EXPECT_TRUE(r.outputs[0].empty());
    }
}

}  // namespace
}  // namespace classifier::testing
