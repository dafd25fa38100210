// Chart files the build before the present writers wrote read as that build read them, and a write
// of what was read reads back equal.
#include <gtest/gtest.h>

#include <map>

#include "docs/chart_data.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/old_files.h"

namespace {

using norvalis::testing::oldFilesFolder;

std::map<std::string, std::string> chartValues(const docs::ChartData& c) {
  std::map<std::string, std::string> v;
  for (int32_t i = 0; i < c.RowCount(); ++i) v["Row" + std::to_string(i + 1)] = c.rowLabels[static_cast<size_t>(i)];
  for (int32_t i = 0; i < c.ColumnCount(); ++i)
    v["Column" + std::to_string(i + 1)] = c.columnLabels[static_cast<size_t>(i)];
  return v;
}

TEST(OldChartFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("charts");
  ASSERT_FALSE(table.empty());
  norvalis::testing::TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    const docs::ChartData read = docs::ReadChartFile(oldFilesFolder("charts") + "/" + file);
    norvalis::testing::expectOldValues(file, rows, chartValues(read));
    docs::WriteChartFile(read, dir / file);
    const docs::ChartData back = docs::ReadChartFile(dir / file);
    EXPECT_EQ(chartValues(back), chartValues(read));
    EXPECT_EQ(back.values, read.values);
  }
}

}  // namespace
