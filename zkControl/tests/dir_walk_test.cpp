// zkDirWalk: the folder walk's events through the control.
#include <gtest/gtest.h>

#include <filesystem>

#include "Steuflor/zkDirWalk.h"
#include "norvalis/testing/files.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

TEST(DirWalk, ReportsMatchesDepthFirstAndStopsWhenCancelled) {
  app();
  norvalis::testing::TempDir dir;
  for (const char* f : {"a.zkp", "b.txt", "sub/c.zkp", "sub/deeper/d.zkp", "zz/e.zkp", ".hidden/f.zkp"})
    norvalis::testing::writeFile(dir / f, "x");
  QWidget form;
  auto* walk = new zkDirWalk(&form);
  walk->InitProperties();
  std::vector<std::string> found;
  std::string cancelAt;
  walk->ItemFound = [&](const std::string& path, const std::string& name, bool& cancel) {
    found.push_back(path.substr(dir.path().size()) + name);
    cancel = cancelAt == name;
  };
  std::string folder = dir.path();
  walk->WalkDirTree(folder, "*.zkp");
  EXPECT_EQ(folder, dir.path() + "/");
  EXPECT_EQ(found, (std::vector<std::string>{"/a.zkp", "/sub/c.zkp", "/sub/deeper/d.zkp", "/zz/e.zkp"}));

  found.clear();
  cancelAt = "c.zkp";  // the first match of a subfolder ends the whole walk
  walk->WalkDirTree(folder, "*.zkp");
  EXPECT_EQ(found, (std::vector<std::string>{"/a.zkp", "/sub/c.zkp"}));

  found.clear();
  cancelAt.clear();
  walk->WalkDirTree(folder, "", dwWalkCurDirOnly | dwDirectoriesOnly);
  EXPECT_EQ(found, (std::vector<std::string>{"/sub", "/zz"}));

  // A link to a folder outside is an entry of its folder; the walk does not go through it.
  norvalis::testing::TempDir outside;
  norvalis::testing::writeFile(outside / "fremd/g.zkp", "x");
  std::filesystem::create_directory_symlink(outside.path(), dir / "sub/verweis");
  found.clear();
  walk->WalkDirTree(folder, "*.zkp");
  EXPECT_EQ(found, (std::vector<std::string>{"/a.zkp", "/sub/c.zkp", "/sub/deeper/d.zkp", "/zz/e.zkp"}));
  found.clear();
  walk->WalkDirTree(folder, "*", dwDirectoriesOnly);
  EXPECT_EQ(found, (std::vector<std::string>{"/sub", "/zz", "/sub/deeper", "/sub/verweis"}));
}

}  // namespace
