#pragma once
// The scatter view's data: its persisted settings, the point, class and symbol tables, the value
// ranges, the feature shown on each axis, and the operations that fill and query these tables.
// Plain C++ without Qt; the widget (nWatch, nwatch.h) owns one WatchModel and adds drawing,
// scroll bars and the mouse.
//
// Conventions of this header:
// - Colours are RGB longs with red in the lowest byte (0x00BBGGRR).
// - Pixel sizes and offsets are whole pixels of the drawing picture.
// - Rounding from a double to a whole number is to the nearest integer, halves to even.
// - Point positions count from 1 to N (PointCount); position 0 is a spare all-zero record that is
//   never drawn. A point's Id is its number in delivery order and stays with the point when the
//   array is reordered.
// - The delivery operations answer with a text: empty on success, else the numbered text of the
//   failure in the program's language (texts 6002 to 6005). State written before a failure stays.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace featureview {

class HostPins;
class VoronoiPort;

// A vertex of a glyph: pixel offsets from the point's centre.
struct SymbolVertex {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const SymbolVertex&) const = default;
};

// Kinds of a glyph.
enum SymbolKind : int32_t {
  kEllipse = 0,    // ellipse in the box from vertex 0 to vertex 2
  kRectangle = 1,  // rectangle in the box from vertex 0 to vertex 2
  kPolygon = 2,    // polygon through all vertices (alternate filling)
  kPixel = 3,      // one pixel at the centre
};

// A glyph: a shape around a point's pixel position.
struct WatchSymbol {
  std::vector<SymbolVertex> Vertices;  // 0-based
  int32_t VertexCount = 0;
  double Width = 0;   // pixels
  double Height = 0;  // pixels
  int32_t Kind = kEllipse;
};

// One corner of a point's Voronoi cell, as the geometry library writes it. Corner j starts edge
// j, which runs to corner j + 1 (the last edge back to the first). Neighbour is the position
// (1-based) of the point across that edge, 0 for an edge on the enclosing rectangle.
struct CellVertex {
  double X = 0;
  double Y = 0;
  double NeighbourX = 0;
  double NeighbourY = 0;
  int32_t Neighbour = 0;
};

// One point of the view.
struct WatchPoint {
  double X = 0;  // value on the horizontal axis now
  double Y = 0;  // value on the vertical axis now
  // Caption box, pixels relative to the point's pixel position.
  int32_t CaptionLeft = 0;
  int32_t CaptionTop = 0;
  int32_t CaptionRight = 0;
  int32_t CaptionBottom = 0;
  int32_t Class = 0;       // class shown (colour, class areas, boundaries)
  int32_t ClassGiven = 0;  // class number as delivered, negative numbers as 0
  WatchSymbol Profile;     // glyph built from the feature vector (Calc_Profile)
  int32_t Id = 0;
  std::string Caption;  // object name
  double X2D = 0;       // x as delivered to Points_Set_XY
  double Y2D = 0;       // y as delivered (0 for one-row input)
  // Feature vector, 0-based. Empty stands for an array without bounds (a record that no
  // Points_Set_XY reached); Points_Set_XY makes it one element (0).
  std::vector<double> Values;
  bool Selected = false;
  // The Voronoi cell: element 0 unused, elements 1 to n the corners (written by the geometry
  // library). Points_Set_XY makes it one element.
  std::vector<CellVertex> Cell;
  bool Twin = false;  // another point has the same X2D and Y2D (only with fewer than 1000 points)
  WatchSymbol Shape;  // the scaled glyph actually drawn (Calc_Shapes)
  bool ShowNeighbours = false;
  // 0 to 6: element 1 the point itself, 2 to 6 its nearest neighbours (positions), nearest first.
  std::vector<int32_t> Neighbours;
};

struct WatchClass {
  int32_t Symbol = 0;  // stored, never read by the drawing
  std::string Caption;
  int32_t Color = 0;  // RGB
};

struct FeatureRange {
  double Min = 0;
  double Max = 0;
};

// A two-dimensional table handed to the delivery operations, indexed (row, column): rows run
// over coordinates, features or the two symbol axes, columns over points or vertices. Row-major.
template <typename T>
struct Table {
  int32_t Rows = 0;
  int32_t Columns = 0;
  std::vector<T> Cells;

  Table() = default;
  Table(int32_t rows, int32_t columns, T fill = T{})
      : Rows(rows), Columns(columns), Cells(static_cast<size_t>(rows) * static_cast<size_t>(columns), fill) {}
  // False for a table without rows or columns (what the delivery operations treat as "not an
  // array").
  bool IsArray() const { return Rows > 0 && Columns > 0; }
  T& at(int32_t row, int32_t column) { return Cells[static_cast<size_t>(row) * Columns + column]; }
  const T& at(int32_t row, int32_t column) const { return Cells[static_cast<size_t>(row) * Columns + column]; }
};
using NumberTable = Table<double>;
using TextTable = Table<std::string>;

