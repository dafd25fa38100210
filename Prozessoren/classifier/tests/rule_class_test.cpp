// "Rule - Class": the joining of the terms against a plainly grouped reference for every link
// code, the index check and its warnings, the operator errors, the element conversions, the
// operator texts of the parameters and the dialog.
#include "rule_class.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "classifier_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace classifier::testing {
namespace {

// The 21 parameters, with the record's defaults.
struct RuleSet {
  double index[5] = {0, 0, 0, 0, 0};
  LONG compare[5] = {4, 0, 0, 0, 0};
  double threshold[5] = {0, 0, 0, 0, 0};
  LONG link[4] = {0, 0, 0, 0};
  double then = 0;
  double otherwise = 0;

  std::vector<Param> params() const {
    std::vector<Param> p;
    for (int k = 0; k < 5; ++k) {
      p.push_back(par(index[k]));
      p.push_back(par(compare[k]));
      p.push_back(par(threshold[k]));
      if (k < 4) p.push_back(par(link[k]));
    }
    p.push_back(par(then));
    p.push_back(par(otherwise));
    return p;
  }
};

Result classify(const InputPin& features, const RuleSet& rule, zkType outType = zkDOUBLE) {
  return classifierLib().call("_Rule_Class", {features}, {out(outType)}, rule.params());
}

// The rule's value by grouping the terms plainly: groups split at OR, subgroups at XOR; a
// subgroup is true when all its terms are, a group when an odd number of its subgroups are, the
// rule when any group is.
bool grouped(const std::vector<bool>& t, const std::vector<LONG>& links) {
  std::vector<std::vector<std::vector<bool>>> groups = {{{t[0]}}};
  for (size_t k = 1; k < t.size(); ++k) {
    if (links[k - 1] == RuleOr) groups.push_back({{}});
    if (links[k - 1] == RuleXor) groups.back().push_back({});
    groups.back().back().push_back(t[k]);
  }
  for (const auto& group : groups) {
    int odd = 0;
    for (const auto& sub : group) odd ^= std::all_of(sub.begin(), sub.end(), [](bool b) { return b; }) ? 1 : 0;
    if (odd != 0) return true;
  }
  return false;
}

TEST(RuleClassTest, JoinsTheTermsWithAndBeforeXorBeforeOrForEveryLinkCode) {
  // The reference against two hand-written rules.
  for (int s = 0; s < 32; ++s) {
    const std::vector<bool> t = {(s & 1) != 0, (s & 2) != 0, (s & 4) != 0, (s & 8) != 0, (s & 16) != 0};
    ASSERT_EQ(grouped({t[0], t[1], t[2], t[3]}, {1, 2, 3, 0}), ((t[0] && t[1]) != t[2]) || t[3]);
    ASSERT_EQ(grouped(t, {3, 2, 1, 3}), t[0] || (t[1] != (t[2] && t[3])) || t[4]);
  }
  // Term k true when feature k is 1; one sample for each of the 32 combinations.
  std::vector<std::vector<double>> samples;
  for (int s = 0; s < 32; ++s) samples.push_back({double(s & 1), double(s >> 1 & 1), double(s >> 2 & 1), double(s >> 3 & 1), double(s >> 4 & 1)});
  const InputPin features = vectors(zkBYTE, samples);
  RuleSet rule;
  for (int k = 0; k < 5; ++k) {
    rule.index[k] = k;
    rule.compare[k] = RuleGreater;
    rule.threshold[k] = 0.5;
  }
  rule.then = 1;
  for (int codes = 0; codes < 256; ++codes) {
    std::vector<LONG> links;
    for (int k = 0; k < 4; ++k) links.push_back(rule.link[k] = codes >> (2 * k) & 3);
    SCOPED_TRACE(::testing::PrintToString(links));
    const auto r = classify(features, rule);
    ASSERT_EQ(r.error, "");
    size_t taking = 1;
    while (taking < 5 && links[taking - 1] != 0) ++taking;
    for (int s = 0; s < 32; ++s) {
      std::vector<bool> t;
      for (size_t k = 0; k < taking; ++k) t.push_back(samples[static_cast<size_t>(s)][k] > 0.5);
      ASSERT_EQ(r.outputs[0][static_cast<size_t>(s)].values[0], grouped(t, links) ? 1 : 0) << s;
    }
  }
}

// Indices are checked once against the first sample's length, for all five terms, and reset to 0
// in the call only; 2.9 reads position 2.
TEST(RuleClassTest, ResetsIndicesOutOfRangeWithAWarningPerTerm) {
  RuleSet rule;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double indices[5] = {2.9, 3.0, -0.5, nan, 7};  // term 5 does not take part
  for (int k = 0; k < 5; ++k) {
    rule.index[k] = indices[k];
    rule.compare[k] = RuleEqual;
    rule.threshold[k] = k == 0 ? 30 : 10;
  }
  rule.link[0] = rule.link[1] = rule.link[2] = RuleAnd;
  rule.then = 5;
  const auto r = classify(vectors(zkDOUBLE, {{10, 20, 30}, {10, 20, 31}}), rule);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{5, 0}));
  EXPECT_EQ(r.warningCount, 4);
  EXPECT_EQ(r.warning,
            "Indexüberschreitung in Regelterm 2; Index wird auf 0 gesetzt\r\n"
            "Indexüberschreitung in Regelterm 3; Index wird auf 0 gesetzt\r\n"
            "Indexüberschreitung in Regelterm 4; Index wird auf 0 gesetzt\r\n"
            "Indexüberschreitung in Regelterm 5; Index wird auf 0 gesetzt");
  EXPECT_EQ(r.params.size(), 21u);
  EXPECT_EQ(r.params[4], par(3.0));
}

