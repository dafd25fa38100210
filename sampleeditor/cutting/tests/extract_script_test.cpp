// Where the cut finds the script it rewrites: the program folder's where it can be written, else
// a copy in the user's state folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "norvalis/testing/files.h"
#include "sampleeditor/cutting/extract_script.h"

namespace {

using norvalis::testing::readFile;
using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;
namespace fs = std::filesystem;

// The answer of `f` as an ordinary user gives it: the superuser writes into read-only folders,
// so for it `f` runs in a child that has dropped to the user "nobody".
std::string asUser(const std::function<std::string()>& f) {
  if (::geteuid() != 0) return f();
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const std::string answer = f();
    const bool written = ::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return answer;
}

TEST(ExtractScript, AReadOnlyProgramFolderTakesACopyInTheStateFolder) {
  TempDir program, state;
  const std::string shipped = program / "Scripts/Extract.zkr";
  writeFile(shipped, "[Common]\r\nProtocol = 1\r\n");
  ScopedEnv stateHome("XDG_STATE_HOME", state / "home");
  // As built: the program folder's own script.
  EXPECT_EQ(ExtractScriptPath(program.path()), shipped);

  // Installed read-only: the user's copy, made once and kept.
  fs::permissions(shipped, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::string& folder : {program.path(), program / "Scripts"}) ::chmod(folder.c_str(), 0555);
  for (const std::string& folder : {state.path()}) ::chmod(folder.c_str(), 0777);
  const std::string copy = state / "home/Norvalis2/Scripts/Extract.zkr";
  EXPECT_EQ(asUser([&] { return ExtractScriptPath(program.path()); }), copy);
  EXPECT_EQ(readFile(copy), readFile(shipped));
  EXPECT_EQ(asUser([&] {
              writeFile(copy, readFile(copy) + "[Parameter0]\r\n0 = Rfile://bild.bmp\r\n");
              return ExtractScriptPath(program.path()) + "|" + readFile(copy);
            }),
            copy + "|[Common]\r\nProtocol = 1\r\n[Parameter0]\r\n0 = Rfile://bild.bmp\r\n");
  for (const std::string& folder : {program.path(), program / "Scripts"}) ::chmod(folder.c_str(), 0755);
}

}  // namespace
