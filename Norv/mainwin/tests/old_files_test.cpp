// A workspace list written before reads as the build before read it, and the same paths written
// as a list again read back equal.
#include <map>

#include "norvalis/testing/old_files.h"
#include "platform/codepage.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::oldFilesFolder;

std::map<std::string, std::string> listValues(const std::string& file, const std::string& program) {
  zkWorkspaceList list;
  list.Load(file, program);
  std::map<std::string, std::string> v;
  int k = 0;
  for (const auto& e : list.m_ProjectFiles()) v["File" + std::to_string(++k)] = e.Written;
  return v;
}

TEST(OldListFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("lists");
  ASSERT_FALSE(table.empty());
  TempDir program, dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    const auto read = listValues(oldFilesFolder("lists") + "/" + file, program.path());
    norvalis::testing::expectOldValues(file, rows, read);
    std::string text = "[Files]\r\n";
    for (size_t k = 1; k <= read.size(); ++k) text += read.at("File" + std::to_string(k)) + "\r\n";
    const std::string again = dir / file;
    norvalis::testing::writeFile(again, plat::encodeCp1252(text).bytes);
    EXPECT_EQ(listValues(again, program.path()), read);
  }
}

}  // namespace
}  // namespace mainwin::test
