// Where the cut finds the script it rewrites: the program folder's where it can be written, else
// a copy in the user's state folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "norvalis/testing/files.h"
#include "norvalis/testing/users.h"
#include "sampleeditor/cutting/extract_script.h"

namespace {

using norvalis::testing::asUser;
using norvalis::testing::readFile;
using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;
namespace fs = std::filesystem;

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
