#include "file_paths.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/paths.h"
#include "zkCheck.h"
#include "zkEx.h"

namespace fundor {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Appends the parts of path to parts, resolving "." and ".."; a ".." with nothing left to climb
// over is dropped in a rooted path and kept in a relative one.
void appendParts(std::vector<std::string_view>& parts, std::string_view path, bool rooted) {
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && isSeparator(path[i])) ++i;
    size_t end = i;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::string_view part = path.substr(i, end - i);
    i = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      if (rooted) continue;
    }
    parts.push_back(part);
  }
}

bool exists(const std::string& path, std::string* found) {
  *found = plat::findPathNoCase(plat::nativePath(path));
  return !found->empty();
}

}  // namespace

void CheckFileParameter(zkString* value, const zkString& prefix) {
  if (*value == prefix) throw new zkProcEx("Wählen Sie bitte im Konfigurationsmenü eine Datei aus.");
  // Only a value that begins with the prefix names a file: one that holds it elsewhere
  // ("C:\rfile://x") was never written by a file editor.
  const std::string_view text = static_cast<const char*>(*value);
  const size_t length = static_cast<size_t>(prefix.len());
  if (text.size() < length || !plat::iequals(text.substr(0, length), static_cast<const char*>(prefix)))
    throw new zkProcEx("Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
  value->Delete(0, prefix.len());
}

bool isAbsolutePath(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) return true;  // drive
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) return true;  // network
  return !path.empty() && path[0] == '/';
}

std::string combinePath(std::string_view base, std::string_view relative) {
  // The head of a rooted base ("C:/", "//", "/") is never climbed over by "..".
  std::string out;
  if (base.size() >= 2 && base[1] == ':') {
    out.assign(base.substr(0, 2)).push_back('/');
    base.remove_prefix(2);
  } else if (base.size() >= 2 && isSeparator(base[0]) && isSeparator(base[1])) {
    out = "//";
    base.remove_prefix(2);
  } else if (!base.empty() && isSeparator(base[0])) {
    out = "/";
    base.remove_prefix(1);
  }
  const bool rooted = !out.empty();
  std::vector<std::string_view> parts;
  appendParts(parts, base, rooted);
  appendParts(parts, relative, rooted);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out.append(parts[i]);
  }
  if (out.empty()) out = ".";
  if (out.size() >= PATH_MAX) {
    const std::string shown(relative);
    throw new zkProcEx("Der Pfad für die Datei \"%s\" konnte nicht ermittelt werden", shown.c_str());
  }
  return out;
}

std::string resolveInputPath(std::string_view value, std::string_view projectPath,
                             std::string_view appPath) {
  if (isAbsolutePath(value)) return std::string(value);
  std::string relative(value);
  if (!relative.empty() && isSeparator(relative[0])) relative.insert(0, ".");
  std::string found;
  if (exists(combinePath(projectPath, relative), &found)) return found;
  if (exists(combinePath(appPath, relative), &found)) return found;
  return relative;
}

std::string resolveOutputPath(std::string_view value, std::string_view projectPath) {
  if (isAbsolutePath(value)) return std::string(value);
  return combinePath(projectPath, value);
}

std::string fileKind(std::string_view path) {
  const size_t name = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name)) return {};
  std::string kind(path.substr(dot));
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return kind;
}

bool isJpegKind(std::string_view kind) { return kind == ".jpg" || kind == ".jpeg"; }

std::string fileSystemName(std::string_view path) {
  const std::string native = plat::nativePath(std::string(path));
  const std::string found = plat::findPathNoCase(native);
  return found.empty() ? native : found;
}

namespace {

// The file system name of a new file at path, its missing folders made.
std::string withFolders(std::string_view path) {
  const std::string name = fileSystemName(path);
  zkString folder(name.c_str());
  if (folder.PathRemoveFile()) MakeMultiDirectory(folder);
  return name;
}

}  // namespace

OutputFile::OutputFile(std::string_view path, plat::FileReplacement::Durability durability)
    : file_(withFolders(path), durability) {}

std::ofstream& OutputFile::stream() {
  if (!out_.is_open() && isOpen()) out_.open(file_.temporaryPath(), std::ios::binary | std::ios::trunc);
  return out_;
}

bool OutputFile::commit() {
  if (out_.is_open()) {
    out_.close();
    if (out_.fail()) file_.fail(EIO);
  }
  return file_.commit();
}

bool removeExtension(std::string_view path, std::string_view extension, std::string* base,
                     Occurrence which) {
  auto lower = [](std::string_view t) {
    std::string l(t);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
  };
  const std::string l = lower(path);
  const size_t at = which == Occurrence::First ? l.find(lower(extension)) : l.rfind(lower(extension));
  if (at == std::string::npos) return false;
  *base = std::string(path.substr(0, at)) + std::string(path.substr(at + extension.size()));
  return true;
}

std::string numberedFileName(std::string_view base, int32_t m, int32_t n, std::string_view extension) {
  std::string name(base);
  if (n > 1) {
    const int digits = static_cast<int>(std::to_string(n - 1).size());
    char number[32];
    std::snprintf(number, sizeof number, "%0*d", digits, m + 1);
    name += number;
  }
  return name += extension;
}

}  // namespace fundor
