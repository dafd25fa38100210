#include "base.hpp"

#include <cstdarg>
#include <utility>

namespace gitterel {

void message(std::FILE* out, const char* format, ...) {
  if (out == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
  std::fputc('\n', out);
  std::fflush(out);
}

void Rect::set_rect(double x0, double y0, double x1, double y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x = x0;
  y = y0;
  width = x1 - x0;
  height = y1 - y0;
  is_set = true;
}

}  // namespace gitterel
