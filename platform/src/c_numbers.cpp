#include "platform/c_numbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace plat {

namespace {

// The C locale object, made once and kept for the life of the process.
locale_t cLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// The calling thread runs in the C locale while this lives.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

int vformatC(char* buffer, size_t size, const char* format, va_list args) {
  CLocaleScope c;
  return std::vsnprintf(buffer, size, format, args);
}

int formatC(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vformatC(buffer, size, format, args);
  va_end(args);
  return n;
}

std::string formatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  char small[256];
  const int n = vformatC(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (n > 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n > 0) {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    vformatC(big.data(), big.size(), format, again);
    text.assign(big.data(), static_cast<size_t>(n));
  }
  va_end(again);
  return text;
}

double strtodC(const char* text, char** end) { return strtod_l(text, end, cLocale()); }

std::string resetNumericLocale() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  std::string previous = current != nullptr ? current : "C";
  std::setlocale(LC_NUMERIC, "C");
  return previous;
}

void restoreNumericLocale(const std::string& name) { std::setlocale(LC_NUMERIC, name.c_str()); }

}  // namespace plat
