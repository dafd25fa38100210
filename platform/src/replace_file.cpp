#include "platform/replace_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "end_of_links.h"
#include "file_attributes.h"
#include "folder_flags.h"
#include "platform/file_size.h"
#include "write_in_place.h"

namespace plat {

namespace {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A name for the temporary file beside `target` that no other save of this process takes: the
// target's name with ".~<process>-<count>" after it, the name cut short (at a character's start)
// where the whole would pass the longest name the folder takes.
std::string temporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::string suffix = ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const size_t slash = target.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const long longest = ::pathconf(folderOf(target).c_str(), _PC_NAME_MAX);
  const size_t limit = longest > 0 ? static_cast<size_t>(longest) : 255;
  size_t keep = target.size() - start;
  if (keep + suffix.size() > limit) {
    keep = limit > suffix.size() ? limit - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(target[start + keep]) & 0xC0) == 0x80) --keep;
  }
  return target.substr(0, start + keep) + suffix;
}

// The name under which a writer that opens files by name reaches the file open as `fd`.
std::string nameOfOpenFile(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether the failure of a change of mode or owner means that the file system keeps none (a FAT
// volume, for one): such a file takes its content all the same.
bool keepsNoModes(int errorNumber) { return errorNumber == ENOSYS || errorNumber == EOPNOTSUPP; }

// Gives the new file open as `fd` the owner, group and extended attributes of the file `target`
// as `old` describes it; false where one of them could not be given. The owner first: a change of
// owner clears the set-id bits, which the mode given afterwards restores. The access list before
// the mode, as both give the group bits (the list's mask). Where the file system keeps no owners,
// the file has none to keep.
bool takesOwnerAndAttributes(int fd, const std::string& target, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if ((old.st_uid != made.st_uid || old.st_gid != made.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      !keepsNoModes(errno))
    return false;
  return detail::copyAttributes(target, fd) == 0;
}

int closeKeepingError(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

// The inode flags that describe a file and that its owner may set, which a replacement takes
// over. Immutable and append-only are not among them: a file so marked is never replaced.
constexpr int kCarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                              FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_DAX_FL |
                              FS_PROJINHERIT_FL;

// Whether the failure of a flag query means that the file system keeps no inode flags.
bool keepsNoFlags(int errorNumber) {
  return errorNumber == ENOTTY || errorNumber == EOPNOTSUPP || errorNumber == EINVAL || errorNumber == ENOSYS;
}

// Gives the new file open as `fd` the carried inode flags of the file `target` (and drops those it
// took from its folder that the old file lacks); false where the old flags could not be read or
// the new file did not take them. Set while the new file is empty, as some flags (no copy on
// write) take effect only so.
bool takesFlags(int fd, const std::string& target) {
  const int old = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (old < 0) return false;
  int oldFlags = 0;
  const bool known = ::ioctl(old, FS_IOC_GETFLAGS, &oldFlags) == 0;
  const int why = errno;
  ::close(old);
  if (!known) return keepsNoFlags(why);
  int newFlags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &newFlags) != 0) return false;
  int wanted = (newFlags & ~kCarriedFlags) | (oldFlags & kCarriedFlags);
  if (wanted == newFlags) return true;
  if (::ioctl(fd, FS_IOC_SETFLAGS, &wanted) != 0) return false;
  int given = 0;
  return ::ioctl(fd, FS_IOC_GETFLAGS, &given) == 0 && (given & kCarriedFlags) == (oldFlags & kCarriedFlags);
}

// What stands at the name of a file the program keeps for itself, as the error it gives: 0 for a
// regular file, ELOOP for a symbolic link, EISDIR for a folder, EINVAL for anything else.
int ownFileRefusal(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

}  // namespace

int detail::endOfLinks(std::string path, std::string& end) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      end = path;
      return 0;
    }
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
      if (n < 0) return errno;
      if (static_cast<size_t>(n) < to.size()) {
        to.resize(static_cast<size_t>(n));
        break;
      }
      to.resize(to.size() * 2);
    }
    if (to.empty()) return ENOENT;
    path = to.front() == '/' ? to : folderOf(path) + "/" + to;
  }
  return ELOOP;
}

