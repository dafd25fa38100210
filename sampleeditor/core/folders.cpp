#include "sampleeditor/folders.h"

#include <sys/stat.h>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"

namespace stich {

namespace {

bool isFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string GetDataPath(const std::string& programFolder) {
  zkCommon common;
  std::string choice = common.ReadKey(kApplication, "DataPath", "0");
  std::string folder;
  if (choice == "0") folder = programFolder;
  if (choice == "1") folder = zkFile().zkPathRemoveBackslash(common.ReadKey(kApplication, "DataPathCustom"));
  if (isFolder(folder)) return folder;
  common.WriteKey(kApplication, "DataPath", "0");
  return programFolder;
}

EditorFolders PrepareFolders(const std::string& programFolder) {
  std::string data = GetDataPath(programFolder);
  auto under = [](const std::string& base, const char* name) { return base + "/" + name + "/"; };
  EditorFolders folders{under(data, kSetsFolder), under(data, kPictureFolder)};
  if (isFolder(folders.SetsPath) && isFolder(folders.PicturePath)) return folders;
  if (!isFolder(data)) {
    folders = {under(programFolder, kSetsFolder), under(programFolder, kPictureFolder)};
    zkCommon().WriteKey(kApplication, "DataPath", "0");
  }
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
