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
    // Findings not mended yet: each row waives one kind of finding for one export (and
    // parameter), so that the sweep holds every other export and kind meanwhile.
    {"_Rule_Class", "vkflogik1", Finding::RefusalUnnamed,
     "open: a link code outside its range makes the next term count, whose missing operator is refused first"},
    {"Histo_Ausgleich", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Laplace", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Maximum", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Median", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Minimum", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Roberts", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"Sobel", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_EAKTrain", "", Finding::NaNInOutput,
     "open: a huge or infinite value, or a constant input, makes NaN in an output"},
    {"_ExtractMult", "", Finding::OutputMissing, "open: succeeds with an announced output left without a matrix"},
    {"_NormaliseTrain", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_StdFormat", "", Finding::NaNInOutput,
     "open: a huge or infinite value, or a constant input, makes NaN in an output"},
    {"_KlusterinsrcFkt", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_GaussPyr", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_NAG", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_NOVAST", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_BinAdaptThreshImage", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_BlendImage", "", Finding::NaNInOutput,
     "open: a huge or infinite value, or a constant input, makes NaN in an output"},
    {"_MittelSigma", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
    {"_MOMInvarianten", "", Finding::EmptyInputUnnamed,
     "open: the refusal of an empty stream says what is expected, not at which input"},
};

}  // namespace

const SweepException* findException(const std::string& exportName, const std::string& parameter, Finding finding) {
  for (const SweepException& e : kExceptions)
    if (e.finding == finding && exportName == e.exportName && (*e.parameter == '\0' || parameter == e.parameter))
      return &e;
  return nullptr;
}

}  // namespace norvalis::sweep