TEST(RuleClassTest, ReportsMissingAndInvalidOperatorsAtTheFirstSample) {
  auto rule = [](std::vector<LONG> compare, std::vector<LONG> links) {
    RuleSet r;
    for (size_t k = 0; k < compare.size(); ++k) r.compare[k] = compare[k];
    for (size_t k = 0; k < links.size(); ++k) r.link[k] = links[k];
    r.then = 1;
    return r;
  };
  struct Case {
    RuleSet rule;
    std::string text;  // "" for no error
  } cases[] = {
      {rule({4, 0, 0, 0, 0}, {0, 0, 0, 0}), ""},
      {rule({4, 0}, {1}), "Im 2. Regelterm wurde kein Vergleichsoperator angegeben."},
      {rule({4, 4, 4, 4, 0}, {3, 2, 1, 3}), "Im 5. Regelterm wurde kein Vergleichsoperator angegeben."},
      // An operator code outside its range is named with its parameter and value.
      {rule({9, 0}, {1}), "Ungültiger Vergleichsoperator (Parameter \"vkfvgl1\" = 9)."},
      {rule({-1}, {0}), "Ungültiger Vergleichsoperator (Parameter \"vkfvgl1\" = -1)."},
      {rule({4, 65536}, {1}), "Ungültiger Vergleichsoperator (Parameter \"vkfvgl2\" = 65536)."},
      // A bad link code is named before the term it would bring in is judged.
      {rule({4, 0}, {7}), "Ungültiger Boolscheroperator (Parameter \"vkflogik1\" = 7)."},
      {rule({4, 0}, {65536}), "Ungültiger Boolscheroperator (Parameter \"vkflogik1\" = 65536)."},
      {rule({4, 4, 0}, {1, -2147483647 - 1}), "Ungültiger Boolscheroperator (Parameter \"vkflogik2\" = -2147483648)."},
      {rule({4, 4}, {4}), "Ungültiger Boolscheroperator (Parameter \"vkflogik1\" = 4)."},
      {rule({4, 4}, {-1}), "Ungültiger Boolscheroperator (Parameter \"vkflogik1\" = -1)."},
      {rule({4, 4, 4}, {1, 2147483647}), "Ungültiger Boolscheroperator (Parameter \"vkflogik2\" = 2147483647)."},
      {rule({4, 4, 4}, {1, 0, 7}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + ::testing::PrintToString(c.rule.params()));
    const auto r = classify(vectors(zkDOUBLE, {{0}, {1}}), c.rule);
    EXPECT_EQ(r.error, c.text.empty() ? "" : error(c.text));
    EXPECT_EQ(r.outputs[0].size(), c.text.empty() ? 2u : 0u);
  }
  // Without samples no operator is looked at.
  ChecksOff off;
  EXPECT_EQ(classify(in(zkDOUBLE, {}), rule({9}, {4})).error, "");
}

TEST(RuleClassTest, ComparesFeaturesAsDoublesAndStoresTheClassValueByTheOutputType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Compare {
    zkType type;
    double feature;
    LONG code;
    double threshold;
    bool holds;
  } compares[] = {
      {zkBYTE, 200, RuleGreater, 199.5, true},   {zkBYTE, 128, RuleGreater, 127.5, true},
      {zkBYTE, 127, RuleLess, 127.5, true},      {zkLONG, -5, RuleLess, 0, true},
      {zkFLOAT, 0.1, RuleEqual, 0.1, false},     {zkFLOAT, 0.1, RuleNotEqual, 0.1, true},
      {zkFLOAT, 0.1, RuleGreater, 0.1, true},    {zkDOUBLE, 0.1, RuleEqual, 0.1, true},
      {zkDOUBLE, 2, RuleLessEqual, 2, true},     {zkDOUBLE, 2, RuleGreaterEqual, 2.5, false},
      // A feature or threshold that is not a number is unordered: only "!=" holds.
      {zkDOUBLE, nan, RuleLess, 0, false},       {zkDOUBLE, nan, RuleLessEqual, 0, false},
      {zkFLOAT, nan, RuleEqual, 0, false},       {zkDOUBLE, nan, RuleNotEqual, 0, true},
      {zkDOUBLE, 1, RuleLess, nan, false},       {zkDOUBLE, 1, RuleGreaterEqual, nan, false},
  };
  for (const Compare& c : compares) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.feature) + " " + std::to_string(c.code));
    RuleSet rule;
    rule.compare[0] = c.code;
    rule.threshold[0] = c.threshold;
    rule.then = 1;
    EXPECT_EQ(classify(vectors(c.type, {{c.feature}}), rule).outputs[0][0].values[0], c.holds ? 1 : 0);
  }

  struct Store {
    zkType type;
    double value, stored;
  } stores[] = {
      {zkBYTE, 3.99, 3},  {zkBYTE, -0.5, 0},  {zkBYTE, 255.5, 255},         {zkBYTE, -1, 255},
      {zkBYTE, 256, 0},   {zkBYTE, 257.2, 1}, {zkBYTE, nan, 0},             {zkLONG, -2.7, -2},
      {zkLONG, 4294967296.0 + 5, 5},          {zkLONG, nan, 0},             {zkFLOAT, 0.1, double(0.1f)},
      {zkDOUBLE, 2.7, 2.7},
  };
  for (const Store& s : stores) {
    SCOPED_TRACE(std::to_string(s.type) + " " + std::to_string(s.value));
    RuleSet rule;  // feature 0 == 0: the first sample takes "then", the second "else"
    rule.then = s.value;
    rule.otherwise = s.value;
    const auto r = classify(vectors(zkDOUBLE, {{0}, {1}}), rule, s.type);
    ASSERT_EQ(r.outputs[0].size(), 2u);
    for (const Matrix& m : r.outputs[0]) {
      EXPECT_EQ(m.values, std::vector<double>{s.stored});
      EXPECT_EQ(m.name, "Klassenlabel");
      EXPECT_EQ(m.x * m.y * m.planes, 1);
    }
  }
}

