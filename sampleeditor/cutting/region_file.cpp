#include "sampleeditor/cutting/region_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/paths.h"

namespace {

constexpr uint64_t kHeaderBytes = 14 + 40;
constexpr uint64_t kGreyPaletteBytes = 256 * 4;

uint64_t paddedRow(uint64_t bytes) { return (bytes + 3) / 4 * 4; }

// The folder part of a path: "" for a bare name, "/" for the root.
std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Whether the file system holding `folder` has `bytes` free for this process, as it counts its
// free room: ENOSPC when not, 0 when it has or does not say.
int freeRoom(const std::string& folder, uint64_t bytes) {
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) != 0) return 0;
  const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  return static_cast<uint64_t>(fs.f_bavail) * unit < bytes ? ENOSPC : 0;
}

// Whether the folder takes a new file and has room for `bytes` more in one: the folder check
// first, then the room taken in a file without a name, which nothing can leave behind; the error
// number of the step that failed. Where the file system makes no file without a name (FAT, many
// FUSE file systems), its count of free room is asked instead.
int probe(const std::string& folder, uint64_t bytes) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  if (const int refused = plat::newFileRefusal(where); refused != 0) return refused;
  if (bytes == 0) return 0;
  const int fd = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return freeRoom(where, bytes);
  const int cause = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes));
  ::close(fd);
  return cause;
}

}  // namespace

uint64_t RegionFileBytes(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0) return 0;
  const auto width = static_cast<uint64_t>(w);
  const auto height = static_cast<uint64_t>(h);
  return kHeaderBytes + std::max(paddedRow(3 * width) * height, kGreyPaletteBytes + paddedRow(width) * height);
}

int RegionFileRefusal(const std::string& file, uint64_t bytes) {
  const std::string path = plat::nativePath(file);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
  std::string folder = parentOf(path);
  while (!folder.empty() && ::stat(folder.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    if (folder == "/") return ENOENT;
    folder = parentOf(folder);
  }
  if (!folder.empty() && !S_ISDIR(st.st_mode)) return ENOTDIR;
  return probe(folder, bytes);
}
