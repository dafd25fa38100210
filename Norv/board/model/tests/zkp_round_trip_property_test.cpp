// Both workspace forms give back every value a board holds, or refuse the save and leave the file
// that was there byte for byte: texts of every kind of character, with blanks at their ends, path
// marks, quotes, line breaks and NUL, long texts, and numbers at their extremes, in parameters of
// each type the form's value field holds, in comments and in the script path.
#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "board/zkp_file.h"
#include "procdb/errors.h"
#include "procdb/convert.h"
#include "norvalis/testing/user_values.h"
#include "test_support.h"

namespace procdb {
// How a failing case shows a value: its type and its text.
inline void showValue(const Variant& v, std::ostream& os) { os << "(" << v.vt() << ") " << variantToText(v); }
}  // namespace procdb

namespace board::test {
namespace {

using namespace brdSave;
using procdb::Variant;
using procdb::VariantArray;

constexpr const char* kValuesId = "55555555-0000-0000-0000-000000000001";

// Pieces of the texts a user can give: characters the files treat apart, characters Windows-1252
// has a byte for and some it has none for ("Ł", "😀", "中"), and the shared generators' hard
// characters (every control character, combining marks, bytes that are no UTF-8).
const std::vector<std::string>& textPieces() {
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> p{"a", "Z", "0", " ", "\t", "/", "\\", "\"", "=", "[", "]", ";", "\r", "\n", "\r\n",
                               std::string(1, '\0'), "ä", "€", "ÿ", "Œ", "\xC2\x81", "\xC2\xA0", "rfile://", "Ł", "😀", "中"};
    p.insert(p.end(), norvalis::testing::hardCharacters().begin(), norvalis::testing::hardCharacters().end());
    return p;
  }();
  return pieces;
}
// A text the workspace's Windows-1252 cannot hold: a character it lacks, or bytes that are no UTF-8.
bool outsideCp1252(const std::string& text) { return !plat::encodeCp1252(text).ok(); }
bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }
bool blanksAtEnds(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t');
}

rc::Gen<std::string> userText() {
  const auto joined = [](const std::vector<size_t>& picks) {
    std::string text;
    for (size_t i : picks) text += textPieces()[i];
    return text;
  };
  const auto piece = rc::gen::inRange<size_t>(0, textPieces().size());
  return rc::gen::weightedOneOf<std::string>(
      {{8, rc::gen::map(rc::gen::container<std::vector<size_t>>(piece), joined)},
       {1, rc::gen::map(rc::gen::pair(rc::gen::container<std::vector<size_t>>(3, piece), rc::gen::inRange(1000, 70000)),
                        [joined](const std::pair<std::vector<size_t>, int>& p) {
                          std::string text(static_cast<size_t>(p.second), 'x');
                          return joined(p.first) + text + joined(p.first);
                        })}});
}

template <class T>
rc::Gen<T> extremeOr() {
  using L = std::numeric_limits<T>;
  std::vector<T> edges{L::max(), L::lowest(), T{0}};
  if constexpr (std::is_floating_point_v<T>)
    edges.insert(edges.end(), {L::quiet_NaN(), -L::quiet_NaN(), L::infinity(), -L::infinity(), L::min(),
                               L::denorm_min(), -L::denorm_min(), T(-0.0), T(0.1), T(1) / T(3)});
  return rc::gen::oneOf(rc::gen::elementOf(edges), rc::gen::arbitrary<T>());
}

