#include "platform/codepage.h"

#include <algorithm>
#include <cstdint>

namespace plat {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the code page has no character
// (those bytes map to the C1 control of the same number).
constexpr uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The byte of a code point in Windows-1252, or -1 where the code page has none.
int toCp1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp || (kHigh[i] == 0 && cp == 0x80u + i)) return 0x80 + i;
  return -1;
}

// The code point at text[i] and its length in bytes; a length of 0 where the bytes there are no
// UTF-8 (a stray continuation byte, a lead byte without its continuation, an overlong form).
struct Decoded {
  uint32_t cp;
  size_t length;
};
Decoded decodeAt(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return {c, 1};
  const size_t extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
  if (extra == 0 || i + extra >= text.size()) return {c, 0};
  uint32_t cp = c & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<unsigned char>(text[i + k]);
    if ((cc & 0xC0) != 0x80) return {c, 0};
    cp = (cp << 6) | (cc & 0x3F);
  }
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {c, 0};
  return {cp, extra + 1};
}

// A byte that is no UTF-8 as it is shown in a text: "\xNN".
std::string escapedByte(unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
}

// UTF-16 units as UTF-8: a surrogate pair is one character, a lone surrogate becomes `lone`.
// unit(k) gives the k-th unit, or -1 past the end. Returns the offset in `out` of the first lone
// surrogate, npos when there is none.
template <typename Unit>
size_t appendUtf16AsUtf8(Unit unit, uint32_t lone, std::string& out) {
  size_t flaw = std::string::npos;
  for (size_t k = 0;; ++k) {
    const int32_t first = unit(k);
    if (first < 0) return flaw;
    auto c = static_cast<uint32_t>(first);
    const int32_t second = c >= 0xD800 && c <= 0xDBFF ? unit(k + 1) : -1;
    if (second >= 0xDC00 && second <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(second) - 0xDC00);
      ++k;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (flaw == std::string::npos) flaw = out.size();
      c = lone;
    }
    appendUtf8(out, c);
  }
}

constexpr uint32_t kReplacement = 0xFFFD;

// The text with each byte that is no UTF-8, and each one `also` takes, replaced as `replace`
// appends it; the characters of UTF-8 stay as they are.
template <typename Also, typename Replace>
std::string replacingBytes(std::string_view bytes, Also also, Replace replace) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const Decoded d = decodeAt(bytes, i);
    if (d.length == 0 || also(bytes[i])) {
      replace(out, static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      out.append(bytes.substr(i, d.length));
      i += d.length;
    }
  }
  return out;
}

// A line as a message shows it: a long one by the part around the byte at `at`, with "…" where it
// was cut, so that the message stays short enough for every message buffer to hold whole.
std::string shownAround(std::string_view line, size_t at) {
  constexpr size_t kContext = 60;
  if (line.size() <= 3 * kContext) return messageText(line);
  const auto startOfCharacter = [&](size_t i) {
    while (i > 0 && i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) --i;
    return i;
  };
  const size_t from = at > kContext ? startOfCharacter(at - kContext) : 0;
  const size_t to = std::min(line.size(), startOfCharacter(std::min(line.size(), at + kContext)));
  return (from > 0 ? "…" : "") + messageText(line.substr(from, to - from)) + (to < line.size() ? "…" : "");
}

}  // namespace

size_t utf8CharLength(std::string_view text, size_t i) { return decodeAt(text, i).length; }

std::string utf16ToUtf8(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  appendUtf16AsUtf8([text](size_t k) { return text[k] == 0 ? -1 : static_cast<int32_t>(text[k]); }, '?', out);
  return out;
}

std::string utf16BytesToUtf8(std::string_view bytes, bool bigEndian, size_t* flawAt) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 4);
  const size_t units = bytes.size() / 2;
  size_t flaw = appendUtf16AsUtf8(
      [&](size_t k) {
        if (k >= units) return -1;
        const auto lo = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 0 : 1)]);
        return static_cast<int32_t>(hi << 8 | lo);
      },
      kReplacement, out);
  // A last byte without its second half is no character either.
  if (bytes.size() % 2 != 0) {
    if (flaw == std::string::npos) flaw = out.size();
    appendUtf8(out, kReplacement);
  }
  if (flawAt != nullptr) *flawAt = flaw;
  return out;
}

bool appendUtf16Bytes(std::string_view text, bool bigEndian, std::string& out) {
  const auto unit = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (d.length == 0) return false;
    if (d.cp >= 0x10000) {
      unit(0xD800 + ((d.cp - 0x10000) >> 10));
      unit(0xDC00 + ((d.cp - 0x10000) & 0x3FF));
    } else {
      unit(d.cp);
    }
    i += d.length;
  }
  return true;
}

std::string withReplacementCharacters(std::string_view bytes) {
  return replacingBytes(bytes, [](char) { return false; }, [](std::string& out, unsigned char) { appendUtf8(out, kReplacement); });
}

std::string messageText(std::string_view bytes) {
  return replacingBytes(
      bytes, [](char c) { return c == '\0' || c == '\r' || c == '\n'; },
      [](std::string& out, unsigned char c) { out += escapedByte(c); });
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0xA0)
      appendUtf8(out, kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : c);
    else
      appendUtf8(out, c);
  }
  return out;
}

Cp1252Encoding encodeCp1252(std::string_view text) {
  Cp1252Encoding out;
  out.bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    const int byte = d.length == 0 ? -1 : toCp1252(d.cp);
    if (byte < 0) {
      if (d.length == 0) {
        out.unheld = escapedByte(static_cast<unsigned char>(text[i]));
      } else {
        out.unheld.assign(text.substr(i, d.length));
      }
      out.unheldOffset = i;
      out.bytes.clear();
      return out;
    }
    out.bytes += static_cast<char>(byte);
    i += d.length;
  }
  return out;
}

std::string cp1252RefusalText(std::string_view value, const Cp1252Encoding& encoding) {
  return unheldRefusalText(value, encoding, "Windows-1252");
}

std::string unheldRefusalText(std::string_view value, const Cp1252Encoding& encoding, std::string_view form) {
  // A value of several lines (a whole file) is named by the line that holds the character.
  const size_t at = std::min(encoding.unheldOffset, value.size());
  const size_t begin = value.find_last_of('\n', at == 0 ? 0 : at - 1);
  std::string_view line = value.substr(begin == std::string_view::npos || begin >= at ? 0 : begin + 1);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string shown = shownAround(line, at - static_cast<size_t>(line.data() - value.data()));
  return "Das Zeichen \"" + encoding.unheld + "\" in \"" + shown + "\" kann in " + std::string(form) + " nicht geschrieben werden.";
}

std::string cp1252ForDisplay(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (d.length == 0) {
      out += text[i++];  // a stray byte, taken as Windows-1252
      continue;
    }
    const int byte = toCp1252(d.cp);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += d.length;
  }
  return out;
}

std::string lineRefusalText(std::string_view value) {
  const size_t at = value.find_first_of(std::string_view("\r\n\0", 3));
  if (at == std::string_view::npos) return {};
  return "Das Zeichen \"" + escapedByte(static_cast<unsigned char>(value[at])) + "\" in \"" + shownAround(value, at) +
         "\" kann in einer Zeile der Datei nicht stehen.";
}

bool holdsInCp1252(std::string_view text) { return encodeCp1252(text).ok(); }

}  // namespace plat
