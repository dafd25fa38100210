// The build's tool that writes a program folder's processor database: it fails, naming the
// library, when it had to pass one over, so that no build ships a database short of processors.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "procdb/texts.h"
#include "test_support.h"

extern char** environ;

namespace procdb {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string errors;
};

// Runs the tool over `folder`, its standard error kept.
ToolRun describe(const test::TempDir& dir, const std::string& folder) {
  const std::string errors = dir.file("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string tool = PROCDB_DESCRIBE_LIBRARIES, argument = folder;
  char* argv[] = {tool.data(), argument.data(), nullptr};
  pid_t pid = 0;
  ToolRun run;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.errors = test::readFile(errors);
  return run;
}

TEST(DescribeLibraries, FailsNamingEachLibraryItPassedOverAndSucceedsWithoutOne) {
  test::TempDir dir;
  const norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> libraries;  // file (empty for an empty file), copied as
    int status;
    std::vector<std::string> named;
    std::string said = {};  // what the tool says of the library besides its name
  } cases[] = {
      {"good", {{PROCDB_TEST_BIN_LIB, "Binar.so"}}, 0, {}},
      {"faulty", {{PROCDB_TEST_BIN_LIB, "Binar.so"}, {PROCDB_TEST_TEXT_DEFAULT_LIB, "AText.so"}}, 1, {"AText.so"}},
      {"no library", {{PROCDB_TEST_BIN_LIB, "Binar.so"}, {"", "Leer.so"}}, 1, {"Leer.so"}},
      // described in a child of the tool, which the crash does not end
      {"crashing", {{PROCDB_TEST_BIN_LIB, "Binar.so"}, {PROCDB_TEST_PLUGINS "/zkTestCrashingLib.so", "Absturz.so"}}, 1, {"Absturz.so"},
       Text(kTxtEndedWithSignal, {std::to_string(SIGSEGV)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.file(c.name);
    fs::create_directory(folder);
    for (const auto& [from, as] : c.libraries) {
      if (from.empty())
        test::writeFile(folder + "/" + as, "");
      else
        fs::copy_file(from, folder + "/" + as);
    }
    const ToolRun run = describe(dir, folder);
    EXPECT_EQ(run.status, c.status) << run.errors;
    for (const std::string& library : c.named)
      EXPECT_NE(run.errors.find(folder + "/" + library), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    if (c.status == 0) {
      EXPECT_EQ(run.errors, "");
      EXPECT_TRUE(fs::exists(folder + "/ProcMain.npi"));
      EXPECT_TRUE(fs::exists(folder + "/ProcMain.npd"));
    }
  }
}

}  // namespace
}  // namespace procdb
