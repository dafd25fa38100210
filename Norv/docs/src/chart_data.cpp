// The chart grid, filling it from a Chart box's stream, and the chart file.
#include "docs/chart_data.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "KorvundEntry.h"
#include "docs/texts.h"
#include "host_stream.h"
#include "platform/automation_error.h"
#include "platform/replace_file.h"

namespace docs {

namespace {

constexpr const char* kForm = "frmDocChart";
constexpr const char* kFileHeader = "NorvalisChart 1";

void resizeKeeping(ChartData& c, int32_t rows, int32_t columns) {
  std::vector<double> values(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
  const int32_t keepRows = std::min(rows, c.RowCount()), keepColumns = std::min(columns, c.ColumnCount());
  for (int32_t r = 0; r < keepRows; ++r)
    for (int32_t k = 0; k < keepColumns; ++k)
      values[static_cast<size_t>(r) * columns + k] = c.values[static_cast<size_t>(r) * c.ColumnCount() + k];
  c.values = std::move(values);
  c.rowLabels.resize(static_cast<size_t>(rows));
  c.columnLabels.resize(static_cast<size_t>(columns));
}

// The whole number of elements / K, rounded up so that no element of a plane is left out.
int32_t columnsFor(int32_t elements, int32_t K) { return K > 0 ? (elements + K - 1) / K : 0; }

std::string number(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

const std::array<ChartColour, 34>& ChartColourTable() {
  static const std::array<ChartColour, 34> table = {{
      {0, 0, 0},       {230, 230, 0},   {0, 204, 255},   {255, 0, 255},   {0, 255, 0},
      {255, 128, 128}, {255, 255, 192}, {160, 160, 164}, {160, 224, 224}, {0, 128, 0},
      {227, 227, 227}, {153, 51, 102},  {51, 102, 102},  {150, 150, 150}, {128, 128, 0},
      {0, 255, 255},   {128, 128, 128}, {128, 128, 255}, {0, 128, 192},   {192, 192, 255},
      {0, 128, 128},   {105, 255, 255}, {204, 255, 204}, {166, 202, 240}, {204, 156, 204},
      {204, 153, 255}, {51, 102, 255},  {51, 204, 204},  {51, 153, 51},   {153, 153, 51},
      {102, 102, 153}, {153, 102, 51},  {255, 255, 153}, {153, 102, 102},
  }};
  return table;
}

void ChartData::SetRowCount(int32_t rows) { resizeKeeping(*this, std::max(0, rows), ColumnCount()); }
void ChartData::SetColumnCount(int32_t columns) { resizeKeeping(*this, RowCount(), std::max(0, columns)); }

double& ChartData::Value(int32_t row, int32_t column) {
  if (row < 1 || row > RowCount() || column < 1 || column > ColumnCount()) host::Fail(kForm, 9);
  return values[static_cast<size_t>(row - 1) * ColumnCount() + (column - 1)];
}

double ChartData::Value(int32_t row, int32_t column) const { return const_cast<ChartData&>(*this).Value(row, column); }

ChartParameters ReadChartParameters() {
  return {host::WholeParameter(1, 0), host::WholeParameter(2, 0), host::WholeParameter(3, 1),
          host::WholeParameter(4, 0), host::WholeParameter(5, 1)};
}

std::string ChartTemplateName(int32_t chartType) {
  switch (chartType) {
    case kSurface3D: return "chart 3D_SF.vtc";
    case kLines2D: return "chart 2D_Line.vtc";
    case kBars3D: return "chart 3D_Bar.vtc";
    case kBars2D: return "chart 2D_Bar.vtc";
    default: return {};
  }
}

std::string ChartBaseCaption(const std::string& caption) {
  if (caption.empty() || caption.back() != ')') return caption;
  const size_t comma = caption.rfind(',');
  const size_t from = comma == std::string::npos ? 1 : comma + 2;
  const size_t blank = caption.rfind(' ');
  if (blank != std::string::npos && blank >= from) return caption.substr(0, blank);
  return comma == std::string::npos ? std::string() : caption.substr(0, comma + 1);
}

int32_t ChartWindowCount(const ChartParameters& p, int32_t planes) {
  return p.ExtraPlan == 1 ? std::max(1, planes) : 1;
}

ChartStream ReadChartStream(bool& enough) {
  vbSetPin(0);
  vbSetMatrix(0);
  ChartStream s;
  s.matrices = vbGetMCount();
  s.firstLength = vbGetVecLength();
  enough = s.matrices >= 1 && s.firstLength >= 1;
  if (!enough) return s;
  zkMInfoVB info{};
  const int32_t ok = vbGetMInfo(&info);
  SysFreeString(info.name);
  SysFreeString(info.path);
  if (ok == 0) host::Fail(kForm, 5);
  s.x = info.x;
  s.y = info.y;
  s.planes = info.planes;
  return s;
}

void FillChart(ChartData& chart, const ChartParameters& p, const ChartStream& s, int32_t j, int32_t K) {
  chart.seriesInRow = p.DataInRow != 0;
  if (p.UseXY == 0 || s.y == 1) {
    chart.SetRowCount(s.matrices);
    for (int32_t i = 1; i <= s.matrices; ++i) {
      vbSetMatrix(i - 1);
      const int32_t L = vbGetVecLength();
      if (columnsFor(L, K) > chart.ColumnCount()) chart.SetColumnCount(columnsFor(L, K));
      const host::Elements e(kForm);
      if (p.ChartType != kSurface3D) chart.rowLabels[static_cast<size_t>(i - 1)] = std::to_string(i);
      for (int32_t column = 1; column <= chart.ColumnCount(); ++column) {
        if (i == 1) chart.columnLabels[static_cast<size_t>(column - 1)] = std::to_string(column);
        const int32_t k = j + (column - 1) * K;
        chart.Value(i, column) = k < e.size() ? e.Value(k) : 0.0;
      }
    }
  } else {
    int32_t M = p.MatrixNr;
    if (M > s.matrices) {
      vbSetWarning(GetResString(3023).c_str());
      M = s.matrices;
    } else if (M < 1) {
      vbSetWarning(GetResString(3024).c_str());
      M = 1;
    }
    vbSetMatrix(M - 1);
    const host::Elements e(kForm);
    const int32_t row = s.x * s.planes;
    chart.SetRowCount(std::max(0, s.y));
    chart.SetColumnCount(columnsFor(row, K));
    for (int32_t r = 1; r <= s.y; ++r) {
      chart.rowLabels[static_cast<size_t>(r - 1)] = std::to_string(r);
      for (int32_t column = 1; column <= chart.ColumnCount(); ++column) {
        if (r == 1) chart.columnLabels[static_cast<size_t>(column - 1)] = std::to_string(column);
        const int32_t k = row * (r - 1) + j + (column - 1) * K;
        chart.Value(r, column) = k - row * (r - 1) < row && k < e.size() ? e.Value(k) : 0.0;
      }
    }
  }
  chart.seriesColours.clear();
  if (p.ChartType >= kLines2D && p.ChartType <= kBars2D) {
    const int32_t n = std::min(chart.SeriesCount(), 33);
    for (int32_t k = 1; k <= n; ++k) chart.seriesColours.push_back(ChartColourTable()[static_cast<size_t>(k)]);
  }
}

std::string ChartFileBytes(const ChartData& c) {
  for (const std::vector<std::string>* labels : {&c.columnLabels, &c.rowLabels})
    for (const std::string& label : *labels)
      if (label.find('\n') != std::string::npos)
        throw plat::AutomationError(5, kForm, Text(kTxtChartLabelRefused, {label}));
  std::ostringstream out;
  out << kFileHeader << "\r\n";
  out << "Kind=" << c.kind << "\r\nSeriesInRow=" << (c.seriesInRow ? 1 : 0) << "\r\n";
  out << "Rows=" << c.RowCount() << "\r\nColumns=" << c.ColumnCount() << "\r\n";
  for (const std::string& label : c.columnLabels) out << "Column=" << label << "\r\n";
  for (int32_t r = 1; r <= c.RowCount(); ++r) {
    out << "Row=" << c.rowLabels[static_cast<size_t>(r - 1)] << "\r\n";
    for (int32_t k = 1; k <= c.ColumnCount(); ++k) out << (k > 1 ? "\t" : "") << number(c.Value(r, k));
    out << "\r\n";
  }
  return out.str();
}

void WriteChartFile(const ChartData& c, const std::string& path) {
  if (plat::replaceFile(path, ChartFileBytes(c)) != 0) host::Fail(kForm, 75);
}

ChartData ReadChartFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) host::Fail(kForm, 75);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  size_t at = 0;
  auto take = [&](const std::string& key) -> std::string {
    if (at >= lines.size() || lines[at].rfind(key + "=", 0) != 0) host::Fail(kForm, 321);
    return lines[at++].substr(key.size() + 1);
  };
  auto whole = [&](const std::string& key) {
    const std::string t = take(key);
    int32_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0) host::Fail(kForm, 321);
    return v;
  };
  if (lines.empty() || lines[at++] != kFileHeader) host::Fail(kForm, 321);
  ChartData c;
  c.kind = whole("Kind");
  c.seriesInRow = whole("SeriesInRow") != 0;
  const int32_t rows = whole("Rows"), columns = whole("Columns");
  if (rows > 1 << 20 || columns > 1 << 20) host::Fail(kForm, 321);
  // The grid is sized only once the file can hold it: a line per column label, two per row, and
  // in each row's line a number per column (a character and a tab each, but the last).
  size_t restBytes = 0;
  for (size_t k = at; k < lines.size(); ++k) restBytes += lines[k].size();
  const uint64_t needLines = static_cast<uint64_t>(columns) + 2 * static_cast<uint64_t>(rows);
  const uint64_t needBytes = columns > 0 ? static_cast<uint64_t>(rows) * (2 * static_cast<uint64_t>(columns) - 1) : 0;
  if (needLines > lines.size() - at || needBytes > restBytes) host::Fail(kForm, 321);
  c.SetRowCount(rows);
  c.SetColumnCount(columns);
  for (int32_t k = 0; k < columns; ++k) c.columnLabels[static_cast<size_t>(k)] = take("Column");
  for (int32_t r = 1; r <= rows; ++r) {
    c.rowLabels[static_cast<size_t>(r - 1)] = take("Row");
    if (at >= lines.size()) host::Fail(kForm, 321);
    const std::string& row = lines[at++];
    const char* p = row.data();
    const char* end = row.data() + row.size();
    for (int32_t k = 1; k <= columns; ++k) {
      if (k > 1 && (p == end || *p++ != '\t')) host::Fail(kForm, 321);
      double v = 0;
      const auto r2 = std::from_chars(p, end, v);
      if (r2.ec != std::errc()) host::Fail(kForm, 321);
      c.Value(r, k) = v;
      p = r2.ptr;
    }
    if (p != end) host::Fail(kForm, 321);
  }
  return c;
}

}  // namespace docs
