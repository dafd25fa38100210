#pragma once
// The parameter of "Separ", read by its compute export and by its dialog DlgSepar:
//   0 "qs"  long  1 the measure qsi, any other value the measure qs (the dialog writes 0 for qs
//                 and -1 when neither is chosen)
#include <cstdint>

namespace classifier {

class SeparParams {
 public:
  int32_t qs = 0;

  // From the 32-bit value word of its VARIANT, whatever its type tag. A missing parameter passes
  // the kernel's "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // With the typed long write.
  void zkSetParams() const;

  bool perClass() const { return qs == 1; }
};

}  // namespace classifier
