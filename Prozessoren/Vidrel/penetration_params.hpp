#pragma once
// The parameters of "Eindring Histogr.", by index, all of type code 2: 0 "SchwelleSRC" (0 the
// threshold is SchwelleVAL, 1 it comes from the second input), 1 "SchwelleVAL", 2 "von Links",
// 3 "von Oben", 4 "von Rechts", 5 "von Unten" (nonzero: penetrate from that side). Read by the
// compute export and the dialog.
#include <cstdint>

#include "penetration.hpp"
#include "zkParameter.h"

namespace vidrel {

class EindringHistogrammParams {
 public:
  int32_t SchwelleSRC = 0;
  int32_t SchwelleVAL = 40;
  int32_t vonLinks = 1;
  int32_t vonOben = 1;
  int32_t vonRechts = 1;
  int32_t vonUnten = 1;

  // Reads parameters 0 to 5 in index order; a SchwelleSRC outside 0..1 reads as 0. A missing
  // parameter or one of another type code passes the kernel's exception on.
  void zkGetParams();
  // Writes parameters 0 to 5 in index order.
  void zkSetParams() const;

  PenetrationSides sides() const { return {vonLinks != 0, vonOben != 0, vonRechts != 0, vonUnten != 0}; }
};

}  // namespace vidrel
