#include "zkCheck.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/messages.h"
#include "platform/paths.h"

namespace {

struct NumberScan {
  bool number = true;
  bool point = false;
  bool comma = false;
};

bool skipped(char c) { return c == ' ' || c == '\r'; }

NumberScan scanNumber(const char* t) {
  NumberScan scan;
  if (t == nullptr) return scan;
  ptrdiff_t start = 0;
  ptrdiff_t end = static_cast<ptrdiff_t>(std::strlen(t)) - 1;
  while (start <= end && skipped(t[start])) ++start;
  while (end >= start && skipped(t[end])) --end;
  for (ptrdiff_t i = start; i <= end; ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '.' && !scan.point) {
      scan.point = true;
    } else if (c == ',' && !scan.comma) {
      scan.comma = true;
    } else if ((c == 'e' || c == 'E') && i == end - 3) {
    } else if ((c == '+' || c == '-') && (i == start || i == end - 2)) {
    } else {
      scan.number = false;
      break;
    }
  }
  return scan;
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

bool zkCheck::IsNumeric(const char* t) { return scanNumber(t).number; }

int zkCheck::IsFloatingPoint(const char* t) {
  const NumberScan scan = scanNumber(t);
  return scan.number && (scan.point || scan.comma) ? 1 : 0;
}

int zkCheck::IsFixPoint(const char* t) {
  const NumberScan scan = scanNumber(t);
  return scan.number && !scan.point && !scan.comma ? 1 : 0;
}

bool zkCheck::IsArray(SAFEARRAY** a) { return a != nullptr && *a != nullptr; }

void DoEvents(unsigned int option) { plat::pumpOneMessage(option); }

int MakeMultiDirectory(const char* path) {
  if (path == nullptr) return 0;
  const std::string target = plat::nativePath(path);
  if (isFolder(target)) return 1;
  // Every prefix ending before a separator, and the whole path; the first one (a drive, the
  // empty root of an absolute path, or a relative path's first folder) is never created.
  std::vector<std::string> prefixes;
  for (size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '/') prefixes.push_back(target.substr(0, i));
    if (i + 1 == target.size()) prefixes.push_back(target);
  }
  for (size_t k = 1; k < prefixes.size(); ++k) {
    std::error_code ec;
    std::filesystem::create_directory(prefixes[k], ec);  // an existing folder is passed over
  }
  return isFolder(target) ? 1 : 0;
}
