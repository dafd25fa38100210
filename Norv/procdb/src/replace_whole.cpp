// The database files and the library list replace the file they are meant for whole, once the new
// content is complete (plat::FileReplacement): a write that fails, a full disk included, leaves the
// old file as it was.
#include <cerrno>

#include "catalogue_io.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "procdb/errors.h"

namespace procdb::detail {

void ReplaceWhole(const std::string& path, const std::string& source, std::string_view bytes,
                  plat::FileReplacement::Kind kind) {
  plat::FileReplacement file(plat::nativePath(path), plat::FileReplacement::Durability::OnDisk, kind);
  if (file.error() == 0) file.write(bytes);
  if (file.error() != 0 || !file.commit()) throw FileWriteError(source, path, file.error());
}

void ReplaceWithBinFile(const std::string& path, const std::string& source,
                        const std::function<void(zkBinFile&)>& write, plat::FileReplacement::Kind kind) {
  plat::FileReplacement file(plat::nativePath(path), plat::FileReplacement::Durability::OnDisk, kind);
  if (file.error() != 0) throw FileWriteError(source, path, file.error());
  zkBinFile f;
  f.SetFileName(file.temporaryPath());
  if (!f.IsOpen()) throw FileWriteError(source, path, errno);
  try {
    write(f);
  } catch (const plat::AutomationError&) {
    if (f.WriteError() != 0) throw FileWriteError(source, path, f.WriteError());
    throw;
  }
  if (!f.Commit()) throw FileWriteError(source, path, f.WriteError());
  if (!file.commit()) throw FileWriteError(source, path, file.error());
}

}  // namespace procdb::detail
