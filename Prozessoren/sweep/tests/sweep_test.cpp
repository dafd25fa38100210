// The sweep over every compute export of every processor library, one test per library so that
// ctest spreads the libraries over its jobs. Each call runs in a child process with a time limit,
// twice, with two fill patterns for fresh memory. The parameters are varied from the defaults on
// a 4 x 3 picture, or, where the export refuses those, from the first of these that runs: the
// inputs not required left unconnected, a 32 x 32 picture. The oracle:
//  - a call refuses, with a text that names the parameter or the input it was given, and writes
//    no output (a refused image's matrix may stay, zeroed);
//  - or it succeeds and writes every output it announces, with a NaN only where a parameter
//    held one;
//  - a NaN in a float parameter is refused, unless the parameter reads no NaN (the outputs are
//    the defaults' own) or the exceptions table gives NaN a meaning there;
//  - an integer or switch parameter outside its range (the range table) is refused, unless its
//    export reads every value by a rule;
//  - both fill patterns give the same bytes, or an output holds memory nobody wrote;
//  - the defaults on the same pictures (whole values 0 to 100, which every type holds) give the
//    same outputs, compared as doubles, for every element type the export takes, within the
//    rounding of the output types, unless the type rules table gives the difference;
//  - every row of the tables that belongs to the library's exports holds for one of its calls
//    at least (a row that waives nothing has lost its cause), and no range row says an export is
//    out of the sweep's reach when a default call of it runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "child_call.h"
#include "library_list.h"
#include "platform/c_numbers.h"
#include "sweep_calls.h"
#include "sweep_exceptions.h"
#include "zkTestHarness.h"

