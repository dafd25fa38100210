// The summary shared by the two measures (projection_quality.hpp).
#include "projection_quality.hpp"

namespace projqual {

Summary summarise(const double* values, int32_t count, double maxStart) {
  Summary s;
  s.min = std::numeric_limits<double>::infinity();
  s.max = maxStart;
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (values[i] > s.max) s.max = values[i];
    if (values[i] < s.min) s.min = values[i];
    sum += values[i];
  }
  s.overall = sum / count;
  double spread = 0;
  for (int32_t i = 0; i < count; ++i) spread += (values[i] - s.overall) * (values[i] - s.overall);
  s.sigma = spread / count;
  return s;
}

}  // namespace projqual