// A parameter value of any kind a box can hold; for the binary form, of the kinds its value field
// holds (a byte, 16- and 32-bit integers, single, double and text: a value of another kind is
// stored as its type code alone, and the catalogue's default takes its place when read).
rc::Gen<Variant> parameterValue(int32_t form) {
  const auto held = rc::gen::oneOf(
      rc::gen::map(extremeOr<uint8_t>(), [](uint8_t v) { return Variant(v); }),
      rc::gen::map(extremeOr<int16_t>(), [](int16_t v) { return Variant(v); }),
      rc::gen::map(extremeOr<int32_t>(), [](int32_t v) { return Variant(v); }),
      rc::gen::map(extremeOr<float>(), [](float v) { return Variant(v); }),
      rc::gen::map(extremeOr<double>(), [](double v) { return Variant(v); }),
      rc::gen::map(userText(), [](std::string v) { return Variant(std::move(v)); }));
  if (form == ZKP_BIN_20) return held;
  return rc::gen::oneOf(
      held,
      rc::gen::map(extremeOr<int64_t>(), [](int64_t v) { return Variant::Currency(v); }),
      rc::gen::map(extremeOr<double>(), [](double v) { return Variant::Date(v); }),
      rc::gen::map(rc::gen::arbitrary<bool>(), [](bool v) { return Variant::Boolean(v); }),
      rc::gen::map(extremeOr<int32_t>(), [](int32_t v) { return Variant::Error(v); }),
      rc::gen::element(Variant(), Variant::Null()));
}

// The same value: the same type and bits (so -0 is not 0); any NaN is the same as any other.
bool sameValue(const Variant& a, const Variant& b) {
  if (a.vt() != b.vt()) return false;
  const auto same = [](double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  };
  switch (a.vt()) {
    case VT_R4: return same(a.floatVal(), b.floatVal());
    case VT_R8: return same(a.doubleVal(), b.doubleVal());
    case VT_DATE: return same(a.dateVal(), b.dateVal());
    default: return a == b;
  }
}

// What a board is given: its parameters, the box's comment and the script path.
struct Given {
  VariantArray values;
  std::string comment, script;
};

// Whether the form may refuse what was given: only for a value it has no form for.
bool formCannotHold(int32_t form, const Given& g) {
  const auto text = [&](const std::string& t) { return outsideCp1252(t) || (form == ZKP_ASCII_10 && holdsLineBreak(t)); };
  if (text(g.comment) || text(g.script) || (form == ZKP_ASCII_10 && blanksAtEnds(g.script))) return true;
  for (const Variant& v : g.values) {
    if (v.vt() == VT_BSTR && text(v.text())) return true;
    const bool real = v.vt() == VT_R4 || v.vt() == VT_R8;
    if (form == ZKP_ASCII_10 && real && !std::isfinite(v.vt() == VT_R4 ? v.floatVal() : v.doubleVal())) return true;
  }
  return false;
}

// What became of what was given: saved and read back, or refused; `fault` says what went wrong
// (empty when the value came back, or the refusal was for a value the form cannot hold and left
// the old file as it was).
struct Outcome {
  bool refused = false;
  std::string fault;
};

class RoundTrip : public BoardTest {
 protected:
  // Saves what was given in the form over a workspace saved before, and reads it back: the value
  // comes back, or the save is refused and the file is the one saved before.
  Outcome check(int32_t form, const Given& g) {
    VariantArray defaults{Variant()};
    for (const Variant& v : g.values) defaults.push_back(v);
    addProcessor(*catalogue, kValuesId, "Werte", {}, {}, defaults);
    const std::string path = dir.file("werte.zkp");
    board.Boxes.clear();
    board.FileVersion = form;
    board.ProjPath = dir.path();
    board.ScriptFile = "vorher.zkr";
    if (!SaveWorkspace(board, path)) return {false, "the workspace before was not saved"};
    const std::string before = readFile(path);

    place(kValuesId, 0, 0);
    pbProcessor& box = board.box(1);
    box.Param = defaults;
    box.Param[0] = int16_t{0};
    box.Comment = g.comment;
    board.ScriptFile = g.script;
    try {
      if (!SaveWorkspace(board, path)) return {false, "not saved"};
    } catch (const procdb::ValueNotKept& e) {
      if (!formCannotHold(form, g)) return {true, "refused what the form holds: " + e.description()};
      if (readFile(path) != before) return {true, "the old file was changed: " + e.description()};
      return {true, {}};
    }
    Board loaded = freshBoard();
    events.errors.clear();
    if (LoadWorkspace(loaded, path) != LoadOutcome::Loaded) return {false, "not loaded"};
    for (const auto& [code, text] : events.errors) return {false, "a finding: " + text};
    if (loaded.ScriptFile != g.script) return {false, "the script path is " + loaded.ScriptFile};
    if (loaded.box(1).Comment != g.comment) return {false, "the comment is " + loaded.box(1).Comment};
    if (loaded.box(1).Param.size() != box.Param.size()) return {false, "the count of parameters changed"};
    for (size_t e = 1; e < box.Param.size(); ++e)
      if (!sameValue(loaded.box(1).Param[e], box.Param[e]))
        return {false, "parameter " + std::to_string(e) + " is " + procdb::variantToText(loaded.box(1).Param[e])};
    return {};
  }

