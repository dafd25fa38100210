#include "platform/text_lines.h"

#include <cstdint>

#include "platform/codepage.h"

namespace plat {

bool isUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07;
    else return false;
    if (bytes.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

FileText::FileText(std::string_view bytes) : raw_(bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (raw_.starts_with(kMark)) {
    raw_.remove_prefix(kMark.size());
    utf8_ = isUtf8(raw_);
  }
}

std::string FileText::utf8(std::string_view line) const {
  return utf8_ ? std::string(line) : cp1252ToUtf8(line);
}

}  // namespace plat
