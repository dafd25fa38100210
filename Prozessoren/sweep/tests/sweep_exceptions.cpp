#include "sweep_exceptions.h"

namespace norvalis::sweep {
namespace {

const SweepException kExceptions[] = {
    {"_Random", "", Finding::Unrepeatable, "draws from a generator seeded from the clock"},
    {"_Random", "", Finding::NaNTaken, "its outputs differ from any other call's, NaN or not; its range is checked"},
    {"_DivImage", "", Finding::RefusalWroteOutput,
     "the quotients before the first zero divisor stay written and the rest of that image is zeroed, as the "
     "quotient's rule says"},
    // Placeholders that keep their place in workspaces of the old column tool and compute nothing.
    {"Input", "", Finding::OutputMissing, "a placeholder of the old column tool: it computes nothing"},
    {"_O_to_R", "", Finding::OutputMissing,
     "a placeholder of the old column tool: it checks its pins' types and computes nothing"},
    // NaN is a value with a meaning for these parameters.
    {"_BinImage", "above", Finding::NaNTaken,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_BinAdaptThreshImage", "above", Finding::NaNTaken,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_Rule_Class", "else", Finding::NaNTaken,
     "class values are stored by the output type's conversion (NaN gives 0 in integer outputs and stays NaN in "
     "float ones), and thresholds compare unordered (only \"!=\" holds)"},
    {"_KerbelFkt", "", Finding::NaNTaken,
     "the weights are the kernel's elements as given: a float kernel carries NaN into the sums, an integer "
     "kernel takes it as 0"},
    {"_BinAdaptThreshImage", "below", Finding::NaNTaken,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_BinImage", "below", Finding::NaNTaken,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_ConstImage", "scalar", Finding::NaNTaken,
     "the value is written into the output as given: a NaN picture is a picture a user can ask for"},
    // NaN in an output that marks a value that does not exist.
    {"_EAKTrain", "", Finding::NaNInOutput,
     "a class without training samples has no mean: a float output marks it NaN, which the recall never takes as "
     "nearest (an integer output refuses such a class)"},
    {"_StdFormat", "", Finding::NaNInOutput,
     "a position where no matrix holds a value within the thresholds has no mean to replace the others with: a "
     "float output marks it NaN (an integer output takes 0)"},
};

}  // namespace

const SweepException* findException(const std::string& exportName, const std::string& parameter, Finding finding) {
  for (const SweepException& e : kExceptions)
    if (e.finding == finding && exportName == e.exportName && (*e.parameter == '\0' || parameter == e.parameter))
      return &e;
  return nullptr;
}

}  // namespace norvalis::sweep