// The persisted settings of the view, with their defaults (the values of a new control). The
// widget reads and writes them under these member names in its property bag.
struct WatchProperties {
  int32_t BackColor = -2147483633;  // system colour 0x8000000F (button face)
  bool Enabled = true;
  int16_t BackStyle = 1;
  int16_t BorderStyle = 0;
  int32_t PointSize = 20;  // symbol size, pixels
  int32_t MinSize = 10;    // smallest symbol size when Z sizes the symbols
  int32_t MaxSize = 40;    // largest symbol size when Z sizes the symbols
  int32_t PointStyle = 2;  // 0 caption box, 1 and 2 symbols, 3 profile glyph, 4 caption box, no text
  double Zoom = 1.0;       // the factor; persisted as Zoom × 100 (percent)
  bool ScrollBars = true;
  int32_t FrameSize = 20;  // margin, pixels, between the data square's edge and the outermost data
  int32_t Z = -1;          // feature that sizes the symbols; -1 none
  int32_t Delay = 50;
  bool AutoRefresh = true;
  bool Selector = false;
  int32_t PreViewSize = 4;
  bool ShowTipText = true;
  int32_t TesselState = 0;
  int32_t VoronoiGrid = 0;   // 0 no cells, 1 cell outlines, 2 class boundaries
  int32_t DelaunayGrid = 0;  // 1 draws the Delaunay edges
  int32_t ClassAreas = 0;    // 1 fills the cells with the class colours
  bool PointText = false;
  bool PointBorder = false;
  int32_t NNStyle = 2;  // 0 none, 1 rays, 2 path through the neighbours
  bool PointTransparent = false;
};

// The 34 class colours, indices 0 to 33.
const std::array<int32_t, 34>& ClassColors();
// The colour of class number k: entry k for k ≤ 33, above that 33 is subtracted until the index
// is at most 33 (period 33 over entries 1 to 33; entry 0 serves class 0 only).
int32_t ClassColorIndex(int32_t k);

// Measures a caption text in the control's font: (width, height) in pixels of one line.
using TextMeasure = std::function<std::pair<double, double>(const std::string& text)>;

class WatchModel {
 public:
  // The highest class number a delivery may give: every class up to it is made.
  static constexpr int32_t kMostClasses = 65536;

  // The initial state (see Reset).
  WatchModel();

  // Empties all tables: Points with the spare element 0 only, the three built-in symbols,
  // Classes with class 0 (caption text 6006, colour entry 1), ClassCount 0, Axis_X = Axis_Y = -1,
  // every flag false, FeatureRanges and FeatureNames empty. The properties stay.
  void Reset();

  // --- delivery ------------------------------------------------------------------------------
  // Rows are coordinates (x, then y; further rows ignored), columns points. Sets X, Y, X2D, Y2D,
  // Id, and makes Values, Cell and Neighbours one element; marks twins (below 1000 points);
  // widens the smaller of the two spans by half the larger at each end; puts the 2-D ranges on
  // the axes. Text 6003 when the table is empty. Computing the cells is the caller's (it depends
  // on the geometry library being there).
  std::string Points_Set_XY(const NumberTable& points);
  // Rows are features, columns points. Text 6002 when the table is empty. Builds the ranges and
  // the profiles; ValuesLoaded = true.
  std::string Points_Set_Values(const NumberTable& values);
  // Reads the feature vectors of input pin 0 of the running output processor. Always answers
  // the empty text; failures go to the kernel's warning buffer (texts 6007, 6008, 6009). True in
  // `loaded` when the vectors were all read (the caller then updates the bar and the selectors).
  std::string Points_Load_Values(HostPins& host, bool* loaded = nullptr);
  // The first row holds one name per point. Text 6004 on failure.
  std::string Points_Set_Caption(const TextTable& names, const TextMeasure& measure);
  // Row 0 holds one class number per point (rounded; negative as 0). Adds the missing classes
  // up to the highest number. Text 6005 when the table is empty.
  std::string Points_Set_Classes(const NumberTable& classes);

  // --- classes and symbols -------------------------------------------------------------------
  // Adds a class after the last added one; colour 0 or less takes the colour of its number.
  // Returns its index.
  int32_t Class_Add(const std::string& caption, int32_t color = 0, int32_t symbol = 0);
  int32_t Class_Count() const { return ClassCount; }
  // Makes sure class number k exists (grows the table by one element captioned with the number
  // when it ends before k) and gives it symbol 0 and the colour of its number.
  void Class_AddNumbered(int32_t k);
  // Two rows (x, y), one column per vertex, pixel offsets from the centre; returns the index of
  // the new symbol. Kind 1 for an axis-parallel four-vertex box, else Kind 2.
  int32_t Symbol_Add(const Table<int32_t>& vertices);

