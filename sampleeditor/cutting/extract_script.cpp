#include "sampleeditor/cutting/extract_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Ostrakit/zkFile.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace {

std::string copyFolder() {
  const std::string runtime = plat::writableRuntimeFolder();
  return runtime.empty() ? plat::stateFolder() : runtime + "/Norvalis2";
}

// The whole file, or the error number of the read that failed.
int readAll(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  char buffer[8192];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
  const int cause = n < 0 ? errno : 0;
  ::close(fd);
  return cause;
}

// Writes all bytes; the error number of the write that failed, 0 when all went.
int writeAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

std::string InstalledExtractScript(const std::string& programFolder) { return programFolder + "/Scripts/Extract.zkr"; }

ExtractScriptCopy::ExtractScriptCopy(const std::string& installed) {
  const zkFile files;
  std::string bytes;
  const std::string source = plat::nativePath(installed);
  if (const int cause = readAll(source, bytes); cause != 0) {
    failure_ = files.ReadFailure(installed, cause);
    return;
  }
  static std::atomic<unsigned> made{0};
  const std::string folder = copyFolder();
  const std::string stem = folder + "/Extract-" + std::to_string(::getpid()) + "-";
  std::string file = stem + std::to_string(made + 1) + ".zkr";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    failure_ = files.WriteFailure(file, ec.value());
    return;
  }
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
    file = stem + std::to_string(++made) + ".zkr";
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failure_ = files.WriteFailure(file, errno);
    return;
  }
  int cause = writeAll(fd, bytes);
  if (::close(fd) != 0 && cause == 0) cause = errno;
  if (cause != 0) {
    ::unlink(file.c_str());
    failure_ = files.WriteFailure(file, cause);
    return;
  }
  path_ = file;
}

ExtractScriptCopy::~ExtractScriptCopy() {
  if (!path_.empty()) ::unlink(path_.c_str());
}
