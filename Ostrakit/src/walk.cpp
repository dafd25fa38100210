// The folder walk of zkFile and the folder clearing of zkCommon built on it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <utility>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "pathutil.h"

using namespace ostrakit;
using namespace ostrakit::paths;

namespace {

struct Walk {
  zkFile& file;
  bool& cancel;
  std::string_view pattern;
  int32_t flags;
  std::set<std::pair<dev_t, ino_t>> visited;

  void report(const std::string& dir, const std::string& name) {
    if (file.ItemFound) file.ItemFound(dir, name, cancel);
  }

  bool isFolder(const std::string& path) {
    uint32_t a = plat::GetFileAttributes(path);
    return a != plat::INVALID_FILE_ATTRIBUTES && (a & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  // A folder itself, not a link to one.
  static bool isOwnFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  void run(const std::string& dir, uint32_t attributes) {
    std::string folder = plat::findPathNoCase(dir);
    if (folder.empty()) return;
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) return;
    if (::access(folder.c_str(), R_OK | X_OK) != 0) raiseRuntimeError(errPathFileAccess, dir);
    std::string base = withSep(folder);

    if ((flags & dwDirectoriesOnly) != 0) {
      for (const plat::DirEntry& e : listMatches(folder, pattern, plat::FILE_ATTRIBUTE_DIRECTORY)) {
        if (cancel) break;
        if (e.name[0] != '.' && isFolder(base + e.name)) report(base, e.name);
      }
    } else {
      for (const plat::DirEntry& e : listMatches(folder, pattern, attributes)) {
        if (cancel) break;
        report(base, e.name);
      }
    }
    if ((flags & dwWalkCurDirOnly) != 0 || cancel) return;

    // The whole list of subfolders is read before any of them is entered. A link to a folder is
    // reported as the entry it is but never entered: what it leads to lies outside the folder
    // walked (and a clearing walk would delete it).
    std::vector<std::string> subfolders;
    for (const plat::DirEntry& e : listMatches(folder, "*.*", plat::FILE_ATTRIBUTE_DIRECTORY)) {
      if (e.name[0] != '.' && isOwnFolder(base + e.name)) subfolders.push_back(e.name);
    }
    for (const std::string& name : subfolders) {
      run(base + name + "/", 0);
      if (cancel) return;
    }
  }
};

}  // namespace

void zkFile::WalkDirTree(std::string& sSrcDir, std::string_view sSearchItem, int32_t fFlags,
                         int32_t Attributes) {
  if (sSrcDir.empty() || !isSep(sSrcDir.back())) sSrcDir += '/';
  cancel_ = false;
  Walk walk{*this, cancel_, sSearchItem, fFlags, {}};
  walk.run(sSrcDir, static_cast<uint32_t>(Attributes));
}

int32_t zkCommon::ClearFolderFiles(const std::string& strFolder, bool fIgnoreErrors) {
  std::string folder = plat::nativePath(strFolder);
  std::error_code ec;
  std::filesystem::path canonical =
      folder.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(folder, ec);
  if (folder.empty() || ec || canonical == canonical.root_path())
    raiseRuntimeError(errInvalidCall, "ClearFolder \"" + strFolder + "\"");

  // A failed delete ends that walk unless errors are to be ignored; the folder walk runs after
  // the file walk all the same, so that the subfolders before the first that fails are removed.
  // The result is 0 either way, and the caller sees what is left in the folder.
  zkFile walker;
  walker.ItemFound = [&](const std::string& sPath, const std::string& sFileName, bool& fCancel) {
    std::string path = sPath + sFileName;
    std::error_code err;
    if (std::filesystem::is_directory(path, err))
      std::filesystem::remove_all(path, err);
    else
      std::filesystem::remove(path, err);
    if (err && !fIgnoreErrors) fCancel = true;
  };
  walker.WalkDirTree(folder, "*.*", dwWalkDirNormal, 0);
  walker.WalkDirTree(folder, "*.*", dwDirectoriesOnly, 0);
  return 0;
}