  // --- queries -------------------------------------------------------------------------------
  // The class colour of the point at position index. Throws std::out_of_range for a class above
  // 33 or a position outside the array.
  int32_t GetPointColor(int32_t index) const;
  // Caption and class of the first point whose Id is id; empty and 0 when there is none.
  std::string GetCaption(int32_t id) const;
  int32_t GetClass(int32_t id) const;
  // N.
  int32_t PointCount() const { return static_cast<int32_t>(Points.size()) - 1; }
  // The element count of point 1's feature vector; 0 when there is no such point.
  int32_t ZCount() const;
  // The upper bound of FeatureRanges (the last feature index); -1 when empty.
  int32_t LastFeatureIndex() const { return static_cast<int32_t>(FeatureRanges.size()) - 1; }

  // --- axes ----------------------------------------------------------------------------------
  // Chooses the value on an axis: -1 the delivered coordinate, v ≥ 0 feature v. Answers false
  // when nothing more is to be done: v equals the current choice, or v is no feature of the last
  // point (then the choice is stored and nothing recomputed). Otherwise the points' X (Y) and
  // the axis range are taken from the choice, CellsValid is false, and the caller computes the
  // cells and redraws.
  bool SetAxis_X(int32_t v);
  bool SetAxis_Y(int32_t v);
  // Whether a cell display (Voronoi cells, Delaunay edges, class areas) is on.
  bool CellDisplayOn() const {
    return Props.VoronoiGrid + Props.DelaunayGrid + Props.ClassAreas > 0;
  }
  // Computes every point's cell through the geometry library; CellsValid = true. The port's
  // failure (a std::runtime_error with its text) reaches the caller.
  void ComputeCells(VoronoiPort& voronoi);

  // --- glyphs and neighbours -----------------------------------------------------------------
  // The profile glyph of the point at position i from its Values (see the widget's PointStyle 3).
  void Calc_Profile(int32_t i);
  // Every point's Shape from PointStyle, PointSize, Z, MinSize and MaxSize.
  void Calc_Shapes();
  // Counts the runs of Calc_Shapes and Reset: pictures made of the glyphs are stale once it moved.
  uint64_t ShapeGeneration() const { return shapeGeneration_; }
  // The neighbour lists (Neighbours 1 to 6) of every point with ShowNeighbours; other points'
  // lists are cut back to one element. Throws std::invalid_argument ("Distance") when two
  // feature vectors differ in length.
  void Calc_ALND();
  // Euclidean distance of two feature vectors, in long double, which holds the distances of
  // vectors at the ends of the double range; std::invalid_argument for different lengths.
  static long double Distance(const std::vector<double>& a, const std::vector<double>& b);
  // Clears Selected on every point (NNStyle 0 does it).
  void ClearSelection();
  // PointSelect's walk: deselects every point before the one with Id id; answers 0 when that
  // point was selected already or there is none, else selects it, deselects the ones after it
  // and answers its position (the caller draws).
  int32_t SelectPoint(int32_t id);
  // Clears ShowNeighbours and Selected everywhere and sets both on the point at position hot.
  void ShowNeighboursOf(int32_t hot);
  // Sends the point at position hot to the back of the drawing order: it becomes point 1, the
  // points before it move up by one; the cells' neighbour numbers follow the renumbering.
  void SendToBack(int32_t hot);
  // The tool-tip text of the point at position i: " Nr.:" and its Id for a point without
  // caption, else " ", its Id, ": " and its caption; when classes exist, a line break, text 6001
  // (" Klasse: ") and the caption of its class follow.
  std::string TipText(int32_t i) const;
  // The position of the first point whose Id is id; 0 when none.
  int32_t PositionOf(int32_t id) const;

  // --- state ---------------------------------------------------------------------------------
  WatchProperties Props;
  int32_t Axis_X = -1;
  int32_t Axis_Y = -1;

  std::vector<WatchPoint> Points;     // positions 0 (spare) to N
  std::vector<WatchClass> Classes;    // 0 (not classified) to the highest class
  int32_t ClassCount = 0;             // classes added by Class_Add
  std::vector<WatchSymbol> Symbols;   // 0 circle, 1 hexagon, 2 square, further by Symbol_Add
  std::vector<FeatureRange> FeatureRanges;  // one per feature, 0-based
  std::vector<std::string> FeatureNames;    // 0-based (SetFeatures)

  double XMin2D = 0, XMax2D = 0, YMin2D = 0, YMax2D = 0;
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;  // ranges of the values on the axes now
  double ValueMin = 0, ValueMax = 0, ValueRange = 0;
  bool XSpread = false;  // XMax differs from XMin
  bool YSpread = false;
  bool ValuesLoaded = false;
  bool CellsValid = false;
  int32_t CaptionMaxWidth = 0;
  int32_t CaptionMaxHeight = 0;

 private:
  bool setAxis(int32_t v, bool horizontal);
  uint64_t shapeGeneration_ = 0;
  void finishValues();
};

}  // namespace featureview
