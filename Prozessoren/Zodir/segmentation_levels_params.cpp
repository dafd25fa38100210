#include "segmentation_levels_params.hpp"

#include "zkEx.h"
#include "zkVariantParams.h"

namespace zodir {

namespace {

constexpr LONG kTo = 10;
constexpr LONG kDown = 20;
constexpr LONG kMax = 30;

}  // namespace

void BinaerParams::zkGetParams() {
  for (LONG k = 0; k < kLevelRanges; ++k) on[k] = zk::variantShort(k);
  // Thresholds and values are numbers, not switches: all 32 bits, as the dialog stores them, so
  // that a threshold of 40000 on a long or floating image is 40000 and not -25536.
  for (LONG k = 0; k < kLevelRanges; ++k) to[k] = zk::variantLong(kTo + k);
  for (LONG k = 0; k < kLevelRanges; ++k) down[k] = zk::variantLong(kDown + k);
  max = zk::variantLong(kMax);
}

void BinaerParams::zkGetDialogParams() {
  // A range's box is ticked exactly where a run selects it, by the low 16 bits of on k: 65536
  // shows clear, 65537 ticked.
  for (LONG k = 0; k < kLevelRanges; ++k) on[k] = zk::dialogTick(k, selected);
  int v = 0;
  for (LONG k = 0; k < kLevelRanges; ++k) Parameter::zkGetParameter(kTo + k, &v), to[k] = v;
  for (LONG k = 0; k < kLevelRanges; ++k) Parameter::zkGetParameter(kDown + k, &v), down[k] = v;
  Parameter::zkGetParameter(kMax, &v);
  max = v;
}

void BinaerParams::zkSetParams() const {
  for (LONG k = 0; k < kLevelRanges; ++k) Parameter::zkSetParameter(k, static_cast<int>(on[k]));
  for (LONG k = 0; k < kLevelRanges; ++k) Parameter::zkSetParameter(kTo + k, static_cast<int>(to[k]));
  for (LONG k = 0; k < kLevelRanges; ++k) Parameter::zkSetParameter(kDown + k, static_cast<int>(down[k]));
  Parameter::zkSetParameter(kMax, static_cast<int>(max));
}

LevelTable BinaerParams::levels() const {
  LevelTable t;
  int ranges[kLevelRanges] = {};  // the range (from 0) of each entry, for the refusal
  for (int k = 0; k < kLevelRanges; ++k)
    if (selected(on[k])) {
      ranges[t.count] = k;
      t.upper[t.count] = to[k];
      t.value[t.count] = down[k];
      ++t.count;
    }
  if (t.count == 0) throw new zkProcEx("Es muß mindestens ein Bereich ausgewählt werden.");
  t.value[t.count] = max;
  for (int32_t j = 1; j < t.count; ++j)
    if (t.upper[j] <= t.upper[j - 1])
      throw new zkProcEx(
          "Die Schwellwerte müssen aufsteigende Reihenfolge aufweisen. Identische Werte sind nicht zugelassen "
          "(to%d = %d, to%d = %d).",
          ranges[j - 1] + 1, static_cast<int>(t.upper[j - 1]), ranges[j] + 1, static_cast<int>(t.upper[j]));
  return t;
}

}  // namespace zodir