namespace norvalis::sweep {
namespace {

using namespace korvund::testing;

// Under the sanitizers (NORVALIS_SWEEP_LEAN) the calls run on three picture shapes and under one
// fill pattern, with a longer limit: that tree looks for memory faults, and the plain tree
// compares the two patterns.
#ifdef NORVALIS_SWEEP_LEAN
constexpr std::chrono::milliseconds kCallLimit{180000};
constexpr int kFills[] = {0x5a};
#else
// The slowest call answers in about ten seconds (65,536 clustering iterations, each writing its
// protocol lines); a hang is still reported within a minute.
constexpr std::chrono::milliseconds kCallLimit{60000};
constexpr int kFills[] = {0x5a, 0xc3};
#endif

// An output matrix's sizes and values, kept for the default calls (the type-agreement oracle).
struct Values {
  int32_t x = 0, y = 0, planes = 0;
  std::vector<double> values;
};

// What a child reports of a call.
struct Answer {
  bool refused = false;
  std::string error;
  std::vector<size_t> matrices;  // per output pin
  bool nan = false;
  bool nonzero = false;
  std::string outputs;                      // every output matrix's sizes, values (hashed) and name
  std::string whole;                        // all of it, the texts and the parameters as left included
  std::vector<std::vector<Values>> values;  // per output pin, for the default calls only
};

void putField(std::string& to, const std::string& field) {
  const uint64_t n = field.size();
  to.append(reinterpret_cast<const char*>(&n), sizeof n);
  to += field;
}

std::string takeField(const std::string& from, size_t& at) {
  uint64_t n = 0;
  if (at + sizeof n > from.size()) return {};
  std::memcpy(&n, from.data() + at, sizeof n);
  at += sizeof n;
  std::string field = from.substr(at, n);
  at += n;
  return field;
}

std::string bytesOf(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

std::string encode(const Result& r, bool keepValues) {
  std::string outputs, counts, values;
  bool nan = false, nonzero = false;
  for (const auto& pin : r.outputs) {
    counts += std::to_string(pin.size()) + " ";
    for (const Matrix& m : pin) {
      // The values by their hash: a picture of millions of elements need not cross the pipe.
      const size_t hash = std::hash<std::string_view>()(
          std::string_view(reinterpret_cast<const char*>(m.values.data()), m.values.size() * sizeof(double)));
      outputs +=
          bytesOf(&m.x, 4) + bytesOf(&m.y, 4) + bytesOf(&m.planes, 4) + bytesOf(&hash, sizeof hash) + m.name + '\0';
      if (keepValues)
        putField(values, bytesOf(&m.x, 4) + bytesOf(&m.y, 4) + bytesOf(&m.planes, 4) +
                             bytesOf(m.values.data(), m.values.size() * sizeof(double)));
      for (double v : m.values) {
        nan = nan || std::isnan(v);
        nonzero = nonzero || v != 0;
      }
    }
  }
  std::string params;
  for (const Param& p : r.params) params += bytesOf(&p.type, 4) + bytesOf(&p.value, 8) + p.text + '\0';
  std::string a;
  putField(a, r.returned == 0 ? "R" : "S");
  putField(a, r.error);
  putField(a, counts);
  putField(a, std::string(nan ? "N" : "") + (nonzero ? "Z" : ""));
  putField(a, outputs);
  putField(a, r.warning + '\0' + r.protocol + '\0' + std::to_string(r.warningCount));
  putField(a, params);
  putField(a, values);
  return a;
}

Answer decode(const std::string& a) {
  Answer r;
  size_t at = 0;
  r.refused = takeField(a, at) == "R";
  r.error = takeField(a, at);
  std::istringstream counts(takeField(a, at));
  for (size_t n; counts >> n;) r.matrices.push_back(n);
  const std::string flags = takeField(a, at);
  r.nan = flags.find('N') != std::string::npos;
  r.nonzero = flags.find('Z') != std::string::npos;
  r.outputs = takeField(a, at);
  takeField(a, at);
  takeField(a, at);
  const std::string values = takeField(a, at);
  size_t v = 0;
  for (size_t count : r.matrices) {
    r.values.emplace_back();
    for (size_t m = 0; m < count && v < values.size(); ++m) {
      const std::string field = takeField(values, v);
      Values matrix;
      if (field.size() < 12) continue;
      std::memcpy(&matrix.x, field.data(), 4);
      std::memcpy(&matrix.y, field.data() + 4, 4);
      std::memcpy(&matrix.planes, field.data() + 8, 4);
      matrix.values.resize((field.size() - 12) / sizeof(double));
      std::memcpy(matrix.values.data(), field.data() + 12, matrix.values.size() * sizeof(double));
      r.values.back().push_back(std::move(matrix));
    }
  }
  r.whole = a;
  return r;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool mentions(const std::string& text, const std::string& word) {
  return !word.empty() && lower(text).find(lower(word)) != std::string::npos;
}

// Whether a refusal names the parameter: its name in quotes, or stated with the value given ("X =
// -1", the form of the size refusals), or its number (from 1) where the record leaves the name
// blank ("Parameter 2", "2. Parameter").
bool namesParameter(const std::string& refusal, const std::string& name, int index, const Param& given) {
  if (blankName(name)) {
    const std::string n = std::to_string(index + 1);
    return mentions(refusal, "Parameter " + n) || mentions(refusal, n + ". Parameter");
  }
  for (const auto& [open, close] : {std::pair{"\"", "\""}, std::pair{"„", "“"}, std::pair{"'", "'"}})
    if (mentions(refusal, open + name + close)) return true;
  return given.type <= zkLONG && mentions(refusal, name + " = " + std::to_string(static_cast<int64_t>(given.value)));
}

// The value a switch refusal states ("den unzulässigen Wert <n>"), if it states one.
bool statedValue(const std::string& refusal, std::string& value) {
  static const std::string kMark = "unzulässigen Wert ";
  const size_t at = refusal.find(kMark);
  if (at == std::string::npos) return false;
  size_t end = at + kMark.size();
  while (end < refusal.size() && (refusal[end] == '-' || std::isdigit(static_cast<unsigned char>(refusal[end])))) ++end;
  value = refusal.substr(at + kMark.size(), end - at - kMark.size());
  return !value.empty();
}

struct Counts {
  size_t exports = 0, calls = 0, refusals = 0, successes = 0, waived = 0;
  size_t typePairs = 0, typeRuled = 0, rangeJudged = 0;
};

const char* const kTypeNames[] = {"BYTE", "SHORT", "LONG", "FLOAT", "DOUBLE"};

const char* typeName(int32_t type) { return type >= 0 && type <= 4 ? kTypeNames[type] : "?"; }

// The rounding of an output type relative to the magnitude of its values: none for an integer type,
// a few units of the last place for float and double (sums of a few terms may round more than
// once).
double rounding(int32_t type) {
  constexpr double kUnits = 16;
  if (type == zkFLOAT) return kUnits * 0x1p-24;
  if (type == zkDOUBLE) return kUnits * 0x1p-53;
  return 0;
}

// Whether a call refused its element type with the type dispatch's text: the export does not take
// that type, whatever its records offer.
bool unsupported(const Answer& a) {
  return a.refused && a.error.find("anliegende Datentyp wird vom Prozessor nicht unterstützt") != std::string::npos;
}

// Where two default calls' outputs differ beyond the rounding of their output types, the first such
// difference in words; "" where they agree.
std::string difference(const ExportInfo& e, const SweepCall& ca, const Answer& a, const SweepCall& cb,
                       const Answer& b) {
  if (a.refused != b.refused)
    return std::string(a.refused ? typeName(ca.elementType) : typeName(cb.elementType)) + " refuses (\"" +
           (a.refused ? a.error : b.error) + "\") what " + typeName(a.refused ? cb.elementType : ca.elementType) +
           " takes";
  if (a.refused) return {};
  for (size_t o = 0; o < a.values.size() && o < b.values.size(); ++o) {
    const std::string pin = "output " + std::to_string(o + 1) + " (" + e.outputs[o].name + ")";
    if (a.values[o].size() != b.values[o].size())
      return pin + " holds " + std::to_string(a.values[o].size()) + " against " + std::to_string(b.values[o].size()) +
             " matrices";
    const double tolerance = std::max(rounding(ca.outputs[o].type), rounding(cb.outputs[o].type));
    for (size_t m = 0; m < a.values[o].size(); ++m) {
      const Values& va = a.values[o][m];
      const Values& vb = b.values[o][m];
      if (va.x != vb.x || va.y != vb.y || va.planes != vb.planes || va.values.size() != vb.values.size())
        return pin + ", matrix " + std::to_string(m) + ": the sizes differ";
      double scale = 1;
      for (const std::vector<double>* vs : {&va.values, &vb.values})
        for (double v : *vs)
          if (std::isfinite(v)) scale = std::max(scale, std::fabs(v));
      for (size_t k = 0; k < va.values.size(); ++k) {
        const double x = va.values[k], y = vb.values[k];
        if ((std::isnan(x) && std::isnan(y)) || x == y) continue;
        if (std::isnan(x) || std::isnan(y) || !(std::fabs(x - y) <= tolerance * scale)) {
          return pin + plat::formatC(", matrix %zu, element %zu: %.9g against %.9g", m, k, x, y);
        }
      }
    }
  }
  return {};
}

class LibrarySweep {
 public:
  explicit LibrarySweep(const std::string& path) : path_(path), harness_(path) {
    char folder[] = "/tmp/norvalis-sweep-XXXXXX";
    if (::mkdtemp(folder) != nullptr) folder_ = folder;
  }
  ~LibrarySweep() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  void run() {
    std::set<std::string> names;
    std::set<std::pair<std::string, std::string>> keys;
    for (const ExportInfo& e : exportsOf(path_)) {
      ++counts_.exports;
      names.insert(e.name);
      for (size_t p = 0; p < e.params.size(); ++p)
        if (e.params[p].type >= zkBYTE && e.params[p].type <= zkLONG) keys.insert({e.name, rangeKey(e, p)});
      checkRanges(e);
      std::vector<std::pair<SweepCall, Answer>> defaults;
      for (zkType type : elementTypes(e)) sweepType(e, type, defaults);
      agree(e, defaults);
    }
#ifndef NORVALIS_SWEEP_LEAN
    // The instrumented tree tries fewer values and shapes: a row may hold for those it leaves out.
    for (const SweepException* row : allExceptions())
      if (names.count(row->exportName) != 0 && used_.count(row) == 0)
        faults_.push_back(std::string("exceptions row ") + row->exportName + " \"" + row->parameter +
                          "\" waives nothing: \"" + row->reason + "\"");
    for (const ParamRange* row : allRanges()) {
      if (names.count(row->exportName) != 0 && keys.count({row->exportName, row->parameter}) == 0)
        faults_.push_back(std::string("range row ") + row->exportName + " \"" + row->parameter +
                          "\" names no integer parameter of the export");
      if (!notReached(*row) || reached_.count(row->exportName) == 0) continue;
      faults_.push_back(std::string("range row ") + row->exportName + " \"" + row->parameter +
                        "\" says the export refuses the sweep's pictures, yet a default call runs: the row needs "
                        "the parameter's range");
    }
    for (const Low16BitSwitch* row : allLow16BitSwitches())
      if (names.count(row->exportName) != 0 && keys.count({row->exportName, row->parameter}) == 0)
        faults_.push_back(std::string("low 16 bits row ") + row->exportName + " \"" + row->parameter +
                          "\" names no integer parameter of the export");
    for (const TypeRule* row : allTypeRules())
      if (names.count(row->exportName) != 0 && used_.count(row) == 0)
        faults_.push_back(std::string("type rule ") + row->exportName + " holds for no pair of types: \"" + row->rule +
                          "\"");
#endif
  }

  const Counts& counts() const { return counts_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  // Every integer parameter of the export has its range in the table.
  void checkRanges(const ExportInfo& e) {
    for (size_t p = 0; p < e.params.size(); ++p)
      if (e.params[p].type >= zkBYTE && e.params[p].type <= zkLONG && findRange(e.name, rangeKey(e, p)) == nullptr)
        faults_.push_back(std::filesystem::path(path_).filename().string() + " " + e.name + ": the parameter \"" +
                          rangeKey(e, p) + "\" has no row in the range table");
  }

  // The type-agreement oracle over the default calls of every element type.
  void agree(const ExportInfo& e, const std::vector<std::pair<SweepCall, Answer>>& defaults) {
    std::set<std::string> reported;
    for (size_t i = 0; i < defaults.size(); ++i)
      for (size_t j = i + 1; j < defaults.size(); ++j) {
        const auto& [ca, a] = defaults[i];
        const auto& [cb, b] = defaults[j];
        const int32_t outA = ca.outputs.empty() ? ca.elementType : ca.outputs.front().type;
        const int32_t outB = cb.outputs.empty() ? cb.elementType : cb.outputs.front().type;
        if (ca.shape != cb.shape || (ca.elementType == cb.elementType && outA == outB) || unsupported(a) ||
            unsupported(b))
          continue;
        ++counts_.typePairs;
        const std::string what = difference(e, ca, a, cb, b);
        if (what.empty()) continue;
        // A rule names the types of the two calls: their input types, or their output types.
        const TypeRule* rule = ca.elementType != cb.elementType ? findTypeRule(e.name, ca.elementType, cb.elementType)
                                                                : nullptr;
        if (rule == nullptr && outA != outB) rule = findTypeRule(e.name, outA, outB);
        if (rule != nullptr) {
          used_.insert(rule);
          ++counts_.typeRuled;
          continue;
        }
        const std::string typesA = std::string(typeName(ca.elementType)) + " into " + typeName(outA);
        const std::string typesB = std::string(typeName(cb.elementType)) + " into " + typeName(outB);
        if (reported.insert(typesA + typesB).second)
          faults_.push_back(std::filesystem::path(path_).filename().string() + " " + e.name + " [" + typesA +
                            " against " + typesB + ", " + ca.label + "]: the element types disagree: " + what);
      }
  }

  void sweepType(const ExportInfo& e, zkType type, std::vector<std::pair<SweepCall, Answer>>& defaults) {
    // The defaults first: the varied calls start from the baseline, or, where the baseline's
    // pictures are refused, from the first other default call that runs.
    std::vector<SweepCall> calls = shapeCalls(e, type);
    for (SweepCall& c : outputTypeCalls(e, type)) calls.push_back(std::move(c));
    std::vector<std::optional<Answer>> answers = run(e, calls);
    size_t chosen = 0;
    while (chosen < calls.size() && !calls[chosen].baseline) ++chosen;
    const size_t original = chosen;
    if (chosen < calls.size() && (!answers[chosen] || answers[chosen]->refused)) {
      const size_t alternatives = calls.size();
      std::vector<SweepCall> more = alternativeBases(e, type);
      std::vector<std::optional<Answer>> moreAnswers = run(e, more);
      calls.insert(calls.end(), more.begin(), more.end());
      answers.insert(answers.end(), moreAnswers.begin(), moreAnswers.end());
      for (size_t k = alternatives; k < calls.size(); ++k)
        if (answers[k] && !answers[k]->refused) {
          calls[chosen].baseline = false;
          calls[k].baseline = true;
          chosen = k;
          break;
        }
    }
    if (chosen < calls.size() && answers[chosen] && !answers[chosen]->refused) reached_.insert(e.name);
    // The inputs are emptied on the baseline's pictures, and their refusals judged only where
    // those pictures run.
    std::vector<SweepCall> varied;
    if (original < calls.size()) {
      varied = emptyInputCalls(e, calls[original]);
      emptiedOnRun_ = answers[original] && !answers[original]->refused;
      for (SweepCall& c : variedCalls(e, calls[chosen])) varied.push_back(std::move(c));
    }
    std::vector<std::optional<Answer>> variedAnswers = run(e, varied);
    calls.insert(calls.end(), varied.begin(), varied.end());
    answers.insert(answers.end(), variedAnswers.begin(), variedAnswers.end());
    // A refusal of -1 that states the largest allowed value gets that value + 1 tried too.
    std::vector<SweepCall> more;
    for (size_t k = 0; k < calls.size(); ++k) {
      const int p = calls[k].variedParam;
      int64_t maximum = 0;
      if (p < 0 || e.params[p].type > zkLONG || calls[k].label != e.params[p].name + "=-1" || !answers[k] ||
          !answers[k]->refused || !statedMaximum(answers[k]->error, maximum) || maximum >= 2147483647)
        continue;
      SweepCall next = withInteger(calls[k], e, p, static_cast<double>(maximum + 1));
      bool tried = false;
      for (const SweepCall& c : calls)
        tried = tried || (c.variedParam == p && c.params[p].value == next.params[p].value);
      if (!tried) more.push_back(std::move(next));
    }
    std::vector<std::optional<Answer>> moreAnswers = run(e, more);
    calls.insert(calls.end(), more.begin(), more.end());
    answers.insert(answers.end(), moreAnswers.begin(), moreAnswers.end());
    Answer baseline;
    for (size_t k = 0; k < calls.size(); ++k)
      if (calls[k].baseline && answers[k]) baseline = *answers[k];
    for (size_t k = 0; k < calls.size(); ++k)
      if (answers[k]) {
        judge(e, calls[k], *answers[k], baseline);
        if (calls[k].shape >= 0) defaults.emplace_back(calls[k], *answers[k]);
      }
  }

  std::string where(const ExportInfo& e, const SweepCall& c) const {
    return std::filesystem::path(path_).filename().string() + " " + e.name + " [" + typeName(c.elementType) + ", " +
           c.label + (c.base.empty() ? "" : ", on the " + c.base) + "]: ";
  }

  // The raw answers of the calls under one fill pattern; a call that crashed or hung is a fault
  // and gets no answer, and the series goes on in a new child after it.
  std::vector<std::optional<std::string>> runSeries(const ExportInfo& e, const std::vector<SweepCall>& calls,
                                                    int fill) {
    std::vector<std::optional<std::string>> result;
    while (result.size() < calls.size()) {
      const size_t first = result.size();
      ChildOutcome o = runInChild(
          [&](const Answering& answer) {
            if (!folder_.empty() && ::chdir(folder_.c_str()) != 0) return;
            for (size_t k = first; k < calls.size(); ++k)
              answer(encode(harness_.call(e.name, calls[k].inputs, calls[k].outputs, calls[k].params),
                            calls[k].shape >= 0));
          },
          fill, kCallLimit);
      for (std::string& a : o.answers) result.emplace_back(std::move(a));
      if (o.kind == ChildOutcome::Kind::Answered) {
        if (result.size() < calls.size()) {
          fault(e, calls[result.size()], Finding::Crash, "the child gave no answer: " + o.cause);
          result.emplace_back();
        }
        continue;
      }
      char pattern[48];
      std::snprintf(pattern, sizeof pattern, " (fresh memory filled with 0x%02x): ", fill);
      fault(e, calls[result.size()], o.kind == ChildOutcome::Kind::TimedOut ? Finding::Hang : Finding::Crash,
            (o.kind == ChildOutcome::Kind::TimedOut ? "hangs" : "crashes") + std::string(pattern) + o.cause);
      result.emplace_back();
    }
    return result;
  }

  // Runs the calls under both fill patterns; no answer (and a fault) for a call that crashed,
  // hung or differed between the patterns.
  std::vector<std::optional<Answer>> run(const ExportInfo& e, const std::vector<SweepCall>& calls) {
    std::vector<std::optional<Answer>> answers(calls.size());
    if (calls.empty()) return answers;
    const auto first = runSeries(e, calls, kFills[0]);
    const auto second = std::size(kFills) > 1 ? runSeries(e, calls, kFills[std::size(kFills) - 1]) : first;
    for (size_t k = 0; k < calls.size(); ++k) {
      ++counts_.calls;
      if (!first[k] || !second[k]) continue;
      if (*first[k] != *second[k]) {
        if (fault(e, calls[k], Finding::Unrepeatable,
                  "differs between two fill patterns of fresh memory (an output or text holds unwritten bytes)"))
          continue;
      }
      answers[k] = decode(*first[k]);
      ++(answers[k]->refused ? counts_.refusals : counts_.successes);
    }
    return answers;
  }

  // The varied parameter's value as the export reads it: a switch read by its low 16 bits as
  // those bits, taken as a signed number.
  static double valueRead(const ExportInfo& e, const SweepCall& c) {
    const double v = c.params[c.variedParam].value;
    if (!readsLow16Bits(e.name, rangeKey(e, c.variedParam))) return v;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(v) & 0xFFFF));
  }

  // Records the finding unless the exceptions table waives it; true when recorded.
  bool fault(const ExportInfo& e, const SweepCall& c, Finding kind, const std::string& what) {
    const std::string parameter = c.variedParam >= 0 ? rangeKey(e, c.variedParam) : std::string();
    std::vector<int32_t> outputTypes;
    for (const OutputPin& pin : c.outputs) outputTypes.push_back(pin.type);
    if (const SweepException* row = findException(e.name, parameter, kind, outputTypes)) {
      used_.insert(row);
      ++counts_.waived;
      return false;
    }
    faults_.push_back(where(e, c) + what);
    return true;
  }

  void judge(const ExportInfo& e, const SweepCall& c, const Answer& a, const Answer& baseline) {
    const bool baselineRan = !c.baseline && !baseline.whole.empty() && !baseline.refused;
    if (a.refused) {
      if (a.error.empty()) fault(e, c, Finding::RefusalWithoutText, "refused without a text");
      if (a.nonzero) fault(e, c, Finding::RefusalWroteOutput, "refused, yet wrote output values (\"" + a.error + "\")");
      if (c.variedParam >= 0 && baselineRan) {
        const ParamInfo& p = e.params[c.variedParam];
        if (!namesParameter(a.error, p.name, c.variedParam, c.params[c.variedParam]))
          fault(e, c, Finding::RefusalUnnamed,
                (blankName(p.name) ? "refusal does not give the parameter's number " + std::to_string(c.variedParam + 1)
                                   : "refusal does not name the parameter \"" + p.name + "\"") +
                    ": \"" + a.error + "\"");
        std::string stated;
        if (statedValue(a.error, stated) && p.type <= zkLONG &&
            stated != std::to_string(static_cast<int64_t>(valueRead(e, c))))
          fault(e, c, Finding::ValueMisnamed,
                "refusal states the value " + stated + ", not the value given: \"" + a.error + "\"");
      }
      if (c.emptyPin >= 0 && emptiedOnRun_ && !mentions(a.error, e.inputs[c.emptyPin].name) &&
          !mentions(a.error, "pin") && !mentions(a.error, "eingang"))
        fault(e, c, Finding::EmptyInputUnnamed, "refusal does not name the empty input: \"" + a.error + "\"");
      return;
    }
    if (c.variedParam >= 0 && e.params[c.variedParam].type <= zkLONG)
      if (const ParamRange* range = findRange(e.name, rangeKey(e, c.variedParam)); range && judged(*range)) {
        ++counts_.rangeJudged;
        const double v = valueRead(e, c);
        if (range->rule == nullptr && (v < static_cast<double>(range->min) || v > static_cast<double>(range->max)))
          fault(e, c, Finding::OutOfRangeTaken,
                "takes the value " + std::to_string(static_cast<int64_t>(v)) + " outside its range " +
                    std::to_string(range->min) + " to " + std::to_string(range->max) + " without a refusal");
      }
    if (c.emptyPin < 0)
      for (size_t o = 0; o < a.matrices.size(); ++o)
        if (a.matrices[o] == 0)
          fault(e, c, Finding::OutputMissing,
                "succeeded, yet wrote nothing to output " + std::to_string(o + 1) + " (" + e.outputs[o].name + ")");
    const bool nanGiven = c.variedParam >= 0 && std::isnan(c.params[c.variedParam].value);
    if (a.nan && !nanGiven)
      fault(e, c, Finding::NaNInOutput, "succeeded with a NaN in an output that no input or parameter held");
    if (nanGiven && baselineRan && a.outputs != baseline.outputs)
      fault(e, c, Finding::NaNTaken, "takes NaN without a check (its outputs differ from the defaults')");
  }

  std::string path_;
  Harness harness_;
  std::string folder_;
  Counts counts_;
  std::vector<std::string> faults_;
  std::set<const void*> used_;  // the rows of the tables that held for a call
  std::set<std::string> reached_;  // the exports with a default call that ran
  bool emptiedOnRun_ = false;      // whether the calls with an empty input emptied pictures that run
};

TEST(SweepOracles, FindAFloatInstanceOfAnotherRuleAndAParameterWithoutRange) {
  ::setenv("NORVALIS_THREADS", "1", 1);
  LibrarySweep sweep(NORVALIS_SWEEP_TYPE_FAULT_LIBRARY);
  sweep.run();
  std::ostringstream listing;
  for (const std::string& f : sweep.faults()) listing << f << "\n";
  const std::string found = listing.str();
  EXPECT_NE(found.find("_TypeFault [BYTE into BYTE against FLOAT into FLOAT, defaults on 1x1]: the element types "
                       "disagree: output 1 (Bilddaten), matrix 0, element 0: 11 against 11.25"),
            std::string::npos)
      << found;
  EXPECT_NE(found.find("_TypeFault: the parameter \"Modus\" has no row in the range table"), std::string::npos)
      << found;
  // A BYTE picture into a float output holds the same whole values: no difference there.
  EXPECT_EQ(found.find("BYTE into FLOAT against BYTE into BYTE"), std::string::npos) << found;
}

class ProcessorSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(ProcessorSweep, EveryExportRefusesWithItsCauseOrWritesEveryOutput) {
  ::unsetenv("NORVALIS_RECORD_CALLS");
  // Single-threaded calls: a child would otherwise start the whole band pool for one small
  // picture (the bands' own tests compare thread counts).
  ::setenv("NORVALIS_THREADS", "1", 1);
  LibrarySweep sweep(GetParam());
  sweep.run();
  const Counts& n = sweep.counts();
  std::cout << std::filesystem::path(GetParam()).filename().string() << ": " << n.exports << " exports, " << n.calls
            << " calls, " << n.refusals << " refusals, " << n.successes << " successes, " << n.waived
            << " waived by the exceptions table, " << n.typePairs << " pairs of element types compared, " << n.typeRuled
            << " differences given by the type rules, " << n.rangeJudged
            << " accepted integer values judged by the range table, " << sweep.faults().size() << " faults\n";
  std::ostringstream listing;
  for (const std::string& f : sweep.faults()) listing << f << "\n";
  EXPECT_TRUE(sweep.faults().empty()) << listing.str();
}

std::string libraryName(const ::testing::TestParamInfo<std::string>& info) {
  return std::filesystem::path(info.param).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Libraries, ProcessorSweep, ::testing::ValuesIn(processorLibraries()), libraryName);

}  // namespace
}  // namespace norvalis::sweep