  void property(int32_t form, const Given& g) {
    const Outcome outcome = check(form, g);
    RC_TAG(outcome.refused ? "refused" : "saved");
    RC_LOG() << outcome.fault << "\n";
    RC_ASSERT(outcome.fault.empty());
  }

  TempDir dir;
};

Given given(VariantArray values, std::string comment, std::string script) {
  return {std::move(values), std::move(comment), std::move(script)};
}

RC_GTEST_FIXTURE_PROP(RoundTrip, TheBinaryFormGivesBackWhatItSavesOrRefusesKeepingTheOldFile, ()) {
  property(ZKP_BIN_20, given(*rc::gen::container<VariantArray>(parameterValue(ZKP_BIN_20)), *userText(), *userText()));
}

RC_GTEST_FIXTURE_PROP(RoundTrip, TheTextFormGivesBackWhatItSavesOrRefusesKeepingTheOldFile, ()) {
  property(ZKP_ASCII_10, given(*rc::gen::container<VariantArray>(parameterValue(ZKP_ASCII_10)), *userText(), *userText()));
}

}  // namespace
}  // namespace board::test

namespace board::test {
namespace {

// The cases the properties and the issue found, each kept: what was given in which form, and
// whether the form refuses it.
TEST_F(RoundTrip, TheCasesFoundComeBackOrAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    int32_t form;
    Given given;
    bool refused;
  } cases[] = {
      {"a text parameter of one slash", ZKP_ASCII_10, given({std::string("/")}, "", ""), false},
      {"a text parameter beginning with a slash", ZKP_ASCII_10, given({std::string("/x")}, "", ""), false},
      {"a text parameter beginning with a backslash", ZKP_ASCII_10, given({std::string("\\x")}, "", ""), false},
      {"a comment with blanks at its ends", ZKP_ASCII_10, given({}, "  x\t", ""), false},
      {"a comment in quotes", ZKP_ASCII_10, given({}, "\"x\"", ""), false},
      {"a text parameter holding NUL", ZKP_ASCII_10, given({std::string("a\0b", 3)}, "", ""), false},
      {"a double that is no number", ZKP_ASCII_10, given({nan}, "", ""), true},
      {"a single that is an infinity", ZKP_ASCII_10, given({static_cast<float>(-inf)}, "", ""), true},
      {"a comment outside Windows-1252", ZKP_ASCII_10, given({}, "Łódź 😀 end", ""), true},
      {"a picture path outside Windows-1252", ZKP_BIN_20, given({std::string("Łódź.bmp")}, "", ""), true},
      {"a comment outside Windows-1252", ZKP_BIN_20, given({}, "Łódź 😀 end", ""), true},
      {"a comment of lines", ZKP_BIN_20, given({}, "a\r\nb\rc\n", ""), false},
      {"a double that is no number", ZKP_BIN_20, given({nan, -inf, -0.0}, "", ""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = check(c.form, c.given);
    EXPECT_EQ(outcome.fault, "");
    EXPECT_EQ(outcome.refused, c.refused);
  }
}

}  // namespace
}  // namespace board::test
