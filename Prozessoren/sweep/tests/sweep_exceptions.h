#pragma once
// The exports and parameters the sweep's oracle holds to a rule of their own, and the findings
// not mended yet, each with its reason (sweep_exceptions.cpp).
#include <string>

namespace norvalis::sweep {

// What the oracle finds wrong with a call; an exception waives one kind for one export.
enum class Finding {
  Crash,
  Hang,
  // The outputs or texts differ between two fill patterns of fresh memory. Waived only for an
  // export whose outputs differ from call to call by design.
  Unrepeatable,
  RefusalWithoutText,
  RefusalWroteOutput,
  // A refusal of a parameter's value names neither the parameter nor the value.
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
};

struct SweepException {
  const char* exportName;
  const char* parameter;  // the parameter's record name; "" for the export as a whole
  Finding finding;
  const char* reason;
};

// The row that waives `finding` for the export (and parameter), or null.
const SweepException* findException(const std::string& exportName, const std::string& parameter, Finding finding);

}  // namespace norvalis::sweep
