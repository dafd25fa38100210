#pragma once
// Small file systems of their own for tests that need a disk that really fills or a volume that
// keeps no modes: a tmpfs of a few pages, an ext2 image that takes no room ahead, an ext4 image
// that does, and a FAT image mounted through FUSE. Each is mounted
// under a temporary folder while the object lives; where the machine cannot make one (no right
// to mount, no FUSE, the FAT tools missing), mounted() is false and reason() says why, for the
// test's skip message.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "norvalis/testing/files.h"

extern char** environ;

namespace norvalis::testing {

namespace detail {

// Runs a program with its output thrown away; true when it ran and exited 0.
inline bool runQuietly(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills the file system of `filler`'s folder up to `leaveBytes` free bytes (rounded down to whole
// pages) with the file `filler`; false where the room asked for could not be given back.
inline bool fillDisk(const std::string& filler, size_t leaveBytes) {
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const off_t leave = static_cast<off_t>(leaveBytes / 4096 * 4096);
  const bool given = leave == 0 || ::ftruncate(fd, size > leave ? size - leave : 0) == 0;
  ::close(fd);
  return given;
}

// What each volume has: the folder it is mounted at (made empty in a temporary folder), whether
// it is mounted, and why not.
class Volume {
 public:
  Volume(const Volume&) = delete;
  Volume& operator=(const Volume&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::string operator/(std::string_view name) const { return file(name); }
  // Free bytes as the file system counts them.
  size_t freeBytes() const {
    struct statfs fs {};
    if (::statfs(path_.c_str(), &fs) != 0) return 0;
    return static_cast<size_t>(fs.f_bavail) * static_cast<size_t>(fs.f_bsize);
  }

 protected:
  explicit Volume(std::string_view name) : path_(dir_.file(name)) { ::mkdir(path_.c_str(), 0755); }
  ~Volume() = default;

  TempDir dir_;
  std::string path_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace detail

// A tmpfs of `bytes` bytes (whole pages) at path(). fill() takes all of its room but
// `leaveBytes`, in a file of its own, so that the next write finds the disk full.
class SmallDisk : public detail::Volume {
 public:
  explicit SmallDisk(size_t bytes = 64 * 1024) : Volume("disk") {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("norvalis-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
      reason_ = std::string("no small disk can be mounted here: ") + std::strerror(errno);
    else
      mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  // Fills the disk up to `leaveBytes` free bytes (rounded down to whole pages) with the file
  // ".filler"; unfill() gives the room back.
  void fill(size_t leaveBytes = 0) {
    if (!detail::fillDisk(file(".filler"), leaveBytes)) leave_failed_ = true;
  }
  void unfill() { ::unlink(file(".filler").c_str()); }
  // False where fill() could not give back the room asked for.
  bool filledAsAsked() const { return !leave_failed_; }

 private:
  bool leave_failed_ = false;
};

namespace detail {

// An ext file system of `kilobytes` KiB made by `mkfs` at path(), an image mounted through a loop
// device as `type`. fill() and unfill() as SmallDisk's; the file system's own folder
// "lost+found" lies in path().
class LoopExtDisk : public Volume {
 public:
  void fill(size_t leaveBytes = 0) { (void)fillDisk(file(".filler"), leaveBytes); }
  void unfill() { ::unlink(file(".filler").c_str()); }

 protected:
  LoopExtDisk(const std::string& type, std::vector<std::string> mkfs, unsigned kilobytes)
      : Volume(type), image_(dir_.file(type + ".img")) {
    mkfs.insert(mkfs.end(), {"-q", "-F", "-m", "0", "-b", "1024", image_, std::to_string(kilobytes)});
    if (!runQuietly(mkfs)) {
      reason_ = "no " + type + " disk can be made here: " + mkfs[0] + " (e2fsprogs) is missing or failed";
      return;
    }
    if (!runQuietly({"mount", "-t", type, "-o", "loop", image_, path_})) {
      reason_ = "no " + type + " disk can be mounted here: no loop device, or no right to mount";
      return;
    }
    struct statfs fs {};
    constexpr long kExtMagic = 0xEF53;
    mounted_ = ::statfs(path_.c_str(), &fs) == 0 && fs.f_type == kExtMagic;
    if (!mounted_) reason_ = "no " + type + " disk can be mounted here: the image did not mount";
  }
  ~LoopExtDisk() {
    // The loop device goes with the mount.
    if (mounted_ && ::umount2(path_.c_str(), 0) != 0) ::umount2(path_.c_str(), MNT_DETACH);
  }

 private:
  std::string image_;
};

}  // namespace detail

// An ext2 file system of `kilobytes` KiB at path(), an image mounted through a loop device: it
// keeps a folder's flags (immutable, append-only) but takes no room for a file ahead of its
// writes (fallocate answers EOPNOTSUPP).
class Ext2Disk : public detail::LoopExtDisk {
 public:
  explicit Ext2Disk(unsigned kilobytes = 1024) : LoopExtDisk("ext2", {"mkfs.ext2"}, kilobytes) {}
};

// An ext4 file system of `kilobytes` KiB at path(), without a journal, an image mounted through a
// loop device: it keeps a folder's flags and takes room for a file ahead of its writes, and a
// reservation larger than its free room takes what it finds before it is refused.
class Ext4Disk : public detail::LoopExtDisk {
 public:
  explicit Ext4Disk(unsigned kilobytes = 2048) : LoopExtDisk("ext4", {"mkfs.ext4", "-O", "^has_journal"}, kilobytes) {}
};

// A FAT volume of `kilobytes` KiB at path(), mounted through FUSE: it keeps no modes or owners
// (fchmod and fchown answer ENOSYS) and makes no unnamed file (O_TMPFILE answers EOPNOTSUPP).
class FatVolume : public detail::Volume {
 public:
  explicit FatVolume(unsigned kilobytes = 2048) : Volume("fat"), image_(dir_.file("fat.img")) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      reason_ = "no FAT volume can be made here: /dev/fuse cannot be used";
      return;
    }
    if (!detail::runQuietly({"mkfs.vfat", "-C", image_, std::to_string(kilobytes)})) {
      reason_ = "no FAT volume can be made here: mkfs.vfat (dosfstools) is missing or failed";
      return;
    }
    if (!detail::runQuietly({"fusefat", "-o", "rw+", image_, path_})) {
      reason_ = "no FAT volume can be mounted here: fusefat is missing or failed";
      return;
    }
    struct statfs fs {};
    constexpr long kFuseMagic = 0x65735546;
    mounted_ = ::statfs(path_.c_str(), &fs) == 0 && fs.f_type == kFuseMagic;
    if (!mounted_) reason_ = "no FAT volume can be mounted here: fusefat did not mount the image";
  }
  ~FatVolume() {
    if (mounted_ && !detail::runQuietly({"fusermount", "-u", path_})) ::umount2(path_.c_str(), MNT_DETACH);
  }
 private:
  std::string image_;
};

}  // namespace norvalis::testing
