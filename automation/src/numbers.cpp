#include "numbers.h"

#include <cmath>

#include "Ostrakit/zkValue.h"

namespace zentrov {

int32_t TextToInteger(const std::string& text, int32_t lo, int32_t hi) {
  const double d = std::nearbyint(zkValue(text).toDouble());
  if (!(d >= lo && d <= hi)) ostrakit::raiseRuntimeError(ostrakit::errOverflow, text);
  return static_cast<int32_t>(d);
}

}  // namespace zentrov
