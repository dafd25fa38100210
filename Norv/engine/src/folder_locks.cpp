#include "folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool FolderLocks::Take(const std::string& folder) {
  if (held_.count(folder) != 0) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return !busy;
  }
  held_.emplace(folder, fd);
  return true;
}

void FolderLocks::ReleaseAll() {
  for (const auto& [folder, fd] : held_) ::close(fd);
  held_.clear();
}

}  // namespace engine
