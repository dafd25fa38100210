#pragma once
// The five parameters of "Strecken Detektion", all of type code 2, by index:
//
//   0 whichout      output: 0 every voted line drawn across a picture ("Geraden"), 1 the found
//                   segments drawn ("Strecken"), 2 one Streckendaten record per segment
//                   ("Streckendaten"); the run refuses any other value
//   1 deltax        half width of the search window across the line, pixels
//   2 fehlpixel     fully missed search windows a segment may collect
//   3 gradschwelle  gradient magnitude from which a search position supports the line
//   4 minlength     least segment length, pixels (Euclidean, start to end)
//
// For a run whichout is the low 16 bits of its value word, sign-extended (65537 reads 1), the
// others the 32-bit value words, whatever the VARIANTs' tags say. No value is range-checked: the
// walk gives every value a meaning (a negative deltax searches nothing).
#include <cstdint>

namespace zodir {

class StreckenParams {
 public:
  int32_t whichout = 0;
  int32_t deltax = 3;
  int32_t fehlpixel = 5;
  int32_t gradschwelle = 20;
  int32_t minlength = 20;

  // For a run: all five, in index order.
  void zkGetParams();
  // For the dialog: the typed reads in index order, whichout taken by its low 16 bits as a run
  // takes it; a type code other than 2 is refused by the kernel with "Parameter konnten nicht
  // gelesen werden (Falscher Datentyp).".
  void zkGetDialogParams();
  // Writes all five in index order.
  void zkSetParams() const;
};

}  // namespace zodir
