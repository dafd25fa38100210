#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "Ostrakit/zkIniFile.h"
#include "Zentrov/Kernel.h"
#include "Zentrov/knlScriptOld.h"
#include "norvalis/testing/locale.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::writeScript;

// Reads the script text into a table of n items, as the loader sizes it.
struct Read {
  bool ok = false;
  std::vector<WorkItem> work;
  CommonInfo common;
  knlScriptOld::Refusal refusal;
};

Read readScript(const std::string& text, size_t items) {
  norvalis::testing::TempDir dir;
  writeScript(dir / "s.zkr", text);
  zkIniFile ini;
  ini.Load(dir / "s.zkr");
  Read r;
  r.work.resize(items);
  r.ok = knlScriptOld::ReadScript(r.work, r.common, ini, &r.refusal);
  return r;
}

VARIANT value(const WorkItem& item, uint32_t k) {
  return static_cast<const VARIANT*>(item.Par.Record().Values->pvData)[k];
}

constexpr const char* kTwoItems = R"([Common]
Protocol = 1
Workspacename = Test.zkw
[Run]
0 = A
1 = B
[Work0]
PinOut0 = 0
TOut0 = 0
GraficOut = 2
Caption = Reader,1
[Work1]
PinIn0 = 0
PinOut0 = -1
PinIn1=-1
TIn0 = 0
TOut0 = 4
TIn1=3
Caption = Binarise,1
[Memory]
0 = 1
[TParameter0]
0 = 5
1 = 5
2 = 3
3 = 3
4 = 0
5 = 1
6 = 4
[Parameter0]
0 = Rfile://\Data\bild.bmp
1 = wpath://\\server\share
2 = 0,5
3 = 0.5
4 = 200
5 = -3
6 = 1,25e2
[TParameter1]
[Parameter1]
)";

