#pragma once
// The content of a chart window, without Qt: a grid of data values with row and column labels,
// the chart kind, the direction of the data series and the series colours; how a Chart box's
// input stream fills the grids of its windows; and the chart file that holds a grid.
//
// The Chart box's parameters, by position (a query that fails gives the fallback):
//   1 CHARTTYPE  chart kind: 0 3-D surface, 1 2-D lines, 2 3-D bars, 3 2-D bars (fallback 0)
//   2 UseXY      0: one chart row per matrix; else the rows of one matrix (fallback 0)
//   3 MatrixNr   1-based matrix shown when UseXY applies (fallback 1)
//   4 EXTRAPLAN  1: one chart (and one window) per plane (fallback 0)
//   5 DATAInRow  nonzero: the data series run along the chart's rows (fallback 1)
// Parameter 0 (CfgFile) is not read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace docs {

// A series colour.
struct ChartColour {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const ChartColour&, const ChartColour&) = default;
};

// The series colours of the line and bar kinds: entries 1 to 33 colour series 1 to 33 (entry 0
// is unused); later series keep the chart's own colours.
const std::array<ChartColour, 34>& ChartColourTable();

// The chart kinds that a box's CHARTTYPE names; any other value leaves the kind as it was.
enum ChartKind : int32_t { kSurface3D = 0, kLines2D = 1, kBars3D = 2, kBars2D = 3 };

struct ChartData {
  int32_t kind = kLines2D;
  // True: each row of the grid is one data series (its points along the columns); false: each
  // column is one.
  bool seriesInRow = true;
  std::vector<std::string> rowLabels, columnLabels;
  std::vector<double> values;  // row by row, RowCount() x ColumnCount()
  // Colours of series 1.. (index 0 = series 1); series beyond keep the chart's own colours.
  std::vector<ChartColour> seriesColours;
  // Pen width of every series in pixels; 0 the chart's own.
  int32_t penWidth = 0;

  int32_t RowCount() const { return static_cast<int32_t>(rowLabels.size()); }
  int32_t ColumnCount() const { return static_cast<int32_t>(columnLabels.size()); }
  // New sizes keep the values and labels that stay inside the grid; new cells are 0, new labels
  // empty.
  void SetRowCount(int32_t rows);
  void SetColumnCount(int32_t columns);
  // The cell of the 1-based row and column; outside the grid raises automation error 9.
  double& Value(int32_t row, int32_t column);
  double Value(int32_t row, int32_t column) const;
  int32_t SeriesCount() const { return seriesInRow ? RowCount() : ColumnCount(); }
};

// The parameters of a Chart box as the window reads them (the table above).
struct ChartParameters {
  int32_t ChartType = 0;
  int32_t UseXY = 0;
  int32_t MatrixNr = 1;
  int32_t ExtraPlan = 0;
  int32_t DataInRow = 1;
};
// Reads parameters 1 to 5 of the current processor call through the kernel library.
ChartParameters ReadChartParameters();

// The template file of the chart kind, a file name in the program folder ("chart 2D_Line.vtc"
// and so on); "" for a value outside 0 to 3.
std::string ChartTemplateName(int32_t chartType);

// The base of a chart window's caption for the captions of its plane windows: a caption ending in
// ")" loses everything from the last blank after its last comma (or, without a comma, after its
// first character); without such a blank it keeps up to its last comma (nothing when it has
// none). Any other caption stays whole. "Chart (2)" gives "Chart".
std::string ChartBaseCaption(const std::string& caption);

// The number of chart windows that a stream asks for: the planes with EXTRAPLAN 1, else 1.
int32_t ChartWindowCount(const ChartParameters& p, int32_t planes);

// What the stream on input pin 0 of the current call gives (read once per Start).
struct ChartStream {
  int32_t matrices = 0;       // N
  int32_t firstLength = 0;    // elements of matrix 0
  int32_t x = 0, y = 0, planes = 0;  // of matrix 0
};
// Selects pin 0 and matrix 0 and reads the counts; x, y and planes stay 0 when there are not
// enough data (N < 1 or no element in matrix 0). A failed read of the matrix information raises.
ChartStream ReadChartStream(bool& enough);

// Fills `chart` (after its template) with the data of chart window j (0-based) of K: every K-th
// element starting at element j. Per matrix (UseXY 0, or one-row matrices): row i is matrix i,
// the column count grows to the longest matrix's elements / K (rounded up), short rows are 0.
// Otherwise the rows of matrix MatrixNr (1..N; outside that range the nearest, with warning 3023
// or 3024 handed to the kernel library). Row labels are the row numbers (none for the 3-D
// surface in the per-matrix layout), column labels the column numbers. Sets the series direction
// and, for the line and bar kinds, the series colours (and for lines one pen width). A failed
// read of elements raises.
void FillChart(ChartData& chart, const ChartParameters& p, const ChartStream& s, int32_t j, int32_t K);

// The chart file: a text file of the kind, the series direction and the grid with its labels
// (UTF-8, CR LF, numbers in the C locale). The file is replaced whole once it is complete
// (plat::FileReplacement); writing raises automation error 75 when the file cannot be written,
// leaving the old file as it was. Reading raises error 75 for a file that cannot be read and
// error 321 for one that is no chart file. ChartFileBytes: the file's bytes.
// A label is one line of the file: for a label holding LF both raise error 5 naming it, and the
// old file stays as it was.
std::string ChartFileBytes(const ChartData& chart);
void WriteChartFile(const ChartData& chart, const std::string& path);
ChartData ReadChartFile(const std::string& path);

}  // namespace docs
