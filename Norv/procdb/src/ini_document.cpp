#include "ini_document.h"

#include <fstream>
#include <iterator>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "procdb/convert.h"

namespace procdb::detail {

IniDocument IniDocument::Load(const std::string& path) {
  IniDocument doc;
  std::ifstream in(plat::nativePath(path), std::ios::binary);
  if (!in) return doc;
  const std::string text =
      plat::cp1252ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  Entries* current = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view raw = std::string_view(text).substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = trimBlanks(raw);
    start = end + 1;
    ++doc.lineCount_;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string name = trimBlanks(std::string_view(line).substr(1, line.size() - 2));
      const auto [it, inserted] = doc.sections_.try_emplace(toUpperAscii(name));
      current = inserted ? &it->second : nullptr;  // later sections of the same name are not read
      if (inserted && !name.empty()) doc.names_.push_back(name);
      continue;
    }
    const size_t eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    current->emplace_back(toUpperAscii(trimBlanks(std::string_view(line).substr(0, eq))),
                          trimBlanks(std::string_view(line).substr(eq + 1)));
  }
  return doc;
}

std::string IniDocument::Get(std::string_view section, std::string_view key,
                             std::string_view def) const {
  const auto it = sections_.find(toUpperAscii(trimBlanks(section)));
  if (it == sections_.end()) return std::string(def);
  const std::string k = toUpperAscii(trimBlanks(key));
  for (const auto& [entryKey, value] : it->second)
    if (entryKey == k) return value.empty() ? std::string(def) : value;
  return std::string(def);
}

}  // namespace procdb::detail
