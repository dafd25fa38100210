#include "text_format.h"

#include "platform/c_numbers.h"

namespace korvund {

std::string boundedCopy(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t len = maxBytes;
  // Step back over continuation bytes to the lead byte of the last sequence, and drop that
  // sequence when it does not end within the cut.
  size_t lead = len;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0) {
    const auto c = static_cast<unsigned char>(text[lead - 1]);
    const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (lead - 1 + need > len) len = lead - 1;
  }
  return std::string(text.substr(0, len));
}

std::string formatBounded(const char* format, va_list args) {
  if (format == nullptr) return {};
  // One byte more than kept, so that a cut can tell whether the last sequence was complete.
  char buffer[kMaxFormatted + 2];
  const int n = plat::vformatC(buffer, sizeof buffer, format, args);
  if (n <= 0) return {};
  const size_t produced = static_cast<size_t>(n) < sizeof buffer - 1 ? static_cast<size_t>(n) : sizeof buffer - 1;
  return boundedCopy(std::string_view(buffer, produced), kMaxFormatted);
}

}  // namespace korvund
