#pragma once
// The 31 parameters of "Multi Level Segmentation", all of type code 2, by index: 0 .. 9
// "on1" .. "on10" (range k selected when not 0), 10 .. 19 "to1" .. "to10" (upper threshold of
// range k, inclusive), 20 .. 29 "down1" .. "down10" (output value of range k) and 30 "max" (the
// value above the highest selected threshold).
#include <array>
#include <cstdint>

#include "segmentation_levels.hpp"

namespace zodir {

class BinaerParams {
 public:
  std::array<int32_t, kLevelRanges> on{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int32_t, kLevelRanges> to{25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
  std::array<int32_t, kLevelRanges> down{25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
  int32_t max = 255;

  // For a run: the switches from the low 16 bits of their value words, as signed numbers, the
  // thresholds and values from the whole 32-bit value word.
  void zkGetParams();
  // For the dialog: the typed reads, in index order (type code 2 required, else the kernel's
  // refusal), the switches as their boxes show them: 1 where their low 16 bits are selected, else 0.
  void zkGetDialogParams();
  // Writes all 31 in index order.
  void zkSetParams() const;

  // Whether a range is selected by its switch on k (any value but 0).
  static bool selected(int32_t onSwitch) { return onSwitch != 0; }

  // The selected ranges in the order of k. Throws zkProcEx
  //   "Es muß mindestens ein Bereich ausgewählt werden."     when no range is selected,
  //   "Die Schwellwerte müssen aufsteigende Reihenfolge aufweisen. Identische Werte sind nicht
  //   zugelassen."                                           when the selected thresholds do not
  //                                                          rise strictly (unselected ones take
  //                                                          no part).
  LevelTable levels() const;
};

}  // namespace zodir