FileReplacement::FileReplacement(std::string_view path, Durability durability, Kind kind)
    : durability_(durability), ownFile_(kind == Kind::OwnFile) {
  if (ownFile_) {
    target_ = std::string(path);
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0) error_ = ownFileRefusal(st);
    else if (errno != ENOENT) error_ = errno;
  } else {
    error_ = detail::endOfLinks(std::string(path), target_);
  }
  if (error_ != 0) return;
  struct stat old {};
  const bool exists = (ownFile_ ? ::lstat(target_.c_str(), &old) : ::stat(target_.c_str(), &old)) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error_ = EISDIR;
    return;
  }
  // A device, a pipe or a socket is never replaced by a plain file.
  if (exists && !S_ISREG(old.st_mode)) {
    error_ = EINVAL;
    return;
  }
  // Another user's file that this process may not write is not replaced, whatever the folder
  // lets this process do: the new file would be this process's, and the old one's owner would
  // lose it. (The process's own read-only file is replaced, as a save always did.)
  if (exists && old.st_uid != ::geteuid() && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM)) {
    error_ = EACCES;
    return;
  }
  // A user's file with further names keeps them all: it gets its new content in place. (The
  // program's own file is replaced under its own name alone.)
  const bool shared = exists && old.st_nlink > 1;
  if (shared && !ownFile_) {
    startInPlace(true);
    return;
  }
  // Where the old file must be written in place, one of the program's that has further names is
  // refused: they would see its content.
  const auto inPlace = [&] {
    if (shared) error_ = EMLINK;
    else startInPlace(true);
  };
  // A folder that lets no name be replaced (immutable or append-only), or that takes no new file
  // from this process while the file itself may be written, gets an existing file's content in
  // place; a new file in an append-only folder gets its name only once it is complete.
  const detail::FolderFlags flags = detail::folderFlags(folderOf(target_));
  if (!exists && flags.immutable) {
    error_ = EPERM;
    return;
  }
  if (flags.keepsItsNames()) {
    if (exists)
      inPlace();
    else
      startUnnamed();
    return;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = temporaryName(target_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    temp_.clear();
    if (exists && (error_ == EACCES || error_ == EPERM)) inPlace();
    return;
  }
  way_ = Way::Beside;
  if (!exists) return;
  // What the new file cannot be given of the old one's owner, group, attributes and inode flags,
  // the old file keeps as it is written in place.
  if (!takesOwnerAndAttributes(fd_, target_, old) || !takesFlags(fd_, target_)) {
    discard();
    inPlace();
    return;
  }
  if (::fchmod(fd_, old.st_mode & 07777) != 0 && !keepsNoModes(errno)) error_ = errno;
}

