#include "script_text.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Ostrakit/zkIniFile.h"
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

namespace {

// The text with its blanks and tabs cut at both ends, as the ini reader cuts lines, names and
// values.
std::string_view cut(std::string_view t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

// Calls line(number, text) for every line from 1 on, cut at both ends, until it answers true.
template <class Line>
void forEachLine(std::string_view bytes, Line&& line) {
  size_t number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    ++number;
    if (line(number, cut(bytes.substr(start, end - start)))) return;
    start = end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2
                                                                                                         : end + 1;
  }
}

}  // namespace

std::optional<BraceLine> FirstBraceLine(std::string_view bytes) {
  std::optional<BraceLine> found;
  forEachLine(bytes, [&](size_t number, std::string_view line) {
    if (line.find('=') == std::string_view::npos && (line.ends_with('{') || line.ends_with('}')))
      found = BraceLine{number, plat::cp1252ToUtf8(line), line.ends_with('{')};
    return found.has_value();
  });
  return found;
}

std::optional<RepeatedSection> FirstRepeatedSection(std::string_view bytes) {
  // Each section line's name as written, its line, and the keys of its lines up to the next
  // section line (key as the reader compares it, value as it reads it).
  struct Occurrence {
    std::string name;
    size_t line;
    std::map<std::string, std::string> keys;
  };
  std::vector<Occurrence> occurrences;
  forEachLine(bytes, [&](size_t number, std::string_view line) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      occurrences.push_back({std::string(cut(line.substr(1, line.size() - 2))), number, {}});
    } else if (!line.empty() && !occurrences.empty()) {
      const size_t eq = line.find('=');
      const std::string_view name = cut(line.substr(0, eq));
      occurrences.back().keys[ostrakit::iniKey(name)] =
          eq == std::string_view::npos ? std::string() : std::string(cut(line.substr(eq + 1)));
    }
    return false;
  });
  std::map<std::string, const Occurrence*> first;  // by the name as the reader compares it
  for (const Occurrence& o : occurrences) {
    const auto [at, isFirst] = first.emplace(ostrakit::iniKey(o.name), &o);
    if (!isFirst && at->second->keys != o.keys)
      return RepeatedSection{plat::cp1252ToUtf8(o.name), at->second->line, o.line};
  }
  return std::nullopt;
}

}  // namespace zentrov
