#include "folder_flags.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::detail {

namespace {

constexpr uint64_t kFlagAttributes = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;

// The flags from the folder's open handle, for a file system that tells them only so.
FolderFlags flagsOfOpenFolder(const char* folder) {
  FolderFlags flags;
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return flags;
  int bits = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &bits) == 0) {
    flags.immutable = (bits & FS_IMMUTABLE_FL) != 0;
    flags.appendOnly = (bits & FS_APPEND_FL) != 0;
  }
  ::close(fd);
  return flags;
}

}  // namespace

// Asked of the folder's attributes first, which need no right to read the folder (a folder of
// mode -wx is one this process may write into all the same).
FolderFlags folderFlags(const std::string& folder) {
  const char* where = folder.empty() ? "." : folder.c_str();
  struct statx sx {};
  if (::statx(AT_FDCWD, where, AT_STATX_SYNC_AS_STAT, 0, &sx) != 0 || (sx.stx_attributes_mask & kFlagAttributes) == 0)
    return flagsOfOpenFolder(where);
  FolderFlags flags;
  flags.immutable = (sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
  flags.appendOnly = (sx.stx_attributes & STATX_ATTR_APPEND) != 0;
  return flags;
}

}  // namespace plat::detail
