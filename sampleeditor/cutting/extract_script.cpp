#include "sampleeditor/cutting/extract_script.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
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

// When the process of that number started, in seconds since the epoch; -1 when no such process
// runs, 0 when it runs but its start cannot be read.
int64_t processStart(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return -1;
  std::string stat;
  std::string uptime;
  if (readAll("/proc/" + std::to_string(pid) + "/stat", stat) != 0 || readAll("/proc/stat", uptime) != 0) return 0;
  // The fields after the command name, which is in parentheses and may hold blanks: the start
  // (in clock ticks since the boot) is the 20th of them.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 0; i < 20 && fields >> field;) ++i;
  const size_t at = uptime.find("\nbtime ");
  if (!fields || at == std::string::npos) return 0;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  return std::strtoll(uptime.c_str() + at + 7, nullptr, 10) + std::strtoll(field.c_str(), nullptr, 10) / (ticks > 0 ? ticks : 100);
}

// The process number of a copy's name "Extract-<process>-<n>.zkr", or 0 for any other name.
pid_t copyProcess(const std::string& name) {
  static const std::regex form("Extract-([0-9]{1,9})-[0-9]+\\.zkr");
  std::smatch m;
  return std::regex_match(name, m, form) ? static_cast<pid_t>(std::stol(m[1])) : 0;
}

// Removes the copies in the folder whose process is gone: no process of that number runs, or the
// one that does started after the copy was last written (a number used again). A copy whose
// process cannot be told is kept.
void removeEndedCopies(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const pid_t pid = copyProcess(entry.path().filename());
    struct stat st {};
    if (pid <= 0 || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int64_t start = processStart(pid);
    // Start times are whole seconds: a copy of the second the process started is its own.
    if (start < 0 || start > static_cast<int64_t>(st.st_mtime) + 1) ::unlink(entry.path().c_str());
  }
}

}  // namespace

void RemoveEndedExtractScriptCopies() {
  const std::string runtime = plat::writableRuntimeFolder();
  if (!runtime.empty()) removeEndedCopies(runtime + "/Norvalis2");
  removeEndedCopies(plat::stateFolder());
}

std::string InstalledExtractScript(const std::string& programFolder) { return programFolder + "/Scripts/Extract.zkr"; }

ExtractScriptCopy::ExtractScriptCopy(const std::string& installed) {
  const zkFile files;
  std::string bytes;
  const std::string source = plat::nativePath(installed);
  if (const int cause = readAll(source, bytes); cause != 0) {
    failure_ = files.ReadFailure(installed, cause);
    return;
  }
  RemoveEndedExtractScriptCopies();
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
