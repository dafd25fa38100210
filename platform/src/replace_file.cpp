#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "folder_flags.h"

namespace plat {

namespace {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a write to `path` reaches: the end of its chain of symbolic links, relative links
// taken from the folder of the link. A path that is no link (or cannot be looked at) is itself
// the end; the writer then meets whatever is wrong with it. ELOOP for a chain that never ends.
int endOfLinks(std::string path, std::string& end) {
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

// A scratch file for content that is to be written over a file in place: in the system's folder
// for temporary files, readable by this user alone.
int makeScratch(std::string& path) {
  const char* folder = std::getenv("TMPDIR");
  path = std::string(folder != nullptr && folder[0] == '/' ? folder : "/tmp") + "/norvalis-save-XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) path.clear();
  return fd;
}

int closeKeepingError(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

}  // namespace

FileReplacement::FileReplacement(std::string_view path, Durability durability) : durability_(durability) {
  error_ = endOfLinks(std::string(path), target_);
  if (error_ != 0) return;
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error_ = EISDIR;
    return;
  }
  // A device, a pipe or a socket is never replaced by a plain file.
  if (exists && !S_ISREG(old.st_mode)) {
    error_ = EINVAL;
    return;
  }
  // A folder that lets no name be replaced (immutable or append-only), or that takes no new file
  // from this process while the file itself may be written, gets the content in place.
  const detail::FolderFlags flags = detail::folderFlags(folderOf(target_));
  if (!exists && flags.immutable) {
    error_ = EPERM;
    return;
  }
  if (!flags.keepsItsNames()) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      temp_ = temporaryName(target_);
      fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
      error_ = errno;
      temp_.clear();
      if (!exists || (error_ != EACCES && error_ != EPERM)) return;
    }
  }
  if (fd_ < 0) {
    startInPlace(exists);
    return;
  }
  if (exists) {
    // The owner first: a change of owner clears the set-id bits, which the mode then restores.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd_, old.st_uid, old.st_gid) != 0)
      (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd_, old.st_mode & 07777) != 0) error_ = errno;
  }
}

void FileReplacement::startInPlace(bool exists) {
  error_ = 0;
  // An existing file opens now, so that one that may not be written is refused before anything
  // is written; a new one is made at commit().
  if (exists) {
    targetFd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (targetFd_ < 0) {
      error_ = errno;
      return;
    }
  }
  fd_ = makeScratch(temp_);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  inPlace_ = true;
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
  if (inPlace_) return commitInPlace();
  const bool onDisk = durability_ == Durability::OnDisk;
  if (error_ == 0 && onDisk && ::fsync(fd_) != 0) error_ = errno;
  if (fd_ >= 0) {
    const int closed = closeKeepingError(fd_);
    fd_ = -1;
    if (error_ == 0) error_ = closed;
  }
  if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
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
    targetFd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (targetFd_ < 0) error_ = errno;
  }
  // Written over from the start and then cut to its length, so that only content longer than the
  // old needs room the file did not have.
  off_t length = 0;
  if (error_ == 0 && ::lseek(fd_, 0, SEEK_SET) != 0) error_ = errno;
  char block[65536];
  while (error_ == 0) {
    const ssize_t n = ::read(fd_, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && error_ == 0;) {
      const ssize_t w = ::pwrite(targetFd_, block + done, static_cast<size_t>(n - done), length + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error_ = w < 0 ? errno : ENOSPC;
      else done += w;
    }
    length += n;
  }
  if (error_ == 0 && ::ftruncate(targetFd_, length) != 0) error_ = errno;
  const bool onDisk = durability_ == Durability::OnDisk;
  if (error_ == 0 && onDisk && ::fsync(targetFd_) != 0) error_ = errno;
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
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

FileWriteFailure::FileWriteFailure(std::string path, int cause)
    : std::runtime_error("cannot write " + path + ": " + std::strerror(cause)), path_(std::move(path)), cause_(cause) {}

int replaceFile(std::string_view path, std::string_view bytes) {
  FileReplacement file(path);
  file.write(bytes);
  file.commit();
  return file.error();
}

}  // namespace plat
