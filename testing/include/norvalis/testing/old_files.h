#pragma once
// The files that the build before the present writers wrote (testing/data/old_files, one folder
// per kind: sets, profiles, workspaces, nif, zkb, streams, charts, scripts, lists, boards), each with the
// table of the values that build's readers read from them (values.tsv: file, value's name and value, tab-separated,
// the value with "\\", "\t", "\r", "\n" and "\xNN" for a backslash, a tab, CR, LF and any other
// control byte). A reader's test reads each file, names each value as the table does and compares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace norvalis::testing {

// The folder of one kind of old file.
inline std::string oldFilesFolder(const std::string& kind) {
  const char* root = std::getenv("NORVALIS_OLD_FILES");
  return std::string(root == nullptr ? "" : root) + "/" + kind;
}

// A value of the table with its escapes undone.
inline std::string unescapedValue(const std::string& text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      value += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 't') value += '\t';
    else if (c == 'r') value += '\r';
    else if (c == 'n') value += '\n';
    else if (c == 'x' && i + 2 < text.size()) {
      value += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else value += c;
  }
  return value;
}

// The table of one kind: for each file, its values by name, in the order of the table. A kind read
// by several readers that read it apart has a table of its own for each further reader.
using OldValues = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;
inline OldValues oldFileValues(const std::string& kind, const std::string& table = "values.tsv") {
  OldValues values;
  std::ifstream in(oldFilesFolder(kind) + "/" + table, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    values[line.substr(0, a)].emplace_back(line.substr(a + 1, b - a - 1), unescapedValue(line.substr(b + 1)));
  }
  return values;
}

// Compares what a reader read from one file (values by name) with the table's row by row.
inline void expectOldValues(const std::string& file, const std::vector<std::pair<std::string, std::string>>& table,
                            const std::map<std::string, std::string>& read) {
  for (const auto& [what, value] : table) {
    const auto found = read.find(what);
    if (found == read.end()) {
      ADD_FAILURE() << file << ": " << what << " was not read";
      continue;
    }
    EXPECT_EQ(found->second, value) << file << ": " << what;
  }
}

}  // namespace norvalis::testing
