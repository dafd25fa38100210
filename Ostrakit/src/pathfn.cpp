// zkFile: one helper per path function of the shell's path library, on path texts.
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "Ostrakit/zkFile.h"
#include "pathutil.h"
#include "text.h"

using namespace ostrakit;
using namespace ostrakit::paths;

namespace {

constexpr int32_t kNotSupported = 10001;
// Average character width assumed for fitting a path into pixels.
constexpr int32_t kAverageCharWidth = 8;

[[noreturn]] void notSupported() {
  throw plat::AutomationError(kNotSupported, kErrorSource, "Function not supported");
}

// The shell's path functions work in buffers of 260 characters: longer paths are refused.
template <class... Paths>
void fitsShellBuffer(const Paths&... paths) {
  constexpr size_t kLongestPath = 259;
  for (std::string_view p : {std::string_view(paths)...})
    if (p.size() > kLongestPath) raiseRuntimeError(errInvalidCall, std::string(p));
}

// Position of the blank that ends the path of a command line (blanks inside quotes do not).
size_t argsStart(std::string_view p) {
  bool quoted = false;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') quoted = !quoted;
    if (p[i] == ' ' && !quoted) return i;
  }
  return std::string_view::npos;
}

// Position of the extension's point in the file name, or npos.
size_t extensionPos(std::string_view p) {
  size_t start = nameStart(p);
  size_t dot = p.substr(start).rfind('.');
  return dot == std::string_view::npos ? dot : start + dot;
}

std::string_view withoutFinalSep(std::string_view p) {
  return p.size() > rootLength(p) && isSep(p.back()) ? p.substr(0, p.size() - 1) : p;
}

