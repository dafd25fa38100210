#include "sampleeditor/folders.h"

#include <sys/stat.h>

#include <set>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "sampleeditor/texts.h"

namespace stich {

namespace {

bool isFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Stores "DataPath" = "0". A settings store that cannot be written does not stop the start: it
// is said, and the folders found are used.
void storeProgramFolderChoice() {
  try {
    zkCommon().WriteKey(kApplication, "DataPath", "0");
  } catch (const plat::AutomationError& e) {
    plat::messageBox(SettingWriteErrorMessage("DataPath", e.description()), kCaption,
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
  }
}

}  // namespace

std::string GetDataPath(const std::string& programFolder) {
  zkCommon common;
  std::string choice = common.ReadKey(kApplication, "DataPath", "0");
  std::string folder;
  if (choice == "0") folder = programFolder;
  if (choice == "1") folder = zkFile().zkPathRemoveBackslash(common.ReadKey(kApplication, "DataPathCustom"));
  if (folder.empty()) {
    // A setting that names no folder at all is put right for good.
    storeProgramFolderChoice();
    return programFolder;
  }
  if (isFolder(folder)) return folder;
  // A folder that is not there now (a drive not yet mounted) keeps the setting, so that a later
  // use finds it once it is back; meanwhile the program folder serves, and the first use that
  // misses the folder says so.
  static std::set<std::string> told;
  if (folder != programFolder && told.insert(folder).second)
    plat::messageBox(DataFolderMissingMessage(folder, programFolder), kCaption, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  return programFolder;
}

EditorFolders PrepareFolders(const std::string& programFolder) {
  std::string data = GetDataPath(programFolder);
  auto under = [](const std::string& base, const char* name) { return base + "/" + name + "/"; };
  EditorFolders folders{under(data, kSetsFolder), under(data, kPictureFolder)};
  if (isFolder(folders.SetsPath) && isFolder(folders.PicturePath)) return folders;
  for (const std::string& folder : {folders.SetsPath, folders.PicturePath})
    if (!isFolder(folder)) ::mkdir(folder.c_str(), 0777);
  return folders;
}

std::string GrabberPath(const std::string& programFolder) {
  return programFolder + "/" + kGrabber;
}

bool GrabberAvailable(const std::string& programFolder) {
  return zkFile().CheckFile(GrabberPath(programFolder), "");
}

}  // namespace stich
