// zkCommon: starting, waiting for and ending programs; probing a library for an export.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "platform/dynlib.h"
#include "platform/messages.h"

extern char** environ;

using namespace ostrakit;

namespace {

constexpr int32_t kTerminatedExitCode = -24321;
constexpr int32_t kInvalidHandle = 6;

// Processes ended by TerminateProgram, whose exit code is reported as the system did.
std::set<pid_t>& terminated() {
  static std::set<pid_t> pids;
  return pids;
}
std::mutex terminatedLock;

int32_t exitCodeOf(pid_t pid, int status) {
  std::lock_guard<std::mutex> lock(terminatedLock);
  if (terminated().erase(pid) != 0) return kTerminatedExitCode;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

}  // namespace

int32_t zkCommon::Shell(const std::string& program,
                        const std::vector<std::string>& arguments) const {
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (err != 0) raiseRuntimeError(errFileNotFound, program + ": " + std::strerror(err));
  return static_cast<int32_t>(pid);
}

int32_t zkCommon::WaitOnProgram(int32_t idProg, bool WaitDead) const {
  const pid_t pid = static_cast<pid_t>(idProg);
  // 0 and negative numbers name no process (waitpid would take them as "any child" or a group).
  if (pid <= 0) {
    if (WaitDead) MErrors::RaiseWindowsError(kInvalidHandle);
    return 0;
  }
  int status = 0;
  if (WaitDead) {
    pid_t r;
    do r = ::waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    if (r != pid) MErrors::RaiseWindowsError(kInvalidHandle);
    return exitCodeOf(pid, status);
  }
  for (;;) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return exitCodeOf(pid, status);
    if (r < 0 && errno != EINTR) return 0;
    // Between messages the loop yields for a moment instead of spinning a core.
    if (!plat::pumpOneMessage(plat::PM_REMOVE))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int32_t zkCommon::TerminateProgram(int32_t hProg) const {
  const pid_t pid = static_cast<pid_t>(hProg);
  siginfo_t info{};
  // Looks without reaping, so that WaitOnProgram still gets the exit code.
  if (pid <= 0 || ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
      info.si_pid != 0)
    return 0;
  std::lock_guard<std::mutex> lock(terminatedLock);
  if (::kill(pid, SIGKILL) == 0) terminated().insert(pid);
  return 0;
}

bool zkCommon::CheckLibFunction(const std::string& sLib, const std::string& sFkt) const {
  std::error_code ec;
  const std::filesystem::path keep = std::filesystem::current_path(ec);
  std::string folder = zkFile().GetPath(sLib);
  if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
    std::filesystem::current_path(folder, ec);
    if (ec) raiseRuntimeError(errPathNotFound, folder);
  }
  bool found = false;
  if (plat::HMODULE module = plat::LoadLibrary(sLib)) {
    found = plat::GetProcAddress(module, sFkt.c_str()) != nullptr;
    plat::FreeLibrary(module);
  }
  if (!keep.empty()) std::filesystem::current_path(keep, ec);
  return found;
}
