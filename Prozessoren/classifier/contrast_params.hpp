#pragma once
// The parameters of "Contrast", read by its compute export and by its dialog DlgKontrast:
//   0 "ClassNot"   long  1 class information included (when "Classes" is connected); 0 not
//                        included, one protocol line per sample; any other value not included
//                        and no line per sample
//   1 "MaxSelect"  long  1 minimum selection (the smallest value decides); any other value
//                        maximum selection
#include <cstdint>

namespace classifier {

class KontrastParams {
 public:
  int32_t ClassNot = 0;
  int32_t MaxSelect = 0;

  // The dialog's read: both with the typed 32-bit read. A missing parameter, or one of another
  // type code, passes the kernel's exception on.
  void zkGetParams();
  // Both with the typed writes, index 0 first.
  void zkSetParams() const;
  // The compute export's read: both from the 32-bit value words of their VARIANTs, whatever
  // their type tags.
  void zkGetRunParams();

  bool minimumSelection() const { return MaxSelect == 1; }
};

}  // namespace classifier
