#include "Ostrakit/zkFreeText.h"

namespace ostrakit {

namespace {

// The letter after "|" that stands for a line break of each kind: CR LF (the system's own), and a
// lone CR or LF, so that each comes back as it was.
char breakLetter(std::string_view text, size_t& i) {
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
    ++i;
    return 'n';
  }
  return text[i] == '\r' ? 'r' : 'l';
}

bool isBreakLetter(char c) { return c == 'n' || c == 'r' || c == 'l'; }

}  // namespace

std::string EncodeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += '|';
      out += breakLetter(text, i);
      continue;
    }
    out += text[i];
    // A "|" whose written form would be followed by a break's letter or "|" is doubled, so that it
    // cannot be read as a line break or as the first half of a doubled "|".
    if (text[i] == '|' && i + 1 < text.size() &&
        (isBreakLetter(text[i + 1]) || text[i + 1] == '|' || text[i + 1] == '\r' || text[i + 1] == '\n'))
      out += '|';
  }
  return out;
}

std::string DecodeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '|' && i + 1 < text.size() && (isBreakLetter(text[i + 1]) || text[i + 1] == '|')) {
      const char c = text[i + 1];
      out += c == 'n' ? "\r\n" : c == 'r' ? "\r" : c == 'l' ? "\n" : "|";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ReplaceLineBreaks(std::string_view text, std::string_view mark) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += mark;
  }
  return out;
}

}  // namespace ostrakit
