#pragma once
// The folders of the sample-set editor. The data folder is shared with the workbench and chosen
// by its settings (application "Norvalis2", section "Settings"): "DataPath" "0" takes the
// program folder, "1" the folder stored under "DataPathCustom". The sets lie in its "TestSets"
// folder, the pictures by default in its "Picture" folder.
#include <string>

#include "platform/dynlib.h"

namespace stich {

inline constexpr const char* kApplication = "Norvalis2";
inline constexpr const char* kSetsFolder = "TestSets";
inline constexpr const char* kPictureFolder = "Picture";
// The picture-grabbing program outside the system, looked for in the program folder.
inline constexpr const char* kGrabber = "Fangrix.exe";

// The data folder without a final separator, read anew at every call. A "DataPath" other than
// "0" and "1", or an empty custom folder, gives the program folder, and "DataPath" is stored as
// "0" so that the workbench uses it from then on too (a settings store that cannot be written is
// said in a message box). A folder that does not exist gives the program folder for this call and
// the setting is kept; the first call that misses a folder says so in a message box.
std::string GetDataPath(const std::string& programFolder = plat::programFolder());

// The sets folder and the picture folder, each with a final separator.
struct EditorFolders {
  std::string SetsPath;     // the data folder's "TestSets" folder
  std::string PicturePath;  // the data folder's "Picture" folder
};

// The folders of a start: under the data folder, which is the program folder while the data
// folder is gone. A missing sets or picture folder is created, one level; a folder that cannot
// be made is left to fail where it is used.
EditorFolders PrepareFolders(const std::string& programFolder = plat::programFolder());

// The grab program's path, and whether it is there (the grab button is enabled only then).
std::string GrabberPath(const std::string& programFolder = plat::programFolder());
bool GrabberAvailable(const std::string& programFolder = plat::programFolder());

}  // namespace stich
