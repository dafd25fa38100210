// zkFile: path texts, checks, files and folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "pathutil.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "text.h"

using namespace ostrakit;
using namespace ostrakit::paths;

namespace {

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

std::string homeFolder() { return envOr("HOME", "/"); }
std::string dataHome() { return envOr("XDG_DATA_HOME", homeFolder() + "/.local/share"); }
std::string configHome() { return envOr("XDG_CONFIG_HOME", homeFolder() + "/.config"); }

void showCritical(const std::string& text, std::string_view caption) {
  plat::messageBox(text, std::string(caption), plat::MB_OK | plat::MB_ICONHAND);
}

// Percent-encoding of a path for the trash information file.
std::string uriPath(std::string_view path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

// --- Path texts -------------------------------------------------------------------------------

std::string zkFile::GetPath(std::string_view File) const {
  size_t pos = File.find_last_of("/\\");
  return pos == std::string_view::npos || pos == 0 ? std::string() : std::string(File.substr(0, pos));
}

std::string zkFile::GetFile(std::string_view File, bool NoExtension) const {
  std::string_view name = File.substr(nameStart(File));
  size_t dot = name.rfind('.');
  if (NoExtension && dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string zkFile::GetExtension(std::string_view sFile) const {
  std::string_view name = sFile.substr(nameStart(sFile));
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string zkFile::RemoveExtension(std::string_view sFile) const {
  size_t start = nameStart(sFile);
  size_t dot = sFile.substr(start).rfind('.');
  return std::string(dot == std::string_view::npos ? sFile : sFile.substr(0, start + dot));
}

std::string zkFile::GetPathV(const zkValue& File) const { return GetPath(File.toText()); }
std::string zkFile::GetFileV(const zkValue& File) const { return GetFile(File.toText()); }

std::string zkFile::zkDir(std::string_view sFile, std::string_view sAppPath) const {
  return zkDir2(sFile, sAppPath, 0);
}

std::string zkFile::zkDir2(std::string_view sFile, std::string_view sAppPath, int32_t A) const {
  if (sFile.empty()) return {};
  bool belowBase = sFile[0] == '\\' && (sFile.size() < 2 || !isSep(sFile[1]));
  std::string candidate =
      belowBase ? combine(sAppPath, "." + std::string(sFile)) : combine(sAppPath, sFile);
  return dirFirst(candidate, static_cast<uint32_t>(A));
}

std::string zkFile::zkDirV(const zkValue& vFile, const zkValue& vAppPath) const {
  return zkDir(vFile.toText(), vAppPath.toText());
}

std::string zkFile::GetRelPath(std::string_view sFile, std::string_view sAppPath) const {
  if (sAppPath.empty() || sFile.size() < sAppPath.size() || !iequal(sFile.substr(0, sAppPath.size()), sAppPath))
    return std::string(sFile);
  return std::string(sFile.substr(sAppPath.size()));
}

std::string zkFile::GetRelPathV(const zkValue& vFile, const zkValue& vAppPath) const {
  return GetRelPath(vFile.toText(), vAppPath.toText());
}

// --- Checks -----------------------------------------------------------------------------------

bool zkFile::CheckFile(std::string_view sFile, std::string_view sCaption, bool fMsgBox) const {
  if (!dirFirst(sFile, 0).empty()) return true;
  if (fMsgBox) showCritical(zkCommon().Insert(MCommon::GetLangStr(10006), std::string(sFile)), sCaption);
  return false;
}

bool zkFile::CheckPath(std::string_view sPath, std::string_view sCaption, bool fMsgBox) const {
  if (!sPath.empty() && !dirFirst(sPath, plat::FILE_ATTRIBUTE_DIRECTORY).empty()) return true;
  if (fMsgBox) showCritical(zkCommon().Insert(MCommon::GetLangStr(10007), std::string(sPath)), sCaption);
  return false;
}

namespace {

// The folder a file goes into: "/" for a file in the root, "." for a bare name.
std::string folderOf(std::string_view sFile) {
  std::string folder = zkFile().GetPath(sFile);
  if (folder.empty()) folder = !sFile.empty() && isSep(sFile[0]) ? "/" : ".";
  return folder;
}

// Why a new file cannot be made in its existing folder (the system's error number), 0 when it
// can or when the folder is not there: a writer that makes its folder may still write the file,
// and one that cannot reports it. Decided by trying, so that a folder that refuses the superuser
// too (a read-only or system file system) is refused for it as well.
int newFileRefused(std::string_view sFile) {
  const std::string folder = plat::findPathNoCase(folderOf(sFile));
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  return plat::newFileRefusal(folder);
}

}  // namespace

std::string zkFile::WriteFailure(std::string_view sFile, int errorNumber) const {
  const std::string file(sFile);
  const plat::WriteCause cause = plat::writeCause(file, errorNumber);
  const std::string place = cause.place.empty() ? folderOf(sFile) : cause.place;
  switch (cause.kind) {
    case plat::WriteCause::FolderGone: return zkCommon().Insert(MCommon::GetLangStr(10016), file, place);
    case plat::WriteCause::NotAFolder: return zkCommon().Insert(MCommon::GetLangStr(10023), file, place);
    case plat::WriteCause::FolderNotWritable: return zkCommon().Insert(MCommon::GetLangStr(10017), file, place);
    case plat::WriteCause::FileNotWritable: return zkCommon().Insert(MCommon::GetLangStr(10022), file);
    case plat::WriteCause::NoRoom: return zkCommon().Insert(MCommon::GetLangStr(10018), file);
    case plat::WriteCause::TooLarge: return zkCommon().Insert(MCommon::GetLangStr(10024), file);
    case plat::WriteCause::Link: return zkCommon().Insert(MCommon::GetLangStr(10019), file, MCommon::GetLangStr(10025));
    case plat::WriteCause::Folder: return zkCommon().Insert(MCommon::GetLangStr(10019), file, MCommon::GetLangStr(10026));
    case plat::WriteCause::NotAFile: return zkCommon().Insert(MCommon::GetLangStr(10019), file, MCommon::GetLangStr(10027));
    case plat::WriteCause::Other: break;
  }
  return zkCommon().Insert(MCommon::GetLangStr(10019), file,
                           errorNumber != 0 ? std::string(std::strerror(errorNumber)) : std::string("?"));
}

int zkFile::ReadRefusal(std::string_view sFile) const {
  const std::string real = plat::findPathNoCase(sFile);
  struct stat st {};
  if (real.empty() || ::stat(real.c_str(), &st) != 0) return real.empty() ? ENOENT : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // Not blocking: a pipe under the name would wait here for a writer.
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

std::string zkFile::ReadFailure(std::string_view sFile, int errorNumber) const {
  const std::string file(sFile);
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return zkCommon().Insert(MCommon::GetLangStr(10006), file);
    case EISDIR: return "\"" + file + "\"" + MCommon::GetLangStr(10008);
    case EACCES:
    case EPERM: return zkCommon().Insert(MCommon::GetLangStr(10020), file);
    // What a reader of a file the program keeps for itself finds at its name (plat::readOwnFile).
    case ELOOP: return zkCommon().Insert(MCommon::GetLangStr(10021), file, MCommon::GetLangStr(10025));
    case EINVAL: return zkCommon().Insert(MCommon::GetLangStr(10021), file, MCommon::GetLangStr(10027));
    default:
      return zkCommon().Insert(MCommon::GetLangStr(10021), file,
                               errorNumber != 0 ? std::string(std::strerror(errorNumber)) : std::string("?"));
  }
}

bool zkFile::CheckForRead(std::string_view sFile, std::string_view sCaption, bool fMsgBox) const {
  const int refused = ReadRefusal(sFile);
  if (refused == 0) return true;
  if (fMsgBox) showCritical(ReadFailure(sFile, refused), sCaption);
  return false;
}

bool zkFile::CheckForWrite(std::string_view sFile, std::string_view sCaption, bool fMsgBox) const {
  std::string real = plat::findPathNoCase(sFile);
  uint32_t a = real.empty() ? plat::INVALID_FILE_ATTRIBUTES : plat::GetFileAttributes(real);
  if (a == plat::INVALID_FILE_ATTRIBUTES) {
    const int refused = newFileRefused(sFile);
    if (refused == 0) return true;
    if (fMsgBox) showCritical(WriteFailure(sFile, refused), sCaption);
    return false;
  }
  std::string quoted = "\"" + std::string(sFile) + "\"";
  if ((a & (plat::FILE_ATTRIBUTE_DIRECTORY | 8u)) != 0) {
    if (fMsgBox) showCritical(quoted + MCommon::GetLangStr(10008), sCaption);
    return false;
  }
  if ((a & plat::FILE_ATTRIBUTE_READONLY) != 0) {
    if (fMsgBox)
      showCritical(MCommon::GetLangStr(10009) + quoted + MCommon::GetLangStr(10010), sCaption);
    return false;
  }
  return true;
}

bool zkFile::PathIsEmpty(std::string_view sPath) const {
  std::string folder = plat::findPathNoCase(withSep(sPath));
  if (folder.empty()) raiseRuntimeError(errPathNotFound, sPath);
  if (!listMatches(folder, "*.*", 0).empty()) return false;
  for (const plat::DirEntry& e : listMatches(folder, "*.*", plat::FILE_ATTRIBUTE_DIRECTORY))
    if (e.name[0] != '.') return false;
  return true;
}

// --- Folders and files ------------------------------------------------------------------------

void zkFile::zkChDir(std::string_view sDir) const {
  std::string_view dir = sDir.size() >= 2 && sDir[1] == ':' ? sDir.substr(2) : sDir;
  std::string real = plat::findPathNoCase(dir);
  if (real.empty() || ::chdir(real.c_str()) != 0) raiseRuntimeError(errPathNotFound, sDir);
}

void zkFile::zkMkDirMulti(std::string_view sPath) const {
  if (sPath.empty()) return;
  std::string p = plat::nativePath(sPath);
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  bool drive = p.find(':') != std::string::npos;
  std::string current = rootLength(p) == 1 ? "/" : "";
  size_t pos = current.size();
  bool first = true;
  while (pos < p.size()) {
    size_t end = p.find('/', pos);
    if (end == std::string::npos) end = p.size();
    std::string next = current + p.substr(pos, end - pos);
    pos = end + 1;
    if (next.empty() || next.back() == '/') continue;
    std::string real = plat::findPathNoCase(next);
    if (!real.empty()) {
      current = real + "/";
    } else if (first && drive) {
      current = next + "/";
    } else {
      if (::mkdir(next.c_str(), 0777) != 0) raiseRuntimeError(errPathFileAccess, next);
      current = next + "/";
    }
    first = false;
  }
}

bool zkFile::DelFile(std::string_view sFile) const {
  std::string real = plat::findPathNoCase(sFile);
  if (real.empty() || std::filesystem::is_directory(real)) raiseRuntimeError(errFileNotFound, sFile);
  if (::unlink(real.c_str()) != 0) raiseRuntimeError(errPathFileAccess, sFile);
  for (int round = 0; round < 500 && ::access(real.c_str(), F_OK) == 0; ++round)
    plat::pumpOneMessage();
  return ::access(real.c_str(), F_OK) != 0;
}

void zkFile::zkKill(std::string_view sFile) const {
  if (sFile.empty()) return;
  std::string real = plat::findPathNoCase(sFile);
  if (!real.empty()) ::unlink(real.c_str());  // failures are of no interest here
}

int32_t zkFile::ClearFolder(const std::string& strFolder, bool fIgnoreErrors) const {
  return zkCommon().ClearFolderFiles(strFolder, fIgnoreErrors);
}

bool zkFile::zkMoveToRecycle(std::string_view sFile, bool fShowMessages) const {
  if (sFile.empty()) return false;
  std::string real = plat::findPathNoCase(sFile);
  int err = ENOENT;
  if (!real.empty()) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(real, ec).lexically_normal().string();
    std::string trash = dataHome() + "/Trash";
    std::filesystem::create_directories(trash + "/files", ec);
    std::filesystem::create_directories(trash + "/info", ec);
    std::string base = std::filesystem::path(absolute).filename().string();
    // The information file, made exclusively, reserves the name in the trash.
    for (int n = 1; n < 10000; ++n) {
      std::string name = n == 1 ? base : base + "." + std::to_string(n);
      std::string info = trash + "/info/" + name + ".trashinfo";
      int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd < 0) {
        err = errno;
        if (err == EEXIST) continue;
        break;
      }
      char stamp[32];
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
      std::string text = "[Trash Info]\nPath=" + uriPath(absolute) + "\nDeletionDate=" + stamp + "\n";
      bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (written && std::rename(real.c_str(), (trash + "/files/" + name).c_str()) == 0) return true;
      err = written ? errno : EIO;
      ::unlink(info.c_str());
      break;
    }
  }
  if (fShowMessages) plat::messageBox(std::to_string(MErrors::errnoToWindowsError(err)));
  return false;
}

std::string zkFile::zkGetSpecialFolderPath(int32_t nFolder, bool fBackSlashEnd) const {
  std::string path;
  switch (nFolder) {
    case zkCSIDL_DESKTOP:
    case zkCSIDL_DESKTOPDIRECTORY: path = homeFolder() + "/Desktop"; break;
    case zkCSIDL_PERSONAL: path = homeFolder() + "/Documents"; break;
    case zkCSIDL_APPDATA: path = dataHome(); break;
    case zkCSIDL_TEMPLATES: path = homeFolder() + "/Templates"; break;
    case zkCSIDL_FONTS: path = dataHome() + "/fonts"; break;
    case zkCSIDL_STARTUP: path = configHome() + "/autostart"; break;
    case zkCSIDL_BITBUCKET: path = dataHome() + "/Trash"; break;
    case zkCSIDL_PROGRAMS:
    case zkCSIDL_STARTMENU: path = dataHome() + "/applications"; break;
    default: return {};
  }
  return fBackSlashEnd ? withSep(path) : path;
}

std::string zkFile::GetLongFilename(std::string_view sShortFileName) const {
  bool finalSep = !sShortFileName.empty() && isSep(sShortFileName.back());
  std::string_view p = finalSep && sShortFileName.size() > 1
                           ? sShortFileName.substr(0, sShortFileName.size() - 1)
                           : sShortFileName;
  std::string real = plat::findPathNoCase(p);
  if (real.empty()) return {};
  return finalSep ? withSep(real) : real;
}

std::string zkFile::GetShortFileName(std::string_view sLongFileName) const {
  return plat::findPathNoCase(sLongFileName);
}
