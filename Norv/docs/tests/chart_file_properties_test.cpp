// The chart file's writer and reader: a grid of any labels and any numbers, NaN and the
// infinities among them, reads back as it was written, or the write is refused with the old
// file kept byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "docs/chart_data.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/user_values.h"
#include "platform/automation_error.h"

namespace {

using namespace docs;
using norvalis::testing::sameDouble;

// Writes the chart over an old file and reads it back; gives what differs, or "".
std::string chartRoundTripFault(const ChartData& chart) {
  const norvalis::testing::TempDir dir;
  const std::string path = dir.file("c.vtc");
  ChartData old;
  old.SetRowCount(1);
  old.SetColumnCount(1);
  WriteChartFile(old, path);
  const std::string oldBytes = norvalis::testing::readFile(path);
  try {
    WriteChartFile(chart, path);
  } catch (const plat::AutomationError&) {
    return norvalis::testing::readFile(path) == oldBytes ? "" : "refused, but the file changed";
  }
  const ChartData back = ReadChartFile(path);
  if (back.kind != chart.kind || back.seriesInRow != chart.seriesInRow) return "the kind or direction changed";
  if (back.rowLabels != chart.rowLabels) return "the row labels changed";
  if (back.columnLabels != chart.columnLabels) return "the column labels changed";
  if (back.values.size() != chart.values.size()) return "the grid changed its size";
  for (size_t i = 0; i < back.values.size(); ++i) {
    const double b = back.values[i], c = chart.values[i];  // NaN for NaN; 0 and -0 apart
    if (!sameDouble(b, c) || (!std::isnan(c) && std::signbit(b) != std::signbit(c)))
      return "value " + std::to_string(i) + " changed";
  }
  return "";
}

RC_GTEST_PROP(ChartFileProperties, AGridReadsBackAsWrittenOrTheWriteIsRefused, ()) {
  ChartData chart;
  chart.kind = *rc::gen::inRange(0, 4);
  chart.seriesInRow = *rc::gen::arbitrary<bool>();
  chart.SetRowCount(*rc::gen::inRange(0, 5));
  chart.SetColumnCount(*rc::gen::inRange(0, 5));
  for (std::string& label : chart.rowLabels) label = *norvalis::testing::genUserText();
  for (std::string& label : chart.columnLabels) label = *norvalis::testing::genUserText();
  for (double& v : chart.values) v = *norvalis::testing::genExtremeDouble();
  RC_ASSERT(chartRoundTripFault(chart) == "");
}

// The cases the property found, kept: a label with a line break is refused, naming it; one with
// CR alone, NUL or a character outside Windows-1252 is kept (the file is UTF-8).
TEST(ChartFileProperties, FoundCases) {
  for (const std::string& label : {std::string("\n"), std::string("a\r\nb"), std::string("x\r"), std::string("a\rb"),
                                  std::string("n\0ul", 4), std::string("Łódź 😀"), std::string(" \t ")})
    for (bool row : {false, true}) {
      SCOPED_TRACE(label);
      ChartData chart;
      chart.SetRowCount(1);
      chart.SetColumnCount(1);
      (row ? chart.rowLabels : chart.columnLabels)[0] = label;
      EXPECT_EQ(chartRoundTripFault(chart), "");
    }
  ChartData chart;
  chart.SetRowCount(1);
  chart.rowLabels[0] = "zwei\nZeilen";
  try {
    ChartFileBytes(chart);
    ADD_FAILURE() << "a label with a line break was written";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.description(),
              "Die Beschriftung \"zwei\nZeilen\" enthält einen Zeilenumbruch, den eine Diagramm-Datei nicht halten kann.");
  }
}

}  // namespace
