#include "sweep_exceptions.h"

namespace norvalis::sweep {
namespace {

const SweepException kExceptions[] = {
    {"_Random", "", Finding::Unrepeatable, kAnyOut, "draws from a generator seeded from the clock"},
    {"_DivImage", "", Finding::RefusalWroteOutput, kAnyOut,
     "the quotients before the first zero divisor stay written and the rest of that image is zeroed, as the quotient's "
     "rule says"},
    // Placeholders that keep their place in workspaces of the old column tool and compute nothing.
    {"Input", "", Finding::OutputMissing, kAnyOut, "a placeholder of the old column tool: it computes nothing"},
    {"_O_to_R", "", Finding::OutputMissing, kAnyOut,
     "a placeholder of the old column tool: it checks its pins' types and computes nothing"},
    // Calls whose outcome, by their processors' rules, is no output, said in a warning.
    {"_Cooc", "", Finding::OutputMissing, kAnyOut,
     "the sweep's pictures are too small for any window: such a picture gives no output, with a warning"},
    {"_BewertungsFkt", "Gütemaß", Finding::OutputMissing, kAnyOut,
     "a measure other than 0 and 1 runs neither measure: the count line alone, with a warning"},
    {"_RankoltsrcFkt", "#1", Finding::OutputMissing, kAnyOut,
     "a measure other than 0 and 1 runs neither measure: the count line alone, with a warning"},
    {"_TransformImage", "TransType", Finding::OutputMissing, kAnyOut,
     "a kind outside 0 to 2 mirrors and turns nothing: every image is left out, with a warning"},
    {"_ConstImage", "MCount", Finding::OutputMissing, kAnyOut, "a negative count makes no matrix, with a warning"},
    {"_ImagePlane", "MCount", Finding::OutputMissing, kAnyOut, "a negative count makes no matrix, with a warning"},
    {"_ExtractMult", "XCount", Finding::OutputMissing, kAnyOut,
     "more tiles per row than the picture has columns leave no step: no tile is cut, with a warning"},
    {"_ExtractMult", "YCount", Finding::OutputMissing, kAnyOut,
     "more tile rows than the picture has rows leave no step: no tile is cut, with a warning"},
    {"_konturFkt", "ausgabe", Finding::OutputMissing, kAnyOut,
     "a value outside 0 to 2 chooses no output: it checks every image and writes nothing, with a warning"},
    {"_streckendetFkt", "whichout", Finding::OutputMissing, kAnyOut,
     "a value outside 0 to 2 chooses no output: it checks every input and writes nothing, with a warning"},
    // NaN is a value with a meaning for these parameters.
    {"_Rule_Class", "else", Finding::NaNTaken, kAnyOut,
     "class values are stored by the output type's conversion (NaN gives 0 in integer outputs and stays NaN in float "
     "ones), and thresholds compare unordered (only \"!=\" holds)"},
    {"_KerbelFkt", "", Finding::NaNTaken, kRealOut,
     "the weights are the kernel's elements as given: a float kernel carries NaN into the sums of a float output"},
    {"_BinAdaptThreshImage", "below", Finding::NaNTaken, kRealOut,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_BinImage", "below", Finding::NaNTaken, kRealOut,
     "the value is written into the output as given: NaN marks pixels of a float picture"},
    {"_ConstImage", "scalar", Finding::NaNTaken, kRealOut,
     "the value is written into the output as given: a NaN picture is a picture a user can ask for"},
    {"_BlendImage", "blendfaktor", Finding::NaNTaken, kRealOut,
     "the factor blends by IEEE arithmetic, which a float picture holds (an integer one refuses it)"},
    {"_BlendImage", "blendfaktor", Finding::NaNInOutput, kRealOut,
     "an infinite factor blends by IEEE arithmetic: where the two pictures are equal, 0 times infinity is NaN, which "
     "a float picture holds (an integer one refuses the factor)"},
    // NaN in an output that marks a value that does not exist.
    {"_EAKTrain", "", Finding::NaNInOutput, kRealOut,
     "a class without training samples has no mean: a float output marks it NaN, which the recall never takes as "
     "nearest (an integer output refuses such a class)"},
    // Refusals whose text is the kernel's own.
    {"_SammonMap", "ziel_dim", Finding::RefusalUnnamed, kAnyOut,
     "a projection dimension of 0 reaches the kernel's refusal of an output size below 1, which names the size, as "
     "the mapping's rule says"},
    // Refusals that name the value by its dialog label or by what it leaves.
    {"_histoFkt", "smooth", Finding::RefusalUnnamed, kAnyOut,
     "the text names the value by its dialog label: \"Der Glättungsbereich muß >=0 sein.\""},
    {"_histoFkt", "iteration", Finding::RefusalUnnamed, kAnyOut,
     "the text of a count below 1 is the system's own and names it by its label (\"Die Anzahl der Iterationen\"); a "
     "count that smooths the histogram away is refused for the empty histogram it leaves"},
    {"_streckendetFkt", "whichout", Finding::RefusalUnnamed, kAnyOut,
     "the segments (1) and their data (2) need the gradient input: without it the refusal names that pin"},
    // Outputs that the rule leaves empty.
    {"_konturFkt", "picout", Finding::OutputMissing, kAnyOut,
     "one picture per region: an image whose smoothing leaves no region gives none"},
    {"_StdFormat", "", Finding::NaNInOutput, kRealOut,
     "a position where no matrix holds a value within the thresholds has no mean to replace the others with: a float "
     "output marks it NaN (an integer output takes 0)"},
};

bool holds(const SweepException& e, const std::string& exportName, const std::string& parameter, Finding finding,
           const std::vector<int32_t>& outputTypes) {
  if (e.finding != finding || exportName != e.exportName || (*e.parameter != '\0' && parameter != e.parameter))
    return false;
  for (int32_t t : outputTypes)
    if (t < 0 || t > 4 || (e.outputTypes & (1 << t)) == 0) return false;
  return true;
}

}  // namespace

const SweepException* findException(const std::string& exportName, const std::string& parameter, Finding finding,
                                    const std::vector<int32_t>& outputTypes) {
  for (const SweepException* e : allExceptions())
    if (holds(*e, exportName, parameter, finding, outputTypes)) return e;
  return nullptr;
}

std::vector<const SweepException*> allExceptions() {
  std::vector<const SweepException*> rows = rowsOf(kExceptions);
  return rows;
}

}  // namespace norvalis::sweep
