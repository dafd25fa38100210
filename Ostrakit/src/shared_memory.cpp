// zkSharedMemory on POSIX shared memory.
//
// Lifetime: every holder keeps a shared flock on the block; the holder that lets go and then
// gets the exclusive lock at once is the last one and removes the name. A new holder checks,
// once it holds its shared lock, that the name still leads to the block it opened, so it never
// keeps a block that was just removed. Resizing runs under a separate byte-range lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkSharedMemory.h"
#include "platform/codepage.h"

using namespace ostrakit;

namespace {

constexpr size_t kCountSize = 4;

[[noreturn]] void raiseErrno(int err) { MErrors::RaiseWindowsError(MErrors::errnoToWindowsError(err)); }

[[noreturn]] void notMapped() {
  throw plat::AutomationError(errTypeMismatch, std::string(kErrorSource) + ".Laufzeit",
                              runtimeErrorText(errTypeMismatch));
}

std::string posixName(const std::string& name) {
  std::string out = "/" + name;
  std::replace(out.begin() + 1, out.end(), '/', '_');
  return out;
}

bool sameObject(int fd, const std::string& name) {
  int other = ::shm_open(name.c_str(), O_RDONLY, 0);
  if (other < 0) return false;
  struct stat a, b;
  bool same = ::fstat(fd, &a) == 0 && ::fstat(other, &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
  ::close(other);
  return same;
}

// Holds a write lock on the whole block while it lives.
struct RangeLock {
  int fd;
  explicit RangeLock(int f) : fd(f) { set(F_WRLCK); }
  ~RangeLock() { set(F_UNLCK); }
  void set(short type) const {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    while (::fcntl(fd, F_SETLKW, &l) != 0 && errno == EINTR) {
    }
  }
};

}  // namespace

zkSharedMemory::~zkSharedMemory() { release(); }

void zkSharedMemory::release() {
  if (view_ != nullptr) ::munmap(view_, mapped_);
  view_ = nullptr;
  mapped_ = 0;
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && sameObject(fd_, shmName_)) ::shm_unlink(shmName_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void zkSharedMemory::Create(const std::string& sName, int32_t lSize) {
  if (sName.empty()) MErrors::RaiseWindowsError(160);
  if (lSize < 0) MErrors::RaiseWindowsError(87);
  std::string name = posixName(sName);
  if (name.size() > NAME_MAX) MErrors::RaiseWindowsError(206);
  release();
  Size = lSize;
  shmName_ = std::move(name);

  int fd = -1;
  bool created = false;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    fd = ::shm_open(shmName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::shm_open(shmName_.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0 && errno != ENOENT) raiseErrno(errno);
    if (fd < 0) continue;
    while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
    }
    if (!sameObject(fd, shmName_)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) MErrors::RaiseWindowsError(31);

  struct stat st {};
  {
    RangeLock lock(fd);
    if (::fstat(fd, &st) != 0) {
      int err = errno;
      ::close(fd);
      raiseErrno(err);
    }
    if (created && lSize == 0) {
      ::shm_unlink(shmName_.c_str());
      ::close(fd);
      MErrors::RaiseWindowsError(87);
    }
    off_t wanted = std::max<off_t>(lSize, static_cast<off_t>(kCountSize));
    if (st.st_size < wanted) {
      if (::ftruncate(fd, wanted) != 0) {
        int err = errno;
        if (created) ::shm_unlink(shmName_.c_str());
        ::close(fd);
        raiseErrno(err);
      }
      st.st_size = wanted;
    }
  }
  void* view = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) {
    int err = errno;
    fd_ = fd;
    release();
    raiseErrno(err);
  }
  fd_ = fd;
  view_ = static_cast<unsigned char*>(view);
  mapped_ = static_cast<size_t>(st.st_size);
  // A new block is all zeros: its count is already 0.
}

namespace {

// The block holds its text in Windows-1252 for the program on the other side: a character the
// code page cannot hold would reach it as another (a path that does not exist), so the text is
// refused naming it, and the block stays as it was.
std::string blockBytes(const std::string& text) {
  plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok())
    throw plat::AutomationError(ostrakit::errInvalidCall, kErrorSource, plat::cp1252RefusalText(text, encoded));
  return std::move(encoded.bytes);
}

}  // namespace

void zkSharedMemory::CreateForString(const std::string& sName, const std::string& sString) {
  size_t length = blockBytes(sString).size();
  if (length > (INT32_MAX - kCountSize) / 2) MErrors::RaiseWindowsError(87);
  Create(sName, static_cast<int32_t>(2 * length + kCountSize));
  Str(sString);
}

void zkSharedMemory::follow() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0 || static_cast<size_t>(st.st_size) <= mapped_) return;
  void* view = ::mremap(view_, mapped_, static_cast<size_t>(st.st_size), MREMAP_MAYMOVE);
  if (view == MAP_FAILED) return;
  view_ = static_cast<unsigned char*>(view);
  mapped_ = static_cast<size_t>(st.st_size);
}

std::string zkSharedMemory::Str() const {
  if (view_ == nullptr) notMapped();
  follow();
  int32_t count = 0;
  std::memcpy(&count, view_, kCountSize);
  if (count < 0 || static_cast<size_t>(count) > mapped_ - kCountSize) MErrors::RaiseWindowsError(13);
  return plat::cp1252ToUtf8(
      std::string_view(reinterpret_cast<const char*>(view_) + kCountSize, static_cast<size_t>(count)));
}

void zkSharedMemory::Str(const std::string& text) {
  if (view_ == nullptr) notMapped();
  std::string bytes = blockBytes(text);
  follow();
  if (bytes.size() > mapped_ - kCountSize) MErrors::RaiseWindowsError(122);
  int32_t count = static_cast<int32_t>(bytes.size());
  std::memcpy(view_, &count, kCountSize);
  std::memcpy(view_ + kCountSize, bytes.data(), bytes.size());
}
