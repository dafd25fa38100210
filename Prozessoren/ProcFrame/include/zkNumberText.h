#pragma once
// Numbers in protocol and warning texts, written the same whatever locale the program has set
// (a Qt program switches LC_NUMERIC, which printf's %f follows): "." as decimal mark, no
// grouping. Pass the result to the kernel's formatting operations through "%s".
#include <charconv>
#include <string>

namespace zk {

// The value with `decimals` digits after the point, as printf's "%.<decimals>f" writes it in
// the C locale: 0.291667, -2.000000, inf, -nan.
inline std::string fixedText(double value, int decimals = 6) {
  char buffer[400];  // the longest double in fixed form has 309 digits before the point
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, r.ptr);
}

}  // namespace zk
