#include "script_text.h"

#include <algorithm>

#include "platform/codepage.h"

namespace zentrov {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The number (from 1) of the line that holds the byte at `offset`; CR LF, CR and LF end a line.
size_t lineOf(std::string_view text, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  return line;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

ScriptText ScriptTextOf(std::string fileBytes) {
  ScriptText out;
  const std::string_view bytes = fileBytes;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    out.refusal = "Die Datei ist in UTF-16 geschrieben; ein Script ist in Windows-1252 geschrieben.";
    return out;
  }
  if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    out.refusal = "Zeile " + std::to_string(lineOf(bytes, nul)) +
                  " enthält ein Nullzeichen (Byte 0); ein Script ist eine Textdatei.";
    return out;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    const std::string_view text = bytes.substr(kUtf8Mark.size());
    plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
    if (!encoded.ok()) {
      out.refusal = "Das Zeichen \"" + encoded.unheld + "\" in Zeile " +
                    std::to_string(lineOf(text, encoded.unheldOffset)) +
                    " kann ein Script nicht enthalten; ein Script ist in Windows-1252 geschrieben.";
      return out;
    }
    out.bytes = std::move(encoded.bytes);
  } else {
    out.bytes = std::move(fileBytes);
  }
  if (std::all_of(out.bytes.begin(), out.bytes.end(), isBlank))
    out.refusal = out.bytes.empty() ? "Die Datei ist leer." : "Die Datei enthält nur leere Zeilen.";
  return out;
}

std::optional<BraceLine> FirstBraceLine(std::string_view bytes) {
  size_t number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    ++number;
    std::string_view line = bytes.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.find('=') == std::string_view::npos && (line.ends_with('{') || line.ends_with('}')))
      return BraceLine{number, plat::cp1252ToUtf8(line), line.ends_with('{')};
    start = end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2
                                                                                                         : end + 1;
  }
  return std::nullopt;
}

}  // namespace zentrov
