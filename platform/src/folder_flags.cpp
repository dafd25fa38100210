#include "folder_flags.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace plat::detail {

FolderFlags folderFlags(const std::string& folder) {
  FolderFlags flags;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return flags;
  int bits = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &bits) == 0) {
    flags.immutable = (bits & FS_IMMUTABLE_FL) != 0;
    flags.appendOnly = (bits & FS_APPEND_FL) != 0;
  }
  ::close(fd);
  return flags;
}

}  // namespace plat::detail
