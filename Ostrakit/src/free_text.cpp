#include "Ostrakit/zkFreeText.h"

namespace ostrakit {

std::string EncodeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "|n";
      ++i;
      continue;
    }
    out += text[i];
    // A "|" whose stored form would be followed by "n" or "|" is doubled, so that it is read
    // neither as a line break nor as the first half of a doubled "|".
    if (text[i] == '|' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '|' || text[i + 1] == '\r'))
      out += '|';
  }
  return out;
}

std::string DecodeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '|' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '|')) {
      out += text[i + 1] == 'n' ? "\r\n" : "|";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool HoldsAsFreeText(std::string_view text) {
  const std::string stored = EncodeLineBreaks(text);
  return stored.find_first_of("\r\n") == std::string::npos && DecodeLineBreaks(stored) == text;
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
