// The summary shared by the two measures (projection_quality.hpp).
#include "projection_quality.hpp"

#include <cmath>
#include <limits>

namespace projqual {

Summary summarise(const double* values, int32_t count, double maxStart) {
  Summary s;
  s.min = std::numeric_limits<double>::infinity();
  s.max = maxStart;
  double sum = 0;
  bool numbers = false;
  for (int32_t i = 0; i < count; ++i) {
    if (values[i] > s.max) s.max = values[i];
    if (values[i] < s.min) s.min = values[i];
    numbers |= !std::isnan(values[i]);
    sum += values[i];
  }
  // Of values that are all no number there is no least and no largest: the start values are
  // none of them.
  if (!numbers) s.min = s.max = std::numeric_limits<double>::quiet_NaN();
  s.overall = sum / count;
  double spread = 0;
  for (int32_t i = 0; i < count; ++i) spread += (values[i] - s.overall) * (values[i] - s.overall);
  s.sigma = spread / count;
  return s;
}

}  // namespace projqual
