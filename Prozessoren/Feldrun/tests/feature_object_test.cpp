// "Extrakt Feat" and "Extrakt Obj" through their compute exports.
#include "feldrun_testing.h"

namespace feldrun::testing {
namespace {

const char kWarning[] = "Wertebereichsüberschreitung der Parameter; Standardinitialisierungen  wurden gesetzt.";

// Feature vectors 1, 2, ..., 10 and 101, ..., 110.
std::vector<Matrix> tenFeatures() {
  return {named(counting(zkDOUBLE, 10, 1, 1, 1), "v1"), named(counting(zkDOUBLE, 10, 1, 1, 101), "v2")};
}

// The features (numbered from 1) that each output vector should hold, for both vectors.
std::vector<std::vector<double>> features(const std::vector<int>& numbers) {
  std::vector<std::vector<double>> v(2);
  for (int n : numbers) {
    v[0].push_back(n);
    v[1].push_back(100 + n);
  }
  return v;
}

TEST(FeatureObjectTest, FeatureSelectionsAsATable) {
  struct Case {
    const char* text;
    LONG invert;
    std::vector<int> kept;
    bool warns;
  } cases[] = {
      {"1;3;6-9", 0, {1, 3, 6, 7, 8, 9}, false},
      {"1;3;6-9", 1, {2, 4, 5, 10}, false},
      {"9-6", 0, {9, 8, 7, 6}, false},
      {"9-6", 1, {1, 2, 3, 4, 5, 10}, false},
      {"2;2", 0, {2, 2}, false},
      {"2;2", 1, {1, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"1-10", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {"", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"8-12", 0, {8, 9, 10}, true},
      // A range outside the data at the end of a list does not widen the first one.
      {"1;20", 0, {1}, true},
      {"20;1", 0, {1}, true},
      // A list wholly outside the data selects everything, as one such range does: the run went
      // on to the kernel's refusal of an output of no element.
      {"20;30", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {"20;30", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.invert != 0 ? " inverted" : ""));
    const auto r = feldrun().call("_ExtractFeat", {in(zkDOUBLE, tenFeatures())}, {out(zkDOUBLE)}, {par(c.text), par(c.invert)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warns ? kWarning : "");
    EXPECT_EQ(r.warningCount, c.warns ? 1 : 0);
    ASSERT_EQ(r.outputs[0].size(), 2u);
    const auto expected = features(c.kept);
    for (size_t k = 0; k < 2; ++k) {
      const Matrix& o = r.outputs[0][k];
      EXPECT_EQ((std::vector<int32_t>{o.x, o.y, o.planes}), (std::vector<int32_t>{static_cast<int32_t>(c.kept.size()), 1, 1}));
      EXPECT_EQ(o.values, expected[k]);
      EXPECT_EQ(o.name, k == 0 ? "v1" : "v2");
    }
  }
}

TEST(FeatureObjectTest, ElementsOfPicturesCountInStorageOrder) {
  const auto r = feldrun().call("_ExtractFeat", {in(counting(zkBYTE, 2, 2, 3, 10))}, {out(zkLONG)}, {par("1-3"), par(LONG{0})});
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{10, 11, 12}));
  EXPECT_EQ(r.outputs[0][0].x, 3);
}

TEST(FeatureObjectTest, ObjectSelectionsAsATable) {
  const std::vector<Matrix> objects = {named(counting(zkLONG, 2, 1), "o1"), named(counting(zkLONG, 1, 3, 2, 10), "o2"),
                                       named(counting(zkLONG, 3, 1, 1, 20), "o3"), named(counting(zkLONG, 1, 1, 1, 30), "o4")};
  struct Case {
    const char* text;
    LONG invert;
    std::vector<size_t> kept;
    bool warns;
  } cases[] = {
      {"3;1", 0, {2, 0}, false},
      {"1;1", 0, {0, 0}, false},
      {"2", 1, {0, 2, 3}, false},
      {"4-2", 0, {3, 2, 1}, false},
      {"1-4", 1, {0, 1, 2, 3}, true},
      {"0", 0, {0, 1, 2, 3}, true},
      // A list wholly outside the stream copies it whole, as one such range does, where it wrote
      // no object.
      {"5;0;9-7", 0, {0, 1, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.invert != 0 ? " inverted" : ""));
    const auto r = feldrun().call("_ExtractObj", {in(zkLONG, objects)}, {out(zkFLOAT)}, {par(c.text), par(c.invert)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warns ? kWarning : "");
    ASSERT_EQ(r.outputs[0].size(), c.kept.size());
    for (size_t k = 0; k < c.kept.size(); ++k) {
      const Matrix& o = r.outputs[0][k];
      const Matrix& src = objects[c.kept[k]];
      EXPECT_EQ((std::vector<int32_t>{o.x, o.y, o.planes}), (std::vector<int32_t>{src.x, src.y, src.planes}));
      EXPECT_EQ(o.values, src.values);
      EXPECT_EQ(o.name, src.name);
    }
  }
}

// A workspace may carry a text the dialog refuses. One that fails after a dash ends the run in the
// interface's language; any other is passed over as the empty text is, selecting every element,
// and the run goes on with one warning naming it. With or without inversion, for features and
// objects.
TEST(FeatureObjectTest, ASelectionThatDoesNotParseSelectsEverythingOrEndsTheRun) {
  const std::pair<zkLanguage, const char*> languages[] = {
      {0, "Die Parameter konnten nicht ordnungsgemäß gelesen werden."}, {1, "The parameters could not be read properly."}};
  for (const char* name : {"_ExtractFeat", "_ExtractObj"}) {
    const auto empty = feldrun().call(name, {in(zkDOUBLE, tenFeatures())}, {out(zkDOUBLE)}, {par(""), par(LONG{0})});
    ASSERT_EQ(empty.error, "");
    for (const char* text : {"1;x", "1.5", "3 4", "1;;3", "1;3;;", ";1", "x", "3-"}) {
      SCOPED_TRACE(std::string(name) + " \"" + text + "\"");
      const auto r = feldrun().call(name, {in(zkDOUBLE, tenFeatures())}, {out(zkDOUBLE)}, {par(text), par(LONG{0})});
      EXPECT_EQ(r.returned, 1);
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(r.warning, std::string("Die Auswahl \"") + text + "\" kann nicht gelesen werden und wählt alles aus.");
      EXPECT_EQ(r.warningCount, 1);
      ASSERT_EQ(r.outputs[0].size(), empty.outputs[0].size());
      for (size_t k = 0; k < r.outputs[0].size(); ++k) EXPECT_EQ(r.outputs[0][k].values, empty.outputs[0][k].values);
    }
    for (const char* text : {"2-x", "1-;3"})
      for (LONG invert : {0, 1})
        for (const auto& [language, expected] : languages) {
          SCOPED_TRACE(std::string(name) + " \"" + text + "\"" + (invert != 0 ? " inverted" : "") + " language " +
                       std::to_string(language));
          const InLanguage scope(language);
          const auto r = feldrun().call(name, {in(zkDOUBLE, tenFeatures())}, {out(zkDOUBLE)}, {par(text), par(invert)});
          EXPECT_EQ(r.error, procError(expected));
          EXPECT_EQ(r.warningCount, 0);
          EXPECT_EQ(r.returned, 0);
        }
  }
}

TEST(FeatureObjectTest, UnreadableParametersSelectEverythingSilently) {
  for (const std::vector<Param>& params : {std::vector<Param>{}, std::vector<Param>{par(LONG{3}), par(LONG{1})}}) {
    const auto r = feldrun().call("_ExtractObj", {in(zkBYTE, {counting(zkBYTE, 1, 1), counting(zkBYTE, 2, 1)})}, {out(zkBYTE)}, params);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "");
    EXPECT_EQ(r.outputs[0].size(), 2u);
  }
}

TEST(FeatureObjectTest, AnEmptyStreamKeepsItsNameAndWarnsOnlyWhereTheRulesSay) {
  struct Case {
    const char* text;
    LONG invert;
    bool warns;
  } cases[] = {{"", 0, false}, {"2", 0, true}, {"", 1, true}};
  for (const char* name : {"_ExtractFeat", "_ExtractObj"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " \"" + c.text + "\"");
      InputPin pin = in(zkDOUBLE, {});
      pin.streamName = "leer";
      const auto r = feldrun().call(name, {pin}, {out(zkDOUBLE)}, {par(c.text), par(c.invert)});
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.returned, 1);
      EXPECT_TRUE(r.outputs[0].empty());
      EXPECT_EQ(std::string(r.streams[0].name), "leer");
      EXPECT_EQ(r.warningCount, c.warns ? 1 : 0);
    }
}

TEST(FeatureObjectTest, ConversionsAndUserDataOfEachVector) {
  Matrix m = named(matrix(zkDOUBLE, 3, 1, {300.7, -1.5, 2.0}), "v");
  m.path = "C:\\merkmale.nif";
  for (const auto& [type, expected] : {std::pair{zkLONG, std::vector<double>{300, -1}}, std::pair{zkBYTE, std::vector<double>{44, 255}}}) {
    const auto r = feldrun().call("_ExtractFeat", {in(m)}, {out(type)}, {par("1-2"), par(LONG{0})});
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values, expected);
    EXPECT_EQ(r.outputs[0][0].path, "C:\\merkmale.nif");
  }
}

TEST(FeatureObjectTest, FailuresOfTheRun) {
  // Vectors of different lengths, with the input checks on.
  auto r = feldrun().call("_ExtractFeat", {in(zkBYTE, {counting(zkBYTE, 4, 1), counting(zkBYTE, 3, 1)})}, {out(zkBYTE)},
                     {par("1"), par(LONG{0})});
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
                               "(Fehlgeschlagen am 1. Input-Pin)."));
  // Short on either pin.
  r = feldrun().call("_ExtractObj", {in(counting(zkSHORT, 1, 1))}, {out(zkSHORT)}, {par(""), par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = feldrun().call("_ExtractObj", {in(counting(zkFLOAT, 1, 1))}, {out(zkSHORT)}, {par(""), par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

// With the input checks off a later vector shorter than the first is refused, never read past.
TEST(FeatureObjectTest, AShorterLaterVectorIsRefusedWithTheChecksOff) {
  InputChecksOff off;
  const auto r = feldrun().call("_ExtractFeat", {in(zkBYTE, {counting(zkBYTE, 4, 1), counting(zkBYTE, 3, 1)})}, {out(zkBYTE)},
                                {par("1"), par(LONG{0})});
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
                               "(Fehlgeschlagen am 1. Input-Pin)."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
}

}  // namespace
}  // namespace feldrun::testing