// With no samples (the kernel's checks on or off) no class object is made and the length counts
// as 0; a later sample too short for a term's position is refused rather than read past.
TEST(RuleClassTest, HandlesEmptyAndShortSamples) {
  const RuleSet defaults;
  auto r = classify(in(zkDOUBLE, {}), defaults);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(r.warningCount, 5);
  {
    ChecksOff off;
    r = classify(in(zkDOUBLE, {}), defaults);
    EXPECT_TRUE(r.outputs[0].empty());
    EXPECT_EQ(r.warningCount, 5);
    RuleSet third;
    third.index[0] = 2;
    r = classify(vectors(zkDOUBLE, {{0, 0, 0}, {0}}), third);
    EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  }
  r = classify(vectors(zkDOUBLE, {{0, 0, 0}, {0}}), defaults);
  EXPECT_EQ(r.error, error("Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin)."));
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(RuleClassTest, DispatchRefusesShortOnEitherPinBeforeReadingParameters) {
  InputPin features = vectors(zkDOUBLE, {{0}});
  features.type = zkSHORT;
  auto r = classifierLib().call("_Rule_Class", {features}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = classifierLib().call("_Rule_Class", {vectors(zkBYTE, {{0}})}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = classifierLib().call("_Rule_Class", {vectors(zkFLOAT, {{0}, {1}})}, {out(zkLONG)}, RuleSet{}.params());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{0, 0}));
}

// ---- the parameters' operator texts ---------------------------------------------------------------

std::string thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (zkEx* e) {
    std::string text = e->GetInfoTxt();
    delete e;
    return text;
  }
  return "";
}

