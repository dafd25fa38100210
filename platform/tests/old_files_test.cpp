// A profile file the build before the present writers wrote reads as that build read it, and each
// value read, written again, reads back equal.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "norvalis/testing/files.h"
#include "norvalis/testing/old_files.h"
#include "platform/profile.h"

namespace {

using norvalis::testing::oldFilesFolder;

std::string profileValue(const std::string& section, const std::string& key, const std::string& file) {
  char buffer[4096];
  plat::GetPrivateProfileString(section.c_str(), key.c_str(), "(fehlt)", buffer, sizeof buffer, file.c_str());
  return buffer;
}

TEST(OldProfileFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("profiles");
  ASSERT_FALSE(table.empty());
  norvalis::testing::TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    const std::string path = oldFilesFolder("profiles") + "/" + file;
    std::map<std::string, std::string> read;
    for (const auto& row : rows) {
      const std::string& what = row.first;
      const size_t dot = what.find('.');
      read[what] = profileValue(what.substr(0, dot), what.substr(dot + 1), path);
    }
    norvalis::testing::expectOldValues(file, rows, read);
    const std::string again = dir / file;
    for (const auto& [what, value] : read) {
      const size_t dot = what.find('.');
      ASSERT_TRUE(plat::WritePrivateProfileString(what.substr(0, dot).c_str(), what.substr(dot + 1).c_str(),
                                                  value.c_str(), again.c_str()))
          << what;
    }
    for (const auto& [what, value] : read) {
      const size_t dot = what.find('.');
      EXPECT_EQ(profileValue(what.substr(0, dot), what.substr(dot + 1), again), value) << what;
    }
  }
}

}  // namespace
