#include "write_in_place.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat::detail {

namespace {

// Copies the first `length` bytes of `from` over the first bytes of `to`; 0 or the system's
// error number. A write that takes nothing counts as a full disk, a source that ends early as
// an error of the disk.
int copyBytes(int from, int to, off_t length) {
  char block[65536];
  for (off_t at = 0; at < length;) {
    const ssize_t n = ::pread(from, block, static_cast<size_t>(std::min<off_t>(sizeof block, length - at)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(to, block + done, static_cast<size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w < 0 ? errno : ENOSPC;
      done += w;
    }
    at += n;
  }
  return 0;
}

// Takes the room for the first `length` bytes of the file on the disk, its length (`old`'s)
// unchanged: 0, or the system's error number (EOPNOTSUPP where the file system takes no room
// ahead). A reservation refused part way gives back the room it took (ext4 keeps what it found
// before it ran out): the file is cut to its old length, which frees the room past its end.
int reserveRoom(int fd, const struct stat& old, off_t length) {
  if (length == 0) return 0;
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) != 0) {
    if (errno == EINTR) continue;
    const int refused = errno;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_blocks > old.st_blocks) (void)::ftruncate(fd, old.st_size);
    return refused;
  }
  return 0;
}

// The blocks a file of `data` data blocks of `block` bytes takes where its blocks are found
// through blocks of 4-byte pointers (ext2, ext3): 12 found directly, the next through one level
// of pointer blocks, then through two and three. A file system that keeps extents or a table of
// its own needs no more beside the data than this.
unsigned long long mappedBlocks(unsigned long long data, unsigned long long block) {
  constexpr unsigned long long kDirect = 12;
  const unsigned long long perBlock = std::max<unsigned long long>(block / 4, 2);
  unsigned long long total = data;
  unsigned long long rest = data > kDirect ? data - kDirect : 0;
  unsigned long long span = perBlock;  // the data blocks that one tree of this level reaches
  for (int levels = 1; rest > 0; ++levels) {
    const unsigned long long here = levels < 3 ? std::min(rest, span) : rest;
    for (unsigned long long below = here, level = 0; level < static_cast<unsigned long long>(levels); ++level) {
      below = (below + perBlock - 1) / perBlock;
      total += below;
    }
    rest -= here;
    span *= perBlock;
  }
  return total;
}

// Whether the disk has room for the file open as `fd` (now `old`) to grow to `length` bytes, as
// far as it can be asked ahead: 0 or ENOSPC. The room asked for covers the blocks that lead to
// the data besides the data (mappedBlocks), less what the file holds already. (Content longer
// than this process's limit on a file's size never gets this far: the copy in memory is held to
// the same limit.)
int roomFor(int fd, const struct stat& old, off_t length) {
  struct statfs disk {};
  if (::fstatfs(fd, &disk) != 0 || disk.f_bsize <= 0) return 0;
  const auto block = static_cast<unsigned long long>(disk.f_bsize);
  const unsigned long long wanted = mappedBlocks((static_cast<unsigned long long>(length) + block - 1) / block, block);
  const unsigned long long held = static_cast<unsigned long long>(old.st_blocks) * 512 / block;
  return wanted > held && wanted - held > static_cast<unsigned long long>(disk.f_bavail) ? ENOSPC : 0;
}

bool readable(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_WRONLY;
}

}  // namespace

int writeInPlace(int target, int content, bool onDisk) {
  struct stat old {}, now {};
  if (::fstat(target, &old) != 0 || ::fstat(content, &now) != 0) return errno;
  const off_t length = now.st_size;
  int kept = -1;  // the old bytes, where the room could not be reserved
  if (const int refused = reserveRoom(target, old, length); refused != 0) {
    if (refused != EOPNOTSUPP && refused != ENOSYS) return refused;
    if (readable(target)) {
      kept = ::memfd_create("norvalis-old-content", MFD_CLOEXEC);
      if (kept < 0) return errno;
      if (const int failed = copyBytes(target, kept, old.st_size); failed != 0) {
        ::close(kept);
        return failed;
      }
    } else if (const int lacking = roomFor(target, old, length); lacking != 0) {
      // A file this process may write but not read keeps no old bytes: the room is asked first.
      return lacking;
    }
  }
  int error = copyBytes(content, target, length);
  if (error == 0 && ::ftruncate(target, length) != 0) error = errno;
  if (error == 0 && onDisk && ::fsync(target) != 0) error = errno;
  if (error != 0 && kept >= 0 && copyBytes(kept, target, old.st_size) == 0 && ::ftruncate(target, old.st_size) == 0 &&
      onDisk)
    (void)::fsync(target);  // the failure already reported is the one that counts
  if (kept >= 0) ::close(kept);
  return error;
}

}  // namespace plat::detail
