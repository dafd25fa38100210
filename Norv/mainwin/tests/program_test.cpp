// The program itself, started as a user starts it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "procdb/failure_record.h"
#include "test_support.h"

extern char** environ;

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A program folder of its own: a copy of the program and its describer (each finds its folder by
// its own file), beside the build's libraries.
void copyProgramFolder(const std::string& to) {
  for (const auto& entry : fs::directory_iterator(MAINWIN_PROGRAM_FOLDER)) {
    const std::string name = entry.path().filename().string();
    if (name == "norvalis" || name == "norvalis_describer")
      fs::copy_file(entry.path(), to + "/" + name);
    else if (entry.path().extension() == ".so")
      fs::create_symlink(entry.path(), to + "/" + name);
  }
}

// A library that crashes while it is described, beside a good one: the program describes them
// in children of its own, so the crash does not end it; it writes its database with the good
// library and records the one that crashed.
TEST(TheProgram, DescribesItsLibrariesInChildrenThatALibraryCanCrash) {
  TempDir program, procs, config, state, runtime;
  copyProgramFolder(program.path());
  fs::copy_file(MAINWIN_TEST_BIN_LIB, procs / "Binar.so");
  fs::copy_file(MAINWIN_TEST_CRASHING_LIB, procs / "Absturz.so");
  {
    const ScopedEnv settings("NORVALIS_CONFIG_HOME", config.path());
    plat::SaveSetting("Norvalis2", "Settings", "ProcPath", procs.path());
    plat::SaveSetting("Norvalis2", "Settings", "NoSplash", "True");
  }
  const std::vector<std::string> set{"QT_QPA_PLATFORM=offscreen", "NORVALIS_CONFIG_HOME=" + config.path(),
                                     "XDG_STATE_HOME=" + state.path(), "XDG_RUNTIME_DIR=" + runtime.path()};
  std::vector<std::string> environment = set;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view variable(*e);
    if (std::none_of(set.begin(), set.end(), [&](const std::string& s) {
          return variable.substr(0, variable.find('=') + 1) == s.substr(0, s.find('=') + 1);
        }))
      environment.emplace_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string exe = program / "norvalis";
  char* argv[] = {exe.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Its database step is over once the record names the library that crashed; the program then
  // asks its box about it, and is ended here.
  const std::string record = program / procdb::kFailureRecordName;
  const auto until = std::chrono::steady_clock::now() + 60s;
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < until &&
         norvalis::testing::readFile(record).find("Absturz.so") == std::string::npos) {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    std::this_thread::sleep_for(10ms);
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  EXPECT_FALSE(ended) << "the program ended with " << status;
  EXPECT_NE(norvalis::testing::readFile(record).find("Absturz.so"), std::string::npos);
  const std::string npd = norvalis::testing::readFile(program / "ProcMain.npd");
  EXPECT_NE(npd.find("Binar.so"), std::string::npos) << npd;
  EXPECT_EQ(npd.find("Absturz.so"), std::string::npos) << npd;
}

}  // namespace
}  // namespace mainwin::test
