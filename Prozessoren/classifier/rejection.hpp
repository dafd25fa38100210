#pragma once
// The rejection bounds of the classifiers, taken only while rejection is on: the product of two
// factors ("Radius" x "Distanz" of "EAK (R)", "RNN (L)" and "RNN (R)", "Radius" x "distance" of
// "kNN (R)") or one threshold ("Threshold" of "PNN (R)"). A sample is rejected when its distance
// lies beyond the bound (its score below the threshold); a bound that is not a number lies beyond
// none, so rejection would be off unnoticed while the box says it is on. So a factor that is NaN
// is refused naming it, and two factors whose product is NaN (0 and an infinity) naming both. An
// infinite bound keeps its meaning: no distance lies beyond +inf, every one beyond -inf.
#include <cmath>

#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkOutputRange.h"

namespace classifier {

// radius x factor, after the refusals above:
//   "Der Parameter "<name>" muss eine Zahl sein (angegeben: nan)."
//   "Das Produkt der Parameter "<radius>" (0) und "<factor>" (inf) ist keine Zahl."
inline double rejectionBound(const char* radiusName, double radius, const char* factorName, double factor) {
  zk::checkNotNaN(radiusName, radius);
  zk::checkNotNaN(factorName, factor);
  const double bound = radius * factor;
  if (std::isnan(bound))
    throw new zkProcEx("Das Produkt der Parameter \"%s\" (%s) und \"%s\" (%s) ist keine Zahl.", radiusName,
                       zk::numberText(radius).c_str(), factorName, zk::numberText(factor).c_str());
  return bound;
}

}  // namespace classifier
