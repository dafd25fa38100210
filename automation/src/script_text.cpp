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
    if (!file.readable()) {
      out.refusal = file.readRefusal();
      return out;
    }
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
                      " kann ein Script nicht enthalten: Der Kernel liest ein Script in Windows-1252, die Datei ist in " +
                      std::string(plat::textFormName(file.form())) + " gespeichert.";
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

std::vector<ChangedKey> ChangedKeys(std::string_view bytes) {
  // Per key (section and key as the reader compares them): where it was last given and with what,
  // and whether a value before that one differed from it.
  struct Given {
    std::string section, key, value, before;
    size_t line = 0, beforeLine = 0;
    bool changed = false;
  };
  std::map<std::pair<std::string, std::string>, Given> keys;
  std::vector<std::pair<std::string, std::string>> order;  // keys in the order first met
  std::string section;
  bool inSection = false;
  forEachLine(bytes, [&](size_t number, std::string_view line) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = std::string(cut(line.substr(1, line.size() - 2)));
      inSection = true;
    } else if (!line.empty() && inSection && line.front() != ';') {
      const size_t eq = line.find('=');
      const std::string name(cut(line.substr(0, eq)));
      const std::string value = eq == std::string_view::npos ? std::string() : std::string(cut(line.substr(eq + 1)));
      const auto id = std::pair{ostrakit::iniKey(section), ostrakit::iniKey(name)};
      auto [at, first] = keys.try_emplace(id);
      Given& g = at->second;
      if (first) {
        order.push_back(id);
      } else if (g.value != value) {
        g.changed = true;
        g.before = g.value;
        g.beforeLine = g.line;
      }
      g.section = section;
      g.key = name;
      g.value = value;
      g.line = number;
    }
    return false;
  });
  std::vector<ChangedKey> changed;
  for (const auto& id : order)
    if (const Given& g = keys.at(id); g.changed)
      changed.push_back({plat::cp1252ToUtf8(g.section), plat::cp1252ToUtf8(g.key), plat::cp1252ToUtf8(g.value),
                         plat::cp1252ToUtf8(g.before), g.line, g.beforeLine});
  return changed;
}

std::string ChangedKeysWarning(const std::vector<ChangedKey>& keys) {
  std::string text;
  for (const ChangedKey& k : keys) {
    if (!text.empty()) text += "\r\n";
    text += "Abschnitt [" + k.section + "], Schlüssel \"" + k.key + "\": Es gilt \"" + k.value + "\" aus Zeile " +
            std::to_string(k.line) + ", nicht \"" + k.before + "\" aus Zeile " + std::to_string(k.beforeLine) + ".";
  }
  return text.empty() ? text
                      : "Das Script gibt Schlüssel mehrmals mit verschiedenen Werten; jeder behält seinen letzten Wert.\r\n" +
                            text;
}

}  // namespace zentrov
