#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "end_of_links.h"
#include "folder_flags.h"

namespace plat {
namespace {

// The code point of the UTF-8 sequence at text[i], advancing i past it. A byte that starts no
// well-formed sequence stands for itself, above every code point, so that it equals only itself.
uint32_t nextCodePoint(std::string_view text, size_t& i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  uint32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= text.size() || (at(i + k) & 0xC0) != 0x80) {
      length = 0;
      break;
    }
    cp = (cp << 6) | (at(i + k) & 0x3Fu);
  }
  if (length == 0 || (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    ++i;
    return 0x110000u + lead;
  }
  i += length;
  return cp;
}

// Unicode's simple lower-case mapping, whatever locale the program runs in.
uint32_t fold(uint32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
  static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (cp > 0x10FFFF || unicode == locale_t{}) return cp;
  return static_cast<uint32_t>(::towlower_l(static_cast<wint_t>(cp), unicode));
}

// The base letters of the Latin letters U+00C0 to U+017F for the order of names (a blank where
// the code point is no letter with one base letter).
constexpr std::string_view kLatinBase =
    "aaaaaa ceeeeiiii" "dnooooo ouuuuy  "
    "aaaaaa ceeeeiiii" "dnooooo ouuuuy y"
    "aaaaaaccccccccdd" "ddeeeeeeeeeegggg" "gggghhhhiiiiiiii" "ii  jjkkklllllll"
    "lllnnnnnnnnnoooo" "oo  rrrrrrssssss" "ssttttttuuuuuuuu" "uuuuwwyyyzzzzzzs";
static_assert(kLatinBase.size() == 0x180 - 0xC0);

// The primary key of a code point in the order of names: the base letters of a Latin letter
// with a mark, case folded; every other code point folded.
void appendPrimary(uint32_t cp, std::vector<uint32_t>& key) {
  cp = fold(cp);
  if (cp >= 0xC0 && cp <= 0x17F) {
    switch (cp) {
      case 0xE6: key.insert(key.end(), {'a', 'e'}); return;
      case 0xDF: key.insert(key.end(), {'s', 's'}); return;
      case 0xFE: key.insert(key.end(), {'t', 'h'}); return;
      case 0x133: key.insert(key.end(), {'i', 'j'}); return;
      case 0x153: key.insert(key.end(), {'o', 'e'}); return;
      default: break;
    }
    const char base = kLatinBase[cp - 0xC0];
    if (base != ' ') {
      key.push_back(static_cast<unsigned char>(base));
      return;
    }
  }
  key.push_back(cp);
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

// The folder part of a path: "" for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, std::max<size_t>(slash, 1));
}

struct BrokenWay {
  std::string path;
  bool notAFolder = false;
};

// Where the way to the file that a write to `path` reaches (the end of its chain of links) breaks
// off: the first folder on it that does not exist, or the first name on it that stands but is no
// folder. Empty when every folder on the way stands, or cannot be looked at.
BrokenWay brokenWayTo(const std::string& path) {
  std::string end;
  if (detail::endOfLinks(nativePath(path), end) != 0) return {};
  const size_t last = end.rfind('/');
  if (last == std::string::npos) return {};
  for (size_t slash = end.find('/', 1); slash != std::string::npos && slash <= last; slash = end.find('/', slash + 1)) {
    if (end[slash - 1] == '/') continue;
    const std::string folder = end.substr(0, slash);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT ? BrokenWay{folder, false} : BrokenWay{};
    if (!S_ISDIR(st.st_mode)) return {folder, true};
  }
  return {};
}

// Whether a file stands at the end of `path`'s chain of links that this process may not write.
bool fileStandsUnwritable(const std::string& path) {
  std::string end;
  struct stat st {};
  if (detail::endOfLinks(nativePath(path), end) != 0 || ::stat(end.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  const int refused = fileWriteRefusal(end);
  return refused == EACCES || refused == EPERM;
}

}  // namespace

std::string nativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool iequals(std::string_view a, std::string_view b) { return icompare(a, b) == 0; }

int icompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    uint32_t x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (x < 0x80 && y < 0x80) {  // the common case, without decoding
      ++i;
      ++j;
      x = fold(x);
      y = fold(y);
    } else {
      x = fold(nextCodePoint(a, i));
      y = fold(nextCodePoint(b, j));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

int collate(std::string_view a, std::string_view b) {
  const auto primary = [](std::string_view text) {
    std::vector<uint32_t> key;
    for (size_t i = 0; i < text.size();) appendPrimary(nextCodePoint(text, i), key);
    return key;
  };
  const std::vector<uint32_t> x = primary(a), y = primary(b);
  if (x != y) return x < y ? -1 : 1;
  if (const int folded = icompare(a, b); folded != 0) return folded;
  return a == b ? 0 : (a < b ? -1 : 1);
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

int newFileRefusal(const std::string& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  struct stat st {};
  if (::stat(where.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  const detail::FolderFlags flags = detail::folderFlags(where);
  if (flags.immutable) return EPERM;
  // A probe could not be removed from an append-only folder: there the permissions and the mount
  // decide (the folder takes new files).
  if (flags.appendOnly) return ::faccessat(AT_FDCWD, where.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  std::string probe = where;
  if (probe.back() != '/') probe += '/';
  probe += ".norvalis-probe-XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return errno != 0 ? errno : EACCES;
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

bool canWriteFolder(const std::string& folder) { return newFileRefusal(folder) == 0; }

std::string writableRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && runtime[0] == '/' && canWriteFolder(runtime) ? std::string(runtime) : std::string();
}

bool canWriteFile(const std::string& path) { return fileWriteRefusal(path) == 0; }

int fileWriteRefusal(const std::string& path) {
  if (path.empty()) return ENOENT;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // A missing file is made where a write makes it: at the end of the chain of links.
    std::string end;
    if (const int broken = detail::endOfLinks(path, end); broken != 0) return broken;
    return newFileRefusal(folderOf(end));
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // Non-blocking, so that a pipe without a reader answers at once.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

WriteCause writeCause(const std::string& path, int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: {
      const BrokenWay broken = brokenWayTo(path);
      if (!broken.path.empty()) return {broken.notAFolder ? WriteCause::NotAFolder : WriteCause::FolderGone, broken.path};
      // Every folder on the way stands: the folder at the end of the chain is there and makes no
      // file of that name (a system file system such as /proc makes none).
      const std::string named = nativePath(path);
      std::string end;
      if (detail::endOfLinks(named, end) != 0) end = named;
      const std::string folder = folderOf(end);
      struct stat st {};
      if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return {WriteCause::FolderNotWritable, folder == folderOf(named) ? std::string() : folder};
      return {WriteCause::FolderGone, {}};
    }
    case EACCES:
    case EPERM: {
      // The write lands at the end of the chain of links: that file and its folder are the cause.
      const std::string named = nativePath(path);
      std::string end;
      if (detail::endOfLinks(named, end) != 0) end = named;
      const std::string folder = folderOf(end);
      if (fileStandsUnwritable(end) && newFileRefusal(folder) == 0) return {WriteCause::FileNotWritable, {}};
      return {WriteCause::FolderNotWritable, folder == folderOf(named) ? std::string() : folder};
    }
    case EROFS: return {WriteCause::FolderNotWritable, {}};
    case ENOSPC:
    case EDQUOT: return {WriteCause::NoRoom, {}};
    case EFBIG: return {WriteCause::TooLarge, {}};
    case ELOOP:
    case EISDIR:
    case EINVAL: {
      // What stands at the name itself, or at the end of its links for a user's file.
      const std::string named = nativePath(path);
      struct stat st {};
      if (::lstat(named.c_str(), &st) != 0) break;
      // A chain of links that never ends is no link standing in a file's place.
      if (S_ISLNK(st.st_mode) && errorNumber == ELOOP) {
        if (::stat(named.c_str(), &st) != 0 && errno == ELOOP) break;
        return {WriteCause::Link, {}};
      }
      if (S_ISLNK(st.st_mode) && ::stat(named.c_str(), &st) != 0) break;
      if (S_ISDIR(st.st_mode)) return {WriteCause::Folder, {}};
      if (!S_ISREG(st.st_mode) && errorNumber == EINVAL) return {WriteCause::NotAFile, {}};
      break;
    }
    default: break;
  }
  return {WriteCause::Other, {}};
}

bool canReplaceFile(const std::string& path) { return canWriteFile(path) && canWriteFolder(folderOf(path)); }

}  // namespace plat