TEST(RuleClassParamsTest, TurnsCodesAndTextsIntoEachOtherExactly) {
  const std::vector<std::string> compares = {"", "!=", "<", "<=", "==", ">", ">="};
  const std::vector<std::string> links = {"", "AND", "XOR", "OR"};
  for (size_t code = 0; code < compares.size(); ++code) {
    EXPECT_EQ(Rule_ClassParams::zkCompareOpText(static_cast<int32_t>(code)), compares[code]);
    EXPECT_EQ(Rule_ClassParams::zkCompareOpCode(compares[code]), static_cast<int32_t>(code));
  }
  for (size_t code = 0; code < links.size(); ++code) {
    EXPECT_EQ(Rule_ClassParams::zkLinkOpText(static_cast<int32_t>(code)), links[code]);
    EXPECT_EQ(Rule_ClassParams::zkLinkOpCode(links[code]), static_cast<int32_t>(code));
  }
  const std::string badCompare = error("Ungültiger Vergleichsoperator"), badLink = error("Ungültiger Boolscheroperator");
  for (const char* text : {" <", "=<", "= ", "<> "}) EXPECT_EQ(thrown([&] { Rule_ClassParams::zkCompareOpCode(text); }), badCompare) << text;
  for (const char* text : {"and", "Or", "AND ", "NOT"}) EXPECT_EQ(thrown([&] { Rule_ClassParams::zkLinkOpCode(text); }), badLink) << text;
  EXPECT_EQ(thrown([] { Rule_ClassParams::zkCompareOpText(7); }), badCompare);
  EXPECT_EQ(thrown([] { Rule_ClassParams::zkCompareOpText(-1); }), badCompare);
  EXPECT_EQ(thrown([] { Rule_ClassParams::zkLinkOpText(4); }), badLink);
}

// ---- the dialog ------------------------------------------------------------------------------------

using namespace plat::qt::testing;

QComboBox* combo(QDialog* d, int id) { return control<QComboBox>(d, id); }

TEST(RuleClassDialogTest, ShowsEachTermsOperatorsAndWritesThemBackAsCodes) {
  whenOpen([](QDialog* d) {
    QDir().mkpath("../test-output");
    d->grab().save("../test-output/classifier_DlgRule_Class.png");
    EXPECT_EQ(d->windowTitle(), "RuleClass");
    EXPECT_EQ(combo(d, 1015)->currentText(), "==");
    for (int id : {1013, 1020, 1018, 1025, 1023, 1030, 1028, 1035}) EXPECT_EQ(combo(d, id)->currentText(), "") << id;
    EXPECT_EQ(combo(d, 1015)->count(), 6);
    EXPECT_EQ(combo(d, 1013)->itemText(1), "AND");
    EXPECT_TRUE(combo(d, 1013)->isEditable());
    press(d, 1);
  });
  const RuleSet defaults;
  auto r = classifierLib().dialog("DlgRule_Class", defaults.params());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, defaults.params());

  // Every row keeps its own operators; "then" and "else" go to 19 and 20.
  RuleSet distinct;
  for (int k = 0; k < 5; ++k) {
    distinct.index[k] = k + 0.5;
    distinct.compare[k] = k + 1;
    distinct.threshold[k] = -k;
  }
  distinct.link[0] = 1;
  distinct.link[1] = 2;
  distinct.link[2] = 3;
  distinct.link[3] = 1;
  whenOpen([](QDialog* d) {
    EXPECT_EQ(combo(d, 1030)->currentText(), "==");
    EXPECT_EQ(combo(d, 1023)->currentText(), "OR");
    control<QLineEdit>(d, 1037)->setText("7");
    control<QLineEdit>(d, 1038)->setText("-3");
    press(d, 1);
  });
  r = classifierLib().dialog("DlgRule_Class", distinct.params());
  distinct.then = 7;
  distinct.otherwise = -3;
  EXPECT_EQ(r.params, distinct.params());
}

TEST(RuleClassDialogTest, RefusesNegativeFeaturesAndUnknownOperators) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QLineEdit>(d, 1026)->setText("-1");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie als Merkmal (M) einen Wert größer 0 ein!"});
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1026)->setText("2.5");
    combo(d, 1018)->setEditText("XOR");
    press(d, 1);
  });
  RuleSet rule;
  auto r = classifierLib().dialog("DlgRule_Class", rule.params());
  rule.index[2] = 2.5;
  rule.link[1] = RuleXor;
  EXPECT_EQ(r.params, rule.params());

  // A typed text outside the table fails on OK, and no parameter is written, not even those before
  // it.
  for (const auto& [id, text, note] : {std::tuple{1028, "and", "Ungültiger Boolscheroperator"},
                                          std::tuple{1030, " <", "Ungültiger Vergleichsoperator"}}) {
    whenOpen([id = id, text = text](QDialog* d) {
      control<QLineEdit>(d, 1016)->setText("1");
      combo(d, id)->setEditText(text);
      press(d, 1);
    });
    r = classifierLib().dialog("DlgRule_Class", RuleSet{}.params());
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, error(note));
    EXPECT_EQ(r.params, RuleSet{}.params());
  }

  // A stored code outside its table fails before the dialog opens.
  RuleSet stored;
  stored.link[2] = 4;
  r = classifierLib().dialog("DlgRule_Class", stored.params());
  EXPECT_EQ(r.error, error("Ungültiger Boolscheroperator"));
}

}  // namespace
}  // namespace classifier::testing
