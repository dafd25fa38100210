#include "pathutil.h"

#include <cctype>

#include "text.h"

namespace ostrakit::paths {
namespace {

bool globMatch(std::string_view s, std::string_view p) {
  // Iterative match with one backtrack point for the last "*".
  size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
      ++si;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

size_t rootLength(std::string_view p) {
  if (p.size() >= 2 && isSep(p[0]) && isSep(p[1])) {
    size_t server = 2;
    while (server < p.size() && !isSep(p[server])) ++server;
    if (server >= p.size()) return p.size();
    size_t share = server + 1;
    while (share < p.size() && !isSep(p[share])) ++share;
    return share < p.size() ? share + 1 : p.size();
  }
  if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) != 0 && p[1] == ':')
    return p.size() >= 3 && isSep(p[2]) ? 3 : 2;
  return !p.empty() && isSep(p[0]) ? 1 : 0;
}

size_t nameStart(std::string_view p) {
  size_t pos = p.find_last_of("/\\");
  return pos == std::string_view::npos ? 0 : pos + 1;
}

std::string canonicalize(std::string_view p) {
  size_t rootLen = rootLength(p);
  std::string root = plat::nativePath(p.substr(0, rootLen));
  std::vector<std::string_view> parts;
  size_t pos = rootLen;
  while (pos <= p.size()) {
    size_t end = pos;
    while (end < p.size() && !isSep(p[end])) ++end;
    std::string_view part = p.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (root.empty())
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  if (!parts.empty() && p.size() > rootLen && isSep(p.back())) out += '/';
  return out;
}

std::string combine(std::string_view base, std::string_view more) {
  if (more.empty()) return canonicalize(base);
  if (base.empty() || rootLength(more) > 0) return canonicalize(more);
  return canonicalize(withSep(base) + std::string(more));
}

std::string withSep(std::string_view p) {
  std::string out(p);
  if (!out.empty() && !isSep(out.back())) out += '/';
  return out;
}

bool wildcardMatch(std::string_view name, std::string_view pattern) {
  // A folder listed without a name part lists everything in it, as "*.*" does.
  if (pattern.empty() || pattern == "*.*" || pattern == "*") return true;
  std::string n = lowerText(name);
  std::string p = lowerText(pattern);
  if (p.size() >= 2 && p.ends_with(".*") && globMatch(n, std::string_view(p).substr(0, p.size() - 2)))
    return true;
  return globMatch(n, p);
}

bool listedUnder(uint32_t attributes, uint32_t mask) {
  constexpr uint32_t kSelective =
      plat::FILE_ATTRIBUTE_HIDDEN | plat::FILE_ATTRIBUTE_SYSTEM | plat::FILE_ATTRIBUTE_DIRECTORY;
  return (attributes & kSelective & ~mask) == 0;
}

std::vector<plat::DirEntry> listMatches(const std::string& folder, std::string_view pattern,
                                        uint32_t mask) {
  std::vector<plat::DirEntry> out;
  if ((mask & 8u) != 0) return out;  // the volume label alone, which folders here do not have
  if ((mask & plat::FILE_ATTRIBUTE_DIRECTORY) != 0 && folder != "/") {
    for (const char* dot : {".", ".."})
      if (wildcardMatch(dot, pattern)) out.push_back({dot, plat::FILE_ATTRIBUTE_DIRECTORY, 0});
  }
  for (plat::DirEntry& e : plat::listFolder(folder))
    if (listedUnder(e.attributes, mask) && wildcardMatch(e.name, pattern)) out.push_back(std::move(e));
  return out;
}

std::string dirFirst(std::string_view path, uint32_t mask) {
  size_t start = nameStart(path);
  std::string_view name = path.substr(start);
  if (name.empty()) return {};
  if (name.find_first_of("*?") == std::string_view::npos) {
    std::string real = plat::findPathNoCase(path);
    uint32_t a = real.empty() ? plat::INVALID_FILE_ATTRIBUTES : plat::GetFileAttributes(real);
    return a != plat::INVALID_FILE_ATTRIBUTES && listedUnder(a, mask) ? real : std::string();
  }
  std::string folder = start == 0 ? "." : plat::findPathNoCase(path.substr(0, start));
  if (folder.empty()) return {};
  auto matches = listMatches(folder, name, mask);
  return matches.empty() ? std::string() : withSep(folder) + matches.front().name;
}

}  // namespace ostrakit::paths
