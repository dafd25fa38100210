// NIF and matrix files the build before the present writers wrote read as that build read them,
// and a write of what was read reads back equal.
#include <gtest/gtest.h>

#include <map>

#include "Ostrakit/zkFile_Nif.h"
#include "Ostrakit/zkFile_zkb.h"
#include "norvalis/testing/old_files.h"
#include "test_support.h"

namespace {

using namespace ostrakit::testing;
using norvalis::testing::oldFilesFolder;
using Values = std::map<std::string, std::string>;

Values nifValues(std::string path) {
  zkFile_Nif nif;
  EXPECT_TRUE(nif.Load(path));
  Values v{{"Description", nif.Description}};
  for (int32_t i = 1; i <= nif.m(); ++i) v["Name" + std::to_string(i)] = nif.Name(i);
  return v;
}

Values zkbValues(const std::string& path, zkArray& data) {
  zkFile_zkb zkb;
  zkb.File = path;
  zkb.ReadFile_Dbl(data);
  Values v;
  const std::vector<std::string>& names = zkb.ObjNames();
  for (size_t i = 0; i < names.size(); ++i) v["ObjName" + std::to_string(i + 1)] = names[i];
  return v;
}

TEST(OldObjectFiles, NifFilesReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("nif");
  ASSERT_FALSE(table.empty());
  TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    std::string path = oldFilesFolder("nif") + "/" + file;
    const Values read = nifValues(path);
    norvalis::testing::expectOldValues(file, rows, read);
    zkFile_Nif nif;
    ASSERT_TRUE(nif.Load(path));
    std::string again = dir / file;
    ASSERT_TRUE(nif.Save(again));
    EXPECT_EQ(nifValues(again), read);
  }
}

TEST(OldObjectFiles, MatrixFilesReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("zkb");
  ASSERT_FALSE(table.empty());
  TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    zkArray data;
    const Values read = zkbValues(oldFilesFolder("zkb") + "/" + file, data);
    norvalis::testing::expectOldValues(file, rows, read);
    zkFile_zkb zkb;
    zkb.File = dir / file;
    std::vector<std::string> names;
    for (size_t i = 1; i <= read.size(); ++i) names.push_back(read.at("ObjName" + std::to_string(i)));
    zkb.ObjNames(names);
    zkb.WriteFile_Dbl(data);
    zkArray back;
    EXPECT_EQ(zkbValues(zkb.File, back), read);
    EXPECT_EQ(back.data<double>(), data.data<double>());
  }
}

}  // namespace
