// Text and binary workspaces the build before the present writers wrote read as that build read
// them, and a save of what was read, in the same form, reads back equal.
#include <map>

#include "board/zkp_file.h"
#include "norvalis/testing/old_files.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using norvalis::testing::oldFilesFolder;

std::map<std::string, std::string> valuesOf(const Board& b) {
  std::map<std::string, std::string> v{{"ScriptFile", b.ScriptFile}};
  for (int32_t k = 1; k <= b.BoxCount(); ++k) {
    v["box" + std::to_string(k) + ".Comment"] = b.box(k).Comment;
    v["box" + std::to_string(k) + ".Param1"] = b.box(k).Param.size() > 1 ? b.box(k).Param[1].text() : "(keiner)";
  }
  return v;
}

class OldWorkspaceFiles : public BoardTest {};

TEST_F(OldWorkspaceFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("workspaces");
  ASSERT_EQ(table.size(), 2u);
  TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, oldFilesFolder("workspaces") + "/" + file), LoadOutcome::Loaded);
    const auto read = valuesOf(loaded);
    norvalis::testing::expectOldValues(file, rows, read);
    const std::string again = dir / file;
    ASSERT_TRUE(SaveWorkspace(loaded, again));
    Board back = freshBoard();
    ASSERT_EQ(LoadWorkspace(back, again), LoadOutcome::Loaded);
    EXPECT_EQ(valuesOf(back), read);
  }
}

}  // namespace
}  // namespace board::test
