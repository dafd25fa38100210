#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

unsigned char fold(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

bool exists(const std::string& path, struct stat* st = nullptr) {
  struct stat local;
  return ::stat(path.c_str(), st != nullptr ? st : &local) == 0;
}

uint32_t attributesOf(std::string_view name, const struct stat& st) {
  uint32_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(st.st_mode)) a |= FILE_ATTRIBUTE_ARCHIVE;
  // The owner's write bit, not access(): a process running as root may write everything.
  if ((st.st_mode & S_IWUSR) == 0) a |= FILE_ATTRIBUTE_READONLY;
  if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

// The entry of `folder` whose name equals `name` without regard to case; with several, the
// first in byte order, so the choice does not depend on the order the folder lists them.
std::string findEntryNoCase(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (dirent* e = ::readdir(dir)) {
    if (iequals(e->d_name, name) && (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0))
      best = e->d_name;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string nativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && icompare(a, b) == 0;
}

int icompare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = fold(a[i]);
    unsigned char y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string findPathNoCase(std::string_view path) {
  std::string p = nativePath(path);
  if (p.empty()) return {};
  if (exists(p)) return p;

  std::string found = p[0] == '/' ? "/" : "";
  size_t pos = 0;
  while (pos < p.size()) {
    size_t end = p.find('/', pos);
    if (end == std::string::npos) end = p.size();
    std::string_view element(p.data() + pos, end - pos);
    pos = end + 1;
    if (element.empty()) continue;
    std::string base = found;
    if (!base.empty() && base.back() != '/') base += '/';
    std::string candidate = base + std::string(element);
    if (element != "." && element != ".." && !exists(candidate)) {
      std::string match = findEntryNoCase(base.empty() ? "." : base, element);
      if (match.empty()) return {};
      candidate = base + match;
    }
    found = std::move(candidate);
  }
  return exists(found) ? found : std::string();
}

std::vector<DirEntry> listFolder(const std::string& folder) {
  std::vector<DirEntry> entries;
  std::string base = nativePath(folder);
  DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
  if (dir == nullptr) return entries;
  if (!base.empty() && base.back() != '/') base += '/';
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    std::string full = base + e->d_name;
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
    uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    entries.push_back({e->d_name, attributesOf(name, st), size});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    int c = icompare(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return entries;
}

uint32_t GetFileAttributes(const std::string& path) {
  std::string p = nativePath(path);
  struct stat st;
  if (p.empty() || !exists(p, &st)) return INVALID_FILE_ATTRIBUTES;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  return attributesOf(slash == std::string::npos ? std::string_view(p)
                                                 : std::string_view(p).substr(slash + 1),
                      st);
}

}  // namespace plat
