#pragma once
// The tables the sweep's oracles judge by (sweep_exceptions.cpp, sweep_type_rules.cpp,
// sweep_ranges.cpp): the exports and parameters held to a rule of their own, the findings not
// mended yet, the differences between element types that the exports' rules give, and the range of
// every integer or switch parameter. Every row gives its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace norvalis::sweep {

// Pointers to every row of a table, in its order.
template <class Row, size_t N>
std::vector<const Row*> rowsOf(const Row (&table)[N]) {
  std::vector<const Row*> rows;
  for (const Row& r : table) rows.push_back(&r);
  return rows;
}

// What the oracle finds wrong with a call; an exception waives one kind for one export.
enum class Finding {
  Crash,
  Hang,
  // The outputs or texts differ between two fill patterns of fresh memory. Waived only for an
  // export whose outputs differ from call to call by design.
  Unrepeatable,
  RefusalWithoutText,
  RefusalWroteOutput,
  // A refusal of a parameter's value does not name the parameter: its name in quotes, or its number
  // where the record leaves the name blank.
  RefusalUnnamed,
  // A refusal states another value than the one given.
  ValueMisnamed,
  // A refusal of an empty input does not name the input.
  EmptyInputUnnamed,
  // A success leaves an output the export announces without a matrix.
  OutputMissing,
  // A success writes NaN although no parameter held one.
  NaNInOutput,
  // A NaN parameter changes the outputs without a refusal. Waived where NaN is a value with a
  // meaning for the parameter.
  NaNTaken,
  // An integer or switch parameter's value outside its range is taken without a refusal.
  OutOfRangeTaken,
};

// Element-type masks, as the records' TypeMask: bit t for zkType t.
constexpr int32_t kByteOut = 1 << 0;
constexpr int32_t kShortOut = 1 << 1;
constexpr int32_t kLongOut = 1 << 2;
constexpr int32_t kFloatOut = 1 << 3;
constexpr int32_t kDoubleOut = 1 << 4;
constexpr int32_t kIntegerOut = kByteOut | kShortOut | kLongOut;
constexpr int32_t kRealOut = kFloatOut | kDoubleOut;
constexpr int32_t kAnyOut = kIntegerOut | kRealOut;

struct SweepException {
  const char* exportName;
  const char* parameter;  // the parameter's record name; "" for the export as a whole
  Finding finding;
  // The output element types the reason holds for: the row waives a call only where every output
  // pin of the call has one of them.
  int32_t outputTypes;
  const char* reason;
};

// The row that waives `finding` for the export (and parameter) with outputs of the given types, or
// null.
const SweepException* findException(const std::string& exportName, const std::string& parameter, Finding finding,
                                    const std::vector<int32_t>& outputTypes);
// Every row, the faults another change mends included.
std::vector<const SweepException*> allExceptions();

// A difference between the outputs of two element types that the export's rule gives: a call of a
// type in `first` and a call of a type in `second` (in either order) may differ.
struct TypeRule {
  const char* exportName;
  int32_t first;
  int32_t second;
  const char* rule;
};

const TypeRule* findTypeRule(const std::string& exportName, int32_t typeA, int32_t typeB);
std::vector<const TypeRule*> allTypeRules();

// The range of an integer or switch parameter. A value outside min .. max must be refused, unless
// `rule` says how the export reads every value (then the range is the one the dialog offers).
struct ParamRange {
  const char* exportName;
  const char* parameter;
  int64_t min;
  int64_t max;
  const char* rule;  // null: values outside the range are refused
};

const ParamRange* findRange(const std::string& exportName, const std::string& parameter);
// Whether the row gives a range the sweep judges (some rows only hold the parameter's place).
bool judged(const ParamRange& r);
// Whether the row holds the parameter's place only because no default call of the sweep reaches
// the export.
bool notReached(const ParamRange& r);
std::vector<const ParamRange*> allRanges();

// A switch that its export reads as the low 16 bits of the value, taken as a signed number (65536
// is 0, 65537 is 1, 2^31 - 1 is -1), as the processors' descriptions say of their switches: its
// range, and the value a refusal states, are those of the bits read.
struct Low16BitSwitch {
  const char* exportName;
  const char* parameter;  // as the range table keys it
};
bool readsLow16Bits(const std::string& exportName, const std::string& parameter);
std::vector<const Low16BitSwitch*> allLow16BitSwitches();

}  // namespace norvalis::sweep
