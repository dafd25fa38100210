#pragma once
// An ini file read once into memory, answering lookups by the object library's line rules:
// a section is found by its first header line "[name]" (without regard to case, blanks around
// the line ignored); inside it the first line "key=value" whose key matches (trimmed, without
// regard to case) gives the value trimmed; a header line ends the section; an empty value gives
// the default. The file is Windows-1252 on disk; lines end with LF or CR LF.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace procdb::detail {

class IniDocument {
 public:
  // An unreadable or missing file gives an empty document.
  static IniDocument Load(const std::string& path);

  std::string Get(std::string_view section, std::string_view key, std::string_view def) const;
  // The section names in file order, trimmed, each once, empty ones left out.
  const std::vector<std::string>& SectionNames() const { return names_; }
  size_t LineCount() const { return lineCount_; }

 private:
  using Entries = std::vector<std::pair<std::string, std::string>>;  // upper-case key, value
  std::unordered_map<std::string, Entries> sections_;  // by upper-case name, first one only
  std::vector<std::string> names_;
  size_t lineCount_ = 0;
};

}  // namespace procdb::detail