// The elements of a canonical path after its root.
std::vector<std::string> elements(const std::string& canonical) {
  std::vector<std::string> out;
  size_t pos = rootLength(canonical);
  while (pos < canonical.size()) {
    size_t end = canonical.find('/', pos);
    if (end == std::string::npos) end = canonical.size();
    if (end > pos) out.push_back(canonical.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

}  // namespace

std::string zkFile::zkPathAddBackslash(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return withSep(strPath);
}

std::string zkFile::zkPathAddExtension(std::string_view strPath, std::string& strExtension) const {
  fitsShellBuffer(strPath, strExtension);
  if (!strExtension.empty() && strExtension[0] != '.') strExtension.insert(0, ".");
  if (strExtension.empty() || extensionPos(strPath) != std::string_view::npos)
    return std::string(strPath);
  return std::string(strPath) + strExtension;
}

std::string zkFile::zkPathAppend(std::string_view strPath, std::string_view strMore) const {
  fitsShellBuffer(strPath, strMore);
  while (!strMore.empty() && isSep(strMore.front())) strMore.remove_prefix(1);
  return strMore.empty() ? canonicalize(strPath) : canonicalize(withSep(strPath) + std::string(strMore));
}

std::string zkFile::zkPathBuildRoot(int32_t lDrive) const {
  if (lDrive < 0 || lDrive > 25) return {};
  return std::string(1, static_cast<char>('A' + lDrive)) + ":\\";
}

std::string zkFile::zkPathCanonicalize(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return canonicalize(strPath);
}

std::string zkFile::zkPathCombine(std::string_view strPath, std::string_view strFile) const {
  fitsShellBuffer(strPath, strFile);
  return combine(strPath, strFile);
}

std::string zkFile::zkPathCommonPrefix(std::string_view strPath1, std::string_view strPath2) const {
  fitsShellBuffer(strPath1, strPath2);
  std::string a = canonicalize(strPath1);
  std::string b = canonicalize(strPath2);
  size_t rootA = rootLength(a);
  if (rootA != rootLength(b) || !iequal(std::string_view(a).substr(0, rootA), std::string_view(b).substr(0, rootA)))
    return {};
  auto ea = elements(a);
  auto eb = elements(b);
  std::string out = a.substr(0, rootA);
  for (size_t i = 0; i < ea.size() && i < eb.size() && iequal(ea[i], eb[i]); ++i)
    out += (i > 0 ? "/" : "") + ea[i];
  return out;
}

std::string zkFile::zkPathCompactPath(int32_t /*hDC*/, std::string_view strPath, int32_t dX) const {
  fitsShellBuffer(strPath);
  return zkPathCompactPathEx(strPath, dX / kAverageCharWidth + 1);
}

std::string zkFile::zkPathCompactPathEx(std::string_view strSrc, int32_t lngCharMax,
                                        int32_t dwflags) const {
  fitsShellBuffer(strSrc);
  if (lngCharMax <= 0) return {};
  size_t room = static_cast<size_t>(lngCharMax - 1);
  if (strSrc.size() <= room) return std::string(strSrc);
  char sep = dwflags == zkPS_SLASH ? '/' : '\\';
  std::string_view name = strSrc.substr(nameStart(withoutFinalSep(strSrc)));
  std::string tail = std::string("...") + sep + std::string(name);
  if (tail.size() > room) {
    // Not even the file name fits: its start and "...".
    return room <= 3 ? std::string(room, '.') : std::string(name.substr(0, room - 3)) + "...";
  }
  // The longest leading part that ends with a separator and leaves room for the rest.
  std::string_view head = strSrc.substr(0, room - tail.size());
  size_t cut = head.find_last_of("/\\");
  head = cut == std::string_view::npos ? std::string_view() : head.substr(0, cut + 1);
  return std::string(head) + tail;
}

std::string zkFile::zkPathFindExtension(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t dot = extensionPos(strPath);
  return dot == std::string_view::npos ? std::string() : std::string(strPath.substr(dot));
}

std::string zkFile::zkPathFindFileName(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return std::string(strPath.substr(nameStart(withoutFinalSep(strPath))));
}

std::string zkFile::zkPathFindNextComponent(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t sep = strPath.find_first_of("/\\");
  return sep == std::string_view::npos ? std::string() : std::string(strPath.substr(sep + 1));
}

std::string zkFile::zkPathGetArgs(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t blank = argsStart(strPath);
  return blank == std::string_view::npos ? std::string() : std::string(strPath.substr(blank + 1));
}

int32_t zkFile::zkPathGetDriveNumber(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  if (strPath.size() < 2 || strPath[1] != ':' || std::isalpha(static_cast<unsigned char>(strPath[0])) == 0)
    return -1;
  return std::toupper(static_cast<unsigned char>(strPath[0])) - 'A';
}

bool zkFile::zkPathFileExists(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return !strPath.empty() && !plat::findPathNoCase(strPath).empty();
}

bool zkFile::zkPathIsDirectory(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  std::string real = plat::findPathNoCase(strPath);
  return !real.empty() && std::filesystem::is_directory(real);
}

bool zkFile::zkPathIsFileSpec(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return strPath.find_first_of("/\\:") == std::string_view::npos;
}

bool zkFile::zkPathIsPrefix(std::string_view strPrefix, std::string_view strPath) const {
  fitsShellBuffer(strPrefix, strPath);
  std::string prefix = canonicalize(strPrefix);
  return !prefix.empty() && zkPathCommonPrefix(prefix, strPath).size() == withoutFinalSep(prefix).size();
}

bool zkFile::zkPathIsRelative(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return rootLength(strPath) == 0 && !zkPathIsURL(strPath);
}

bool zkFile::zkPathIsRoot(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return !strPath.empty() && rootLength(strPath) == strPath.size();
}

bool zkFile::zkPathIsSameRoot(std::string_view strPath1, std::string_view strPath2) const {
  fitsShellBuffer(strPath1, strPath2);
  size_t n = rootLength(strPath1);
  return n > 0 && n == rootLength(strPath2) &&
         iequal(plat::nativePath(strPath1.substr(0, n)), plat::nativePath(strPath2.substr(0, n)));
}

bool zkFile::zkPathIsUNC(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return strPath.size() >= 2 && isSep(strPath[0]) && isSep(strPath[1]) &&
         (strPath.size() == 2 || strPath[2] != '?');
}

bool zkFile::zkPathIsURL(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t colon = strPath.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    auto c = static_cast<unsigned char>(strPath[i]);
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string zkFile::zkPathMakePretty(std::string& strPath) const {
  fitsShellBuffer(strPath);
  if (upperText(strPath) == strPath) strPath = lowerText(strPath);
  return strPath;
}

bool zkFile::zkPathMatchSpec(std::string_view strFile, std::string_view strSpec) const {
  fitsShellBuffer(strFile, strSpec);
  size_t pos = 0;
  while (pos <= strSpec.size()) {
    size_t end = strSpec.find(';', pos);
    if (end == std::string_view::npos) end = strSpec.size();
    std::string_view pattern = trimBlanks(strSpec.substr(pos, end - pos));
    if (!pattern.empty() && wildcardMatch(strFile, pattern)) return true;
    pos = end + 1;
  }
  return false;
}

int32_t zkFile::zkPathParseIconLocation(std::string& strIconFile) const {
  fitsShellBuffer(strIconFile);
  size_t comma = strIconFile.rfind(',');
  if (comma == std::string::npos) return 0;
  // The index as the shell reads it: blanks, a sign and decimal digits up to the first other
  // character, in 32-bit arithmetic; any text is a defined number.
  std::string_view digits = trimBlanks(std::string_view(strIconFile).substr(comma + 1));
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  uint32_t index = 0;
  for (size_t i = 0; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
    index = index * 10 + static_cast<uint32_t>(digits[i] - '0');
  strIconFile.erase(comma);
  return static_cast<int32_t>(negative ? 0u - index : index);
}

std::string zkFile::zkPathQuoteSpaces(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  if (strPath.find(' ') == std::string_view::npos || (strPath.size() >= 2 && strPath.front() == '"'))
    return std::string(strPath);
  return "\"" + std::string(strPath) + "\"";
}

std::string zkFile::zkPathRelativePathTo(std::string_view strFrom, std::string_view strTo,
                                         int32_t dwAttrFrom, int32_t /*dwAttrTo*/) const {
  fitsShellBuffer(strFrom, strTo);
  // A file's folder is what it names up to its last separator ("/a/data/" as a file is in
  // "/a/data").
  std::string from(strFrom);
  if ((dwAttrFrom & plat::FILE_ATTRIBUTE_DIRECTORY) == 0) from = zkPathRemoveFileSpec(from);
  from = canonicalize(withoutFinalSep(from));
  std::string to = canonicalize(withoutFinalSep(strTo));
  if (!zkPathIsSameRoot(from, to) && !(rootLength(from) == 0 && rootLength(to) == 0)) return {};
  auto ef = elements(from);
  auto et = elements(to);
  size_t common = 0;
  while (common < ef.size() && common < et.size() && iequal(ef[common], et[common])) ++common;
  std::string out = common == ef.size() ? "." : "";
  for (size_t i = common; i < ef.size(); ++i) out += (out.empty() ? "" : "/") + std::string("..");
  for (size_t i = common; i < et.size(); ++i) out += "/" + et[i];
  return out;
}

std::string zkFile::zkPathRemoveArgs(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t blank = argsStart(strPath);
  std::string out(blank == std::string_view::npos ? strPath : strPath.substr(0, blank));
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::string zkFile::zkPathRemoveBackslash(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return std::string(withoutFinalSep(strPath));
}

std::string zkFile::zkPathRemoveBlanks(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return std::string(trimBlanks(strPath));
}

std::string zkFile::zkPathRemoveExtension(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t dot = extensionPos(strPath);
  return std::string(dot == std::string_view::npos ? strPath : strPath.substr(0, dot));
}

std::string zkFile::zkPathRemoveFileSpec(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t root = rootLength(strPath);
  size_t start = nameStart(strPath);
  if (start <= root) return std::string(strPath.substr(0, root));
  return std::string(strPath.substr(0, start - 1));
}

std::string zkFile::zkPathRenameExtension(std::string_view strPath, std::string_view strExt) const {
  fitsShellBuffer(strPath, strExt);
  std::string ext(strExt);
  if (!ext.empty() && ext[0] != '.') ext.insert(0, ".");
  return zkPathRemoveExtension(strPath) + ext;
}

bool zkFile::zkPathSearchAndQualify(std::string_view strPath,
                                    std::string& strFullyQualifiedPath) const {
  fitsShellBuffer(strPath, strFullyQualifiedPath);
  if (strPath.empty()) return false;
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (ec) return false;
  strFullyQualifiedPath = combine(cwd, strPath);
  return true;
}

std::string zkFile::zkPathSkipRoot(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  size_t root = rootLength(strPath);
  return root == 0 ? std::string() : std::string(strPath.substr(root));
}

std::string zkFile::zkPathStripPath(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  return zkPathFindFileName(strPath);
}

bool zkFile::zkPathStripToRoot(std::string& strPath) const {
  fitsShellBuffer(strPath);
  size_t root = rootLength(strPath);
  strPath.resize(root);
  return root > 0;
}

std::string zkFile::zkPathUnquoteSpaces(std::string_view strPath) const {
  fitsShellBuffer(strPath);
  if (strPath.size() >= 2 && strPath.front() == '"' && strPath.back() == '"')
    return std::string(strPath.substr(1, strPath.size() - 2));
  return std::string(strPath);
}

int32_t zkFile::zkPathGetCharType(int32_t) const { notSupported(); }
bool zkFile::zkPathIsContentType(std::string_view, std::string_view) const { notSupported(); }
bool zkFile::zkPathIsSystemFolder(std::string_view, int32_t) const { notSupported(); }
bool zkFile::zkPathIsSystemFolderRecurive(std::string_view) const { notSupported(); }
bool zkFile::zkPathIsUNCServer(std::string_view) const { notSupported(); }
bool zkFile::zkPathIsUNCServerShare(std::string_view) const { notSupported(); }
bool zkFile::zkPathMakeSystemFolder(std::string_view) const { notSupported(); }
bool zkFile::zkPathUnmakeSystemFolder(std::string_view) const { notSupported(); }
