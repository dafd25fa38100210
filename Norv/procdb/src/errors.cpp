#include "procdb/errors.h"

#include <cstring>
#include <filesystem>

#include "platform/paths.h"

#include "procdb/texts.h"

namespace procdb {

void raiseError(int32_t number, const std::string& source, const std::string& description) {
  throw plat::AutomationError(number, source, description);
}

namespace {

// "Die Datei ... kann nicht geschrieben werden", with the cause of the failure where it is known.
std::string cannotWrite(const std::string& path, int cause) {
  if (cause == 0) return Text(kTxtCannotWrite, {path});
  const plat::WriteCause why = plat::writeCause(path, cause);
  const std::string folder = why.place.empty() ? std::filesystem::path(plat::nativePath(path)).parent_path().string() : why.place;
  std::string said;
  switch (why.kind) {
    case plat::WriteCause::FolderGone: said = Text(kTxtFolderGone, {folder}); break;
    case plat::WriteCause::NotAFolder: said = Text(kTxtNoFolder, {folder}); break;
    case plat::WriteCause::FolderNotWritable: said = Text(kTxtFolderNotWritable, {folder.empty() ? "." : folder}); break;
    case plat::WriteCause::FileNotWritable: said = Text(kTxtFileNotWritable); break;
    case plat::WriteCause::NoRoom: said = Text(kTxtNoRoom); break;
    case plat::WriteCause::TooLarge: said = Text(kTxtTooLarge); break;
    case plat::WriteCause::Link: said = Text(kTxtLinkInItsPlace); break;
    case plat::WriteCause::Folder: said = Text(kTxtFolderInItsPlace); break;
    case plat::WriteCause::NotAFile: said = Text(kTxtNoFileInItsPlace); break;
    case plat::WriteCause::Other: said = std::strerror(cause); break;
  }
  return Text(kTxtCannotWriteBecause, {path, said});
}

}  // namespace

FileWriteError::FileWriteError(const std::string& source, const std::string& path, int cause)
    : plat::AutomationError(kErrFileAccess, source, cannotWrite(path, cause)), path_(path), cause_(cause) {}

FileWriteError::FileWriteError(const std::string& source, const std::string& path, const std::string& why)
    : plat::AutomationError(kErrFileAccess, source, Text(kTxtCannotWriteBecause, {path, why})), path_(path), cause_(0) {}

}  // namespace procdb
