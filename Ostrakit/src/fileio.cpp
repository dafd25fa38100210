#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkFileWrite.h"
#include "platform/file_size.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace ostrakit {

std::string readFile(std::string_view path) {
  std::string real = plat::findPathNoCase(path);
  if (real.empty()) raiseRuntimeError(errFileNotFound, path);
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raiseRuntimeError(errPathFileAccess, path);
  // A file that cannot be held is refused with its name, before it is read where its size tells.
  const auto tooLarge = [&] {
    ::close(fd);
    raiseRuntimeError(errOutOfMemory, plat::fileTooLarge(real));
  };
  std::string content;
  try {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      if (!plat::canHold(st.st_size)) tooLarge();
      content.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        raiseRuntimeError(errPathFileAccess, path);
      }
      if (n == 0) break;
      content.append(buf, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    tooLarge();
  }
  ::close(fd);
  return content;
}

namespace {

// The file a write to `target` replaces: an existing file found without regard to letter case.
std::string existingOr(std::string_view target) {
  std::string existing = plat::findPathNoCase(target);
  return existing.empty() ? plat::nativePath(target) : existing;
}

}  // namespace

AtomicFile::AtomicFile(std::string_view target) : target_(existingOr(target)), file_(target_) {
  if (file_.error() != 0) fail();
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::write(const void* data, size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
  if (buffer_.size() >= (1u << 20)) flush();
}

void AtomicFile::flush() {
  if (!file_.write(buffer_)) fail();
  buffer_.clear();
}

void AtomicFile::commit() {
  flush();
  if (!file_.commit()) fail();
}

void AtomicFile::fail() { raiseRuntimeError(errPathFileAccess, target_); }

}  // namespace ostrakit

namespace ostrakit {

void writeFileAtomically(std::string_view path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

void storeSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value) {
  if (const std::string why = plat::SettingRefusal(app, section, key, value); !why.empty())
    raiseRuntimeError(errInvalidCall, why);
  if (plat::SaveSetting(app, section, key, value)) return;
  const std::string flaw = plat::SettingsFileFlaw(app);
  raiseRuntimeError(errPathFileAccess, flaw.empty() ? plat::configFolder() : flaw);
}

}  // namespace ostrakit
