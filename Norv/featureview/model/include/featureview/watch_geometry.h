#pragma once
// Where the scatter view draws: the window and data-square sizes, the pixel offsets, the mapping
// of data to pixels, the panning scroll-bar ranges, the offsets after a zoom and during a drag,
// and the hit test. Plain arithmetic over the model; the widget paints with it.
//
// All sizes and positions are pixels of the drawing picture. Rounding from a double to a whole
// number is to the nearest integer, halves to even.
#include <cstdint>
#include <string>

#include "featureview/watch_model.h"

namespace featureview {

struct Pixel {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Pixel&) const = default;
};

// The geometry state, set by LayoutPlot and the offset procedures.
struct PlotGeometry {
  int32_t AreaWidth = 0;   // control size less one scroll-bar thickness per shown bar row
  int32_t AreaHeight = 0;
  float AreaRatio = 0;     // AreaHeight / AreaWidth
  int32_t PlotWidth = 0;   // the visible drawing window; drawing is clipped to it
  int32_t PlotHeight = 0;
  int32_t PlotBase = 0;    // side of the data square at zoom 1: the shorter area side
  int32_t ScrollX = 0;     // 0 or negative, added to every drawn position
  int32_t ScrollY = 0;
};

// The interaction's press state that the offset procedures read and move.
struct PressState {
  int32_t PressX = 0;
  int32_t PressY = 0;
  int32_t PressScrollX = 0;
  int32_t PressScrollY = 0;
  float PressZoom = 1;
};

// The place of a position that has none (a coordinate that is no finite number): far outside every
// picture, so that nothing is drawn or hit there.
inline constexpr Pixel kNoPlace{INT32_MIN, INT32_MIN};

// Pixel position of a data position (a point's X, Y or a cell vertex) for the model's ranges,
// the zoom factor and FrameSize: larger values right and up. An axis whose range is empty maps
// to PlotBase / 2 whatever the zoom and the offset; a coordinate that is no finite number to kNoPlace.
Pixel VertexToPixel(const WatchModel& m, const PlotGeometry& g, double x, double y);
// The same for the current X, Y of the point at position i.
Pixel PointToPixel(const WatchModel& m, const PlotGeometry& g, int32_t i);

// LayoutPlot's sizes for the area and zoom: the visible window and PlotBase. Answers whether
// the plot shrank (the side that changes became smaller than it was).
bool LayoutPlotSizes(PlotGeometry& g, double zoom);

// One panning scroll bar as Calc_Scroll sets it.
struct ScrollBarSetting {
  bool Changed = false;  // false: the range fits, the bar is disabled and nothing else set
  bool Enabled = false;
  int32_t Min = 0;
  int32_t Max = 0;
  std::string Tag = "1";  // pixels per bar unit, as text
  double Scale = 1;       // the same as a number
  int32_t Value = 0;
  int32_t LargeChange = 0;
  int32_t SmallChange = 0;
};
// Calc_Scroll for one bar: plot side (PlotWidth or PlotHeight), its offset (ScrollX or
// ScrollY), `spread` the range of the axis, `selectorShowsDelivered` the selector bar of the
// same axis shows the delivered coordinate (its value is negative).
ScrollBarSetting Calc_ScrollBar(const PlotGeometry& g, double zoom, int32_t plotSide, int32_t scroll,
                                bool spread, bool selectorShowsDelivered);

// The position (1 .. N) of the topmost point whose Shape contains (x, y); 0 for none. Later
// points lie on top.
int32_t HitTest(const WatchModel& m, const PlotGeometry& g, float x, float y);
// Whether (x, y) lies in the shape placed at (px, py): Kind 0 ellipse, 1 rectangle in the box
// from vertex 0 to vertex 2, 2 polygon (alternate filling), 3 exactly the centre.
bool ShapeContains(const WatchSymbol& shape, int32_t px, int32_t py, float x, float y);

// ScrollX and ScrollY after the zoom changed about the pressed point, for a picture of
// pictureWidth × pictureHeight.
void Calc_ZoomOffset(PlotGeometry& g, const PressState& press, double zoom, int32_t pictureWidth,
                     int32_t pictureHeight);
// ScrollX and ScrollY while the picture is dragged to (x, y); moves PressX/PressY at a clamp so
// that a drag back answers at once. Nothing at zoom 1.
void Calc_DragOffset(PlotGeometry& g, PressState& press, double zoom, float x, float y);

}  // namespace featureview