void FileReplacement::startInPlace(bool exists) {
  error_ = 0;
  // An existing file opens now, so that one that may not be written is refused before anything
  // is written; a new one is made at commit(). Opened for reading too where it may be read, so
  // that commit() can keep its old bytes.
  if (exists) {
    const int link = ownFile_ ? O_NOFOLLOW : 0;
    targetFd_ = ::open(target_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | link);
    if (targetFd_ < 0 && errno == EACCES) targetFd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | link);
    if (targetFd_ < 0) {
      error_ = errno;
      return;
    }
    // The program's own file may have given way to something else since it was looked at.
    struct stat st {};
    if (ownFile_ && (::fstat(targetFd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1)) {
      error_ = S_ISREG(st.st_mode) ? EMLINK : ownFileRefusal(st);
      return;
    }
  }
  // The content waits in memory, so that the write depends on no other folder.
  fd_ = ::memfd_create("norvalis-save", MFD_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  temp_ = nameOfOpenFile(fd_);
  way_ = Way::InPlace;
}

void FileReplacement::startUnnamed() {
  fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    // A file system that makes no file without a name (EISDIR from a kernel that knows none).
    if (errno == EOPNOTSUPP || errno == EISDIR) startInPlace(false);
    else error_ = errno;
    return;
  }
  temp_ = nameOfOpenFile(fd_);
  way_ = Way::Unnamed;
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::write(const void* data, size_t size) {
  if (error_ != 0 || fd_ < 0) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void FileReplacement::fail(int errorNumber) {
  if (error_ == 0) error_ = errorNumber != 0 ? errorNumber : EIO;
}

bool FileReplacement::commit() {
  if (error_ == 0 && fd_ < 0) error_ = EBADF;
  if (way_ == Way::InPlace) return commitInPlace();
  const bool onDisk = durability_ == Durability::OnDisk;
  if (error_ == 0 && onDisk && ::fsync(fd_) != 0) error_ = errno;
  if (error_ == 0 && way_ == Way::Unnamed &&
      ::linkat(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) != 0)
    error_ = errno;
  if (fd_ >= 0) {
    const int closed = closeKeepingError(fd_);
    fd_ = -1;
    if (error_ == 0) error_ = closed;
  }
  if (error_ == 0 && way_ == Way::Beside && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_ != 0) {
    discard();
    return false;
  }
  temp_.clear();
  return !onDisk || flushFolder();
}

bool FileReplacement::commitInPlace() {
  const bool made = targetFd_ < 0;
  if (error_ == 0 && made) {
    // The program's own file is made at its name, not at the end of a link that came meanwhile.
    targetFd_ = ::open(target_.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC | (ownFile_ ? O_EXCL | O_NOFOLLOW : 0),
                       0666);
    if (targetFd_ < 0) error_ = errno;
  }
  const bool onDisk = durability_ == Durability::OnDisk;
  if (error_ == 0) error_ = detail::writeInPlace(targetFd_, fd_, onDisk);
  discard();
  if (error_ != 0) return false;
  // A file made anew is on the disk once its folder is.
  return !onDisk || !made || flushFolder();
}

// The rename (or the new name) reaches the disk with the folder. A folder this process may write
// but not read (mode -wx), or a file system that cannot flush a folder (EINVAL), keeps it by its
// own rules.
bool FileReplacement::flushFolder() {
  const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return true;
  if (::fsync(folder) != 0 && errno != EINVAL) error_ = errno;
  ::close(folder);
  return error_ == 0;
}

void FileReplacement::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (targetFd_ >= 0) {
    const int closed = closeKeepingError(targetFd_);
    if (error_ == 0) error_ = closed;
  }
  targetFd_ = -1;
  // A file without a name (or content in memory) goes with its handle.
  if (way_ == Way::Beside && !temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

FileWriteFailure::FileWriteFailure(std::string path, int cause)
    : std::runtime_error("cannot write " + path + ": " + std::strerror(cause)), path_(std::move(path)), cause_(cause) {}

namespace {

int replaceWith(std::string_view path, std::string_view bytes, FileReplacement::Kind kind) {
  FileReplacement file(path, FileReplacement::Durability::OnDisk, kind);
  file.write(bytes);
  file.commit();
  return file.error();
}

}  // namespace

int replaceFile(std::string_view path, std::string_view bytes) {
  return replaceWith(path, bytes, FileReplacement::Kind::UsersFile);
}

int replaceOwnFile(std::string_view path, std::string_view bytes) {
  return replaceWith(path, bytes, FileReplacement::Kind::OwnFile);
}

int ownFileStanding(std::string_view path) {
  struct stat st {};
  if (::lstat(std::string(path).c_str(), &st) != 0) return 0;
  const int refused = ownFileRefusal(st);
  return refused != 0 ? refused : st.st_nlink > 1 ? EMLINK : 0;
}

int openOwnFile(std::string_view path, bool append, int& fd) {
  fd = -1;
  const std::string name(path);
  // A device is never opened (its open may act); the look is repeated on the file opened.
  if (const int standing = ownFileStanding(name); standing != 0) return standing;
  const int opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC |
                                              (append ? O_APPEND : 0),
                            0666);
  if (opened < 0) return errno == ENXIO ? EINVAL : errno;  // ENXIO: a pipe without a reader
  struct stat st {};
  int refused = ::fstat(opened, &st) != 0 ? errno : ownFileRefusal(st);
  if (refused == 0 && st.st_nlink > 1) refused = EMLINK;
  // Emptied only once it is known to be the file's one name: a second name keeps its content.
  if (refused == 0 && !append && ::ftruncate(opened, 0) != 0) refused = errno;
  if (refused != 0) {
    ::close(opened);
    return refused;
  }
  fd = opened;
  return 0;
}

int readOwnFile(std::string_view path, std::string& bytes) {
  bytes.clear();
  const std::string name(path);
  // Not blocking: a pipe under the name is not opened for a writer to come; it is refused below.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int why = errno;
    struct stat st {};
    if (why == ELOOP || ::lstat(name.c_str(), &st) != 0) return why;
    const int refused = ownFileRefusal(st);
    return refused != 0 ? refused : why;
  }
  struct stat st {};
  int failure = ::fstat(fd, &st) != 0 ? errno : ownFileRefusal(st);
  if (failure == 0 && !canHold(st.st_size)) failure = EFBIG;
  try {
    if (failure == 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    while (failure == 0) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failure = errno;
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    failure = EFBIG;
  }
  ::close(fd);
  if (failure != 0) bytes.clear();
  return failure;
}

}  // namespace plat
