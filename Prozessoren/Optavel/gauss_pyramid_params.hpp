#pragma once
// The parameters of "GaussPyr", by index, both of type code 2 and read as the 32-bit integer of
// their VARIANT: 0 "level" (reduction steps) and 1 "lowest" (0 the lowest level alone, 2 the
// Gauss and Laplace pyramid, any other value the Gauss pyramid). Written as VT_I4.
#include <cstdint>

namespace optavel {

class GaussPyrParams {
 public:
  int32_t level = 0;
  int32_t lowest = -1;

  void zkGetParams();
  void zkSetParams() const;
  // Throws zkProcEx "Die Anzahl der Pyramidenstufen muss zwischen 0 und 30 liegen (level = <n>)."
  // for a level the sizes cannot follow.
  void check() const;
};

}  // namespace optavel
