#pragma once
// A field of a tab-separated record line of a file a program keeps for itself: the backslash, the
// tab and the line ends written as \\, \t, \r and \n, so that a field of any bytes (a file name)
// stays one field of one line.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline std::string escapeRecordField(std::string_view field) {
  std::string out;
  for (const char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// The field written so, or none where it holds a backslash that begins none of those four.
inline std::optional<std::string> unescapeRecordField(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace plat
