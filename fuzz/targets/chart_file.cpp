// The chart file (.vtc), as the chart window reads it for a saved chart and for the templates of
// the program folder: read, written again and read back.
#include "docs/chart_data.h"
#include "fuzz_support.h"
#include "platform/automation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  const std::string path = fuzz::writeInput(data, size, "input.vtc");
  docs::ChartData chart;
  try {
    chart = docs::ReadChartFile(path);
  } catch (const plat::AutomationError&) {
    return 0;
  }
  if (chart.values.size() != static_cast<size_t>(chart.RowCount()) * static_cast<size_t>(chart.ColumnCount()))
    fuzz::finding("the grid does not hold a value per row and column");
  const std::string written = fuzz::scratchFolder() + "/written.vtc";
  docs::WriteChartFile(chart, written);
  docs::ChartData back;
  try {
    back = docs::ReadChartFile(written);
  } catch (const plat::AutomationError& e) {
    fuzz::finding(std::string("a written chart does not read back: ") + e.what());
  }
  if (back.RowCount() != chart.RowCount() || back.ColumnCount() != chart.ColumnCount())
    fuzz::finding("a written chart reads back with another grid");
  return 0;
}
