#include "script_text.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/text_lines.h"

namespace zentrov {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

ScriptText ScriptTextOf(std::string fileBytes) {
  ScriptText out;
  bool converted = false;
  {
    const plat::FileText file(fileBytes);
    if (file.flawedLine() != 0) {
      out.refusal = file.flawText();
      return out;
    }
    const std::string_view text = file.raw();
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
      out.refusal = "Zeile " + std::to_string(plat::lineNumberAt(text, nul)) +
                    " enthält ein Nullzeichen (Byte 0); ein Script ist eine Textdatei.";
      return out;
    }
    // A script saved as UTF-8 or UTF-16 is taken as the Windows-1252 text the kernel reads.
    if (file.holdsUtf8()) {
      plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
      if (!encoded.ok()) {
        out.refusal = "Das Zeichen \"" + encoded.unheld + "\" in Zeile " +
                      std::to_string(plat::lineNumberAt(text, encoded.unheldOffset)) +
                      " kann ein Script nicht enthalten; ein Script ist in Windows-1252 geschrieben.";
        return out;
      }
      out.bytes = std::move(encoded.bytes);
      converted = true;
    }
  }
  if (!converted) out.bytes = std::move(fileBytes);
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