TEST(ScriptReaderTest, ReadsTheWorkItemsOfAScript) {
  Kernel::g_sDir() = "/work/dir";
  const Read r = readScript(kTwoItems, 2);
  Kernel::g_sDir().clear();
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.common.Protocol, 1);
  EXPECT_EQ(r.common.Workspacename, "Test.zkw");

  const WorkItem& reader = r.work[0];
  EXPECT_EQ(reader.Caption, "Reader,1");
  EXPECT_EQ(reader.PinList(), (std::vector<int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(reader.GraficOut, 2);
  EXPECT_EQ((std::vector<int32_t>{reader.TextOut, reader.NWatch, reader.TxtOut, reader.Chart}),
            (std::vector<int32_t>{-1, -1, -1, -1}));
  EXPECT_EQ(reader.Mem, (std::vector<int32_t>{0}));

  // A relative file under the working folder behind the lower-case prefix; a network path as is.
  EXPECT_EQ(reader.Par.ParString(0), "rfile:///work/dir\\Data\\bild.bmp");
  EXPECT_EQ(reader.Par.ParString(1), "wpath://\\\\server\\share");
  const auto* types = static_cast<const int32_t*>(reader.Par.Record().Types->pvData);
  EXPECT_EQ(std::vector<int32_t>(types, types + 7), (std::vector<int32_t>{5, 5, 3, 3, 0, 1, 4}));
  // Values reach to the last parameter (6), texts to the last text (1).
  EXPECT_EQ(SafeArrayElementCount(reader.Par.Record().Values), 7u);
  EXPECT_EQ(SafeArrayElementCount(reader.Par.Record().Texts), 2u);
  EXPECT_EQ(value(reader, 2).vt, VT_R4);
  EXPECT_FLOAT_EQ(value(reader, 2).fltVal, 0.5f);
  EXPECT_FLOAT_EQ(value(reader, 3).fltVal, 0.5f);
  EXPECT_EQ(value(reader, 4).vt, VT_UI1);
  EXPECT_EQ(value(reader, 4).bVal, 200);
  EXPECT_EQ(value(reader, 5).iVal, -3);
  EXPECT_DOUBLE_EQ(value(reader, 6).dblVal, 125.0);

  // Pins pair up PinIn k with TIn k (keys without blanks read the same); the last reader of
  // stream 0 releases it.
  const WorkItem& binarise = r.work[1];
  EXPECT_EQ(binarise.PinList(), (std::vector<int32_t>{2, 1, 0, 0, -1, 3, -1, 4}));
  EXPECT_EQ(binarise.PinIn, (std::vector<int32_t>{0, -1}));
  EXPECT_EQ(binarise.PinOut, (std::vector<int32_t>{-1}));
  EXPECT_EQ(binarise.Mem, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(binarise.Par.Record().Types, nullptr);
}

TEST(ScriptReaderTest, NumbersReadTheSameUnderAGermanLocale) {
  norvalis::testing::GermanLocale german;
  NORVALIS_REQUIRE_GERMAN_LOCALE(german);
  const Read r = readScript(kTwoItems, 2);
  ASSERT_TRUE(r.ok);
  EXPECT_FLOAT_EQ(value(r.work[0], 2).fltVal, 0.5f);
  EXPECT_FLOAT_EQ(value(r.work[0], 3).fltVal, 0.5f);
  EXPECT_DOUBLE_EQ(value(r.work[0], 6).dblVal, 125.0);
  EXPECT_EQ(value(r.work[0], 4).bVal, 200);
}

// Every refusal names the section and key it could not use, and the value found there (empty for
// a missing or empty key).
TEST(ScriptReaderTest, RefusesWhatTheRunCannotUse) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  const auto with = [](const Edits& edits) {
    std::string s = kTwoItems;
    for (const auto& [from, to] : edits) s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    Edits edits;
    std::vector<std::string> refused;  // section, key, value
  };
  const Case cases[] = {
      {"no protocol view", {{"Protocol = 1\n", ""}}, {"Common", "Protocol", ""}},
      {"a gap in the type keys",
       {{"[TParameter1]\n", "[TParameter1]\n0 = 2\n2 = 2\n"}, {"[Parameter1]\n", "[Parameter1]\n0 = 7\n2 = 8\n"}},
       {"TParameter1", "1", ""}},
      {"a first type code outside 0 to 5", {{"[TParameter1]\n", "[TParameter1]\n0 = 6\n"}}, {"TParameter1", "0", "6"}},
      // A parameter without a value would reach the processor: no writer writes such a code.
      {"a later type code outside 0 to 5", {{"6 = 4\n[Parameter0]", "6 = 4\n7 = 9\n[Parameter0]"}, {"6 = 1,25e2\n", "6 = 1,25e2\n7 = x\n"}},
       {"TParameter0", "7", "9"}},
      {"a later negative type code", {{"[TParameter1]\n", "[TParameter1]\n0 = 2\n1 = -1\n"}, {"[Parameter1]\n", "[Parameter1]\n0 = 7\n1 = 8\n"}},
       {"TParameter1", "1", "-1"}},
      {"a number that is none", {{"4 = 200", "4 = viel"}}, {"Parameter0", "4", "viel"}},
      {"a byte out of range", {{"4 = 200", "4 = 300"}}, {"Parameter0", "4", "300"}},
      {"a stream that is no number", {{"PinIn0 = 0", "PinIn0 = null"}}, {"Work1", "PinIn0", "null"}},
      // Two outputs in the script: streams 0 and 1 at most.
      {"a stream beyond the outputs", {{"PinOut0 = 0", "PinOut0 = 2000000000"}}, {"Work0", "PinOut0", "2000000000"}},
      {"an input of a stream beyond the outputs", {{"PinIn0 = 0", "PinIn0 = 2"}}, {"Work1", "PinIn0", "2"}},
      // The board control writes every pin's stream and type as a pair: no pin is dropped.
      {"an input without its type", {{"TIn1=3\n", ""}}, {"Work1", "TIn1", ""}},
      {"an output without its type", {{"TOut0 = 0\nGraficOut", "GraficOut"}}, {"Work0", "TOut0", ""}},
      {"a type without its stream", {{"TIn1=3\n", "TIn1=3\nTIn2 = 0\n"}}, {"Work1", "PinIn2", ""}},
      {"an input after a gap", {{"PinIn1=-1\n", "PinIn1=-1\nPinIn3 = 0\nTIn3 = 0\n"}}, {"Work1", "PinIn2", ""}},
      {"a stream below -1", {{"PinOut0 = -1", "PinOut0 = -2"}}, {"Work1", "PinOut0", "-2"}},
      {"an output type beyond the types", {{"TOut0 = 0", "TOut0 = 2000000000"}}, {"Work0", "TOut0", "2000000000"}},
      {"a negative output type", {{"TOut0 = 0", "TOut0 = -7"}}, {"Work0", "TOut0", "-7"}},
      {"an input type beyond the types", {{"TIn0 = 0", "TIn0 = 99"}}, {"Work1", "TIn0", "99"}},
      {"no caption", {{"Caption = Binarise,1\n", ""}}, {"Work1", "Caption", ""}},
      {"a caption of -1", {{"Caption = Binarise,1\n", "Caption = -1\n"}}, {"Work1", "Caption", "-1"}},
      {"a work item without pins", {{"PinIn0 = 0\nPinOut0 = -1\nPinIn1=-1\n", ""}}, {"Work1", "PinIn0", ""}},
      {"a stream released by no work item", {{"[Memory]\n0 = 1", "[Memory]\n0 = 2"}}, {"Memory", "0", "2"}},
      {"a stream released by item -2", {{"[Memory]\n0 = 1", "[Memory]\n0 = -2"}}, {"Memory", "0", "-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read r = readScript(with(c.edits), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ((std::vector<std::string>{r.refusal.section, r.refusal.key, r.refusal.value}), c.refused);
  }
}

// The board control writes -1 for a stream that no work item reads, and the single line 0 = -1
// for a board without any stream read: no item releases such a stream.
TEST(ScriptReaderTest, AStreamNoWorkItemReadsIsReleasedByNone) {
  const struct {
    const char* memory;
    std::vector<int32_t> released;  // Mem of item 1
  } cases[] = {{"[Memory]\n0 = -1\n", {0}}, {"[Memory]\n0 = -1\n1 = 1\n", {0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    std::string script = kTwoItems;
    script.replace(script.find("[Memory]\n0 = 1\n"), 15, c.memory);
    const Read r = readScript(script, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.work[0].Mem, (std::vector<int32_t>{0}));
    EXPECT_EQ(r.work[1].Mem, c.released);
  }
}

// A single's text is in range when it rounds to a finite single: the largest single's shortest
// text (above it as a double) reads as that single; a text half a step beyond it is refused. A
// text other than 0 that would round to a single of 0 ("1e-50") is refused too, where it was read
// as 0; the smallest subnormal single and the text of 0 are read.
TEST(ScriptReaderTest, ASingleIsReadUpToTheLargestSingleItRoundsTo) {
  const float max = std::numeric_limits<float>::max();
  const struct {
    const char* text;
    std::optional<float> read;
  } cases[] = {
      {"3.4028235e+38", max},
      {"-3,4028235e38", -max},
      {"1.1754944e-38", std::numeric_limits<float>::min()},
      {"1e-45", std::numeric_limits<float>::denorm_min()},
      {"3.4028236e38", std::nullopt},
      {"-1e39", std::nullopt},
      {"1e-50", std::nullopt},
      {"-1e-46", std::nullopt},
      {"7.006492321624085e-46", std::nullopt},  // 2^-150, a tie that rounds to the even 0
      {"7.1e-46", std::numeric_limits<float>::denorm_min()},
      {"0", 0.0f},
      {"-0,0", -0.0f},
      {"0e-50", 0.0f},
  };
  std::string script = kTwoItems;
  const size_t at = script.find("2 = 0,5\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = script;
    text.replace(at, 8, std::string("2 = ") + c.text + "\n");
    const Read r = readScript(text, 2);
    ASSERT_EQ(r.ok, c.read.has_value());
    if (c.read) {
      EXPECT_EQ(value(r.work[0], 2).fltVal, *c.read);
    }
  }
}

TEST(ScriptReaderTest, AWorkItemWithOnlyOutputPinsIsRead) {
  const Read r = readScript(R"([Common]
Protocol = 1
[Run]
0 = A
[Work0]
PinOut0 = 1
PinOut1 = 0
TOut0 = 1
TOut1 = 2
Caption = Gen,2
[Memory]
0 = 0
)",
                            1);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.common.Workspacename, "Project");
  EXPECT_EQ(r.work[0].PinList(), (std::vector<int32_t>{0, 2, 1, 1, 0, 2}));
}

TEST(ScriptReaderTest, DebugLetsTheErrorThrough) {
  Kernel::g_fDebug() = true;
  std::string script = kTwoItems;
  script.replace(script.find("[Memory]\n0 = 1"), 14, "[Memory]\n0 = 2");
  EXPECT_THROW(readScript(script, 2), plat::AutomationError);
  Kernel::g_fDebug() = false;
}

// A number is read in the forms the writers write it (the board control: decimal integers and the
// shortest text of a real with a point, "inf" and "nan"; a script written where the decimal
// separator is a comma: the comma), in any locale. An integer in any other form is refused,
// naming section, key and value: "1.5" for an integer is neither 15 (a point taken as a
// thousands separator) nor 2. A single or double in another form reads as its leading number,
// the first comma as the decimal point, or 0 when it starts with none; one beyond the doubles
// is refused.
TEST(ScriptReaderTest, NumbersAreReadInTheFormsTheWritersWriteAndRealsByTheirLeadingNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    int code;
    const char* text;
    std::optional<double> read;  // none: refused
  } cases[] = {
      {0, "0", 0},
      {0, "255", 255},
      {1, "-32768", -32768},
      {2, "2147483647", 2147483647},
      {2, "-2147483648", -2147483648.0},
      {2, "0012", 12},
      {2, "1.5", std::nullopt},
      {2, "1,5", std::nullopt},
      {2, "1.000", std::nullopt},
      {2, "1e3", std::nullopt},
      {2, "+5", std::nullopt},
      {2, "&H10", std::nullopt},
      {2, "12abc", std::nullopt},
      {2, "1 000", std::nullopt},
      {2, "2147483648", std::nullopt},
      {0, "-1", std::nullopt},
      {1, "32768", std::nullopt},
      {4, "1.5", 1.5},
      {4, "1,5", 1.5},
      {4, "-0.001", -0.001},
      {4, "1e+300", 1e300},
      {4, "1,5E-07", 1.5e-7},
      {4, "5e-324", 5e-324},
      {4, "1.7976931348623157e+308", std::numeric_limits<double>::max()},
      {4, "inf", inf},
      {4, "-inf", -inf},
      {4, "1.5.2", 1.5},
      {4, "1,000.5", 1},
      {4, "1.5abc", 1.5},
      {4, ".5", 0.5},
      {4, "1.", 1},
      {4, "1e", 1},
      {4, "1e400", std::nullopt},
      {4, "Infinity", 0},
      {4, "abc", 0},
      {3, "0.5", 0.5},
      {3, "-inf", -inf},
      {3, "1.5x", 1.5},
  };
  for (const bool german : {false, true}) {
    std::optional<norvalis::testing::GermanLocale> locale;
    if (german) {
      locale.emplace();
      NORVALIS_REQUIRE_GERMAN_LOCALE(*locale);
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(german ? "German: " : "") + std::to_string(c.code) + " " + c.text);
      std::string text = kTwoItems;
      text.replace(text.find("[TParameter1]\n"), 14, "[TParameter1]\n0 = " + std::to_string(c.code) + "\n");
      text.replace(text.find("[Parameter1]\n"), 13, std::string("[Parameter1]\n0 = ") + c.text + "\n");
      const Read r = readScript(text, 2);
      EXPECT_EQ(r.ok, c.read.has_value());
      if (r.ok != c.read.has_value()) continue;
      if (!c.read) {
        EXPECT_EQ((std::vector<std::string>{r.refusal.section, r.refusal.key, r.refusal.value}),
                  (std::vector<std::string>{"Parameter1", "0", c.text}));
        continue;
      }
      const VARIANT v = value(r.work[1], 0);
      const double got = c.code == 0   ? v.bVal
                         : c.code == 1 ? v.iVal
                         : c.code == 2 ? v.lVal
                         : c.code == 3 ? static_cast<double>(v.fltVal)
                                       : v.dblVal;
      if (c.code == 3)
        EXPECT_EQ(v.fltVal, static_cast<float>(*c.read));
      else
        EXPECT_EQ(got, *c.read);
    }
  }
  // "nan" is a double that is no number, not a refusal.
  std::string text = kTwoItems;
  text.replace(text.find("[TParameter1]\n"), 14, "[TParameter1]\n0 = 4\n");
  text.replace(text.find("[Parameter1]\n"), 13, "[Parameter1]\n0 = nan\n");
  const Read r = readScript(text, 2);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(std::isnan(value(r.work[1], 0).dblVal));
}

// A key line keeps braces at the end of its value: a caption ending in "}" neither ends the
// reading of the script nor loses its brace, so every work item after it is read and run.
TEST(ScriptReaderTest, ACaptionEndingInABraceIsAValueLikeAnyOther) {
  std::string text = testing::comScript(3);
  text.replace(text.find("Caption = Item0,1"), 17, "Caption = Teil {1}");
  text.replace(text.find("Caption = Item1,1"), 17, "Caption = Schritt {");
  const Read r = readScript(text, 3);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.work[0].Caption, "Teil {1}");
  EXPECT_EQ(r.work[1].Caption, "Schritt {");
  EXPECT_EQ(r.work[2].Caption, "Item2,1");

  testing::Rig rig;
  rig.load(text);
  EXPECT_TRUE(rig.run());
  EXPECT_EQ(testing::comLog().calls.size(), 6u);  // SetDir and zkDllEntry for each of the three
}

}  // namespace
}  // namespace zentrov
