// The differences between the outputs of two element types that an export's rule gives, each with
// its rule: the type-agreement oracle takes every other difference for a fault.
#include "sweep_exceptions.h"

namespace norvalis::sweep {
namespace {

constexpr const char* kTruncated =
    "a fraction stored into an integer output is truncated toward zero (no rounding, no clamping)";
constexpr const char* kByteWraps =
    "a BYTE output keeps the low 8 bits of the result, which a long or float output holds whole";
constexpr const char* kHueWraps =
    "a negative hue wraps by 255 in a long output and modulo 256 in a BYTE output (-42 gives 213 and 214)";

const TypeRule kTypeRules[] = {
    {"_Random", kAnyOut, kAnyOut, "draws from a generator seeded from the clock: no two calls give the same values"},
    {"_StdFormat", kIntegerOut, kRealOut,
     "a position where no matrix holds a value within the thresholds has no mean: NaN in a float output, 0 in an "
     "integer one"},
    // Truncation toward zero into an integer output.
    {"Sobel", kIntegerOut, kRealOut, kTruncated},
    {"_filFkt", kIntegerOut, kRealOut, kTruncated},
    {"_NAG", kIntegerOut, kRealOut, kTruncated},
    {"_GaussPyr", kIntegerOut, kRealOut, kTruncated},
    {"_MittelWert", kIntegerOut, kRealOut, kTruncated},
    {"_ScalarDivImage", kIntegerOut, kRealOut, kTruncated},
    {"_Norm", kIntegerOut, kRealOut, kTruncated},
    {"_MittelSigma", kIntegerOut, kRealOut, kTruncated},
    {"_SammonMap", kIntegerOut, kRealOut, kTruncated},
    {"_GWHistogramm", kIntegerOut, kRealOut, kTruncated},
    {"_RGB2Grey", kIntegerOut, kRealOut, kTruncated},
    {"_RGB2HSI", kIntegerOut, kRealOut, kTruncated},
    {"_RGB2HSI_Splitt", kIntegerOut, kRealOut, kTruncated},
    {"_adaptionsrcFkt", kIntegerOut, kRealOut, kTruncated},
    {"_fftFkt", kIntegerOut, kRealOut, kTruncated},
    {"_normFkt", kIntegerOut, kRealOut, kTruncated},
    // Integer stores wrap: a BYTE output keeps the low 8 bits of what a wider type holds whole.
    {"_MultImage", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_SquareImage", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_ScalarMultImage", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_ScalarSubImage", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_MittelSigma", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_fftFkt", kByteOut, kShortOut | kLongOut | kRealOut, kByteWraps},
    {"_MOMInvarianten", kByteOut, kLongOut | kRealOut, kByteWraps},
    {"_RGB2HSI", kByteOut, kLongOut, kHueWraps},
    {"_RGB2HSI_Splitt", kByteOut, kLongOut, kHueWraps},
    {"_GaussPyr", kFloatOut, kDoubleOut,
     "a level is held in the input's element type: a float input rounds every smoothed value to float"},
    {"_EAKTrain", kIntegerOut, kRealOut,
     "a class without training samples has no mean: an integer output refuses it, a float output marks it NaN"},
    {"_MinError", kByteOut, kLongOut | kRealOut,
     "\"no class\" is -1, which a BYTE output stores as its low 8 bits, 255"},
};

}  // namespace

const TypeRule* findTypeRule(const std::string& exportName, int32_t typeA, int32_t typeB) {
  for (const TypeRule& r : kTypeRules)
    if (exportName == r.exportName &&
        (((r.first >> typeA) & 1 && (r.second >> typeB) & 1) || ((r.first >> typeB) & 1 && (r.second >> typeA) & 1)))
      return &r;
  return nullptr;
}

std::vector<const TypeRule*> allTypeRules() {
  return rowsOf(kTypeRules);
}

}  // namespace norvalis::sweep
