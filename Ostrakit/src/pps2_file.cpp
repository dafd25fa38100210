// zkPPs2File: one pass over a profile file that answers every later lookup.
#include <fstream>
#include <sstream>

#include "Ostrakit/zkPPs2File.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/text_lines.h"
#include "text.h"

using namespace ostrakit;

zkPPs2File::zkPPs2File(const std::string& sFile) {
  if (sFile.empty()) return;
  std::string path = plat::findPathNoCase(sFile);
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) raiseRuntimeError(errPathFileAccess, sFile);
  std::stringstream content;
  content << in.rdbuf();
  const std::string bytes = std::move(content).str();

  // Read in place line by line, past a UTF-8 byte-order mark, with CR alone ending a line too.
  // Section bodies never overlap: every header line also ends the body before it.
  const plat::FileText text(bytes);
  if (!text.readable()) raiseRuntimeError(errPathFileAccess, "\"" + sFile + "\": " + text.readRefusal());
  form_ = text.writtenForm();
  plat::LineCursor lines(text.raw());
  std::map<std::string, std::string>* body = nullptr;
  for (std::string_view raw; lines.next(raw);) {
    std::string line = text.utf8(raw);
    if (body != nullptr) {
      std::string_view t = trimBlanks(line);
      size_t eq = t.find('=');
      if (eq != std::string_view::npos)
        body->try_emplace(upperText(trimBlanks(t.substr(0, eq))), trimBlanks(t.substr(eq + 1)));
      if (t.starts_with('[') && t.ends_with(']')) body = nullptr;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      auto [it, fresh] = sections_.try_emplace(upperText(line.substr(1, line.size() - 2)));
      body = fresh ? &it->second : nullptr;
    }
  }
}

std::string zkPPs2File::Value(std::string_view sSection, std::string_view sKey,
                              const std::string& sDefault) const {
  auto section = sections_.find(upperText(sSection));
  if (section == sections_.end()) return sDefault;
  auto value = section->second.find(upperText(trimBlanks(sKey)));
  // Quotes are kept, as files written before read: a value stored as "\"zitiert\"" is that text.
  if (value == section->second.end() || value->second.empty()) return sDefault;
  return value->second;
}

bool zkPPs2File::HasSection(std::string_view sSection) const {
  return sections_.find(upperText(sSection)) != sections_.end();
}
