#pragma once
// The scatter view of a scatter window ("frmDocWatch", its control NWatch1), as the main window
// drives it from tool bar 2, the View menu and the scatter-view bar.
//
// Setting a property stores it and marks it changed; only AutoRefresh with the axes and Z, and
// PointSize, redraw at once (see each member). Refresh computes what is stale and redraws once.
#include <cstdint>

namespace docs {

class nWatch {
 public:
  virtual ~nWatch() = default;

  // Tool tips over the points; no redraw.
  virtual bool ShowTipText() const = 0;
  virtual void SetShowTipText(bool on) = 0;
  // Selector mode; no redraw.
  virtual bool Selector() const = 0;
  virtual void SetSelector(bool on) = 0;
  // While true, setting Axis_X, Axis_Y or Z redraws at once; while false the axes are only stored
  // and Z is not taken.
  virtual bool AutoRefresh() const = 0;
  virtual void SetAutoRefresh(bool on) = 0;
  // The feature on the axis: -1 the 2-D coordinate, n >= 0 feature n.
  virtual int32_t Axis_X() const = 0;
  virtual void SetAxis_X(int32_t feature) = 0;
  virtual int32_t Axis_Y() const = 0;
  virtual void SetAxis_Y(int32_t feature) = 0;
  // Point captions and transparent symbols; no redraw.
  virtual bool PointText() const = 0;
  virtual void SetPointText(bool on) = 0;
  virtual bool PointTransparent() const = 0;
  virtual void SetPointTransparent(bool on) = 0;
  // 0 no neighbours, 1 rays, 2 polyline; no redraw.
  virtual int32_t NNStyle() const = 0;
  virtual void SetNNStyle(int32_t style) = 0;
  // 0 object names, 1 object numbers, 2 class numbers, 3 snowflakes; no redraw.
  virtual int32_t PointStyle() const = 0;
  virtual void SetPointStyle(int32_t style) = 0;
  // 0 none, 1 Voronoi cells, 2 class border lines; Delaunay 0 or 1; class areas 0 or 1. Stored
  // only; the cells are computed at the next Refresh.
  virtual int32_t VoronoiGrid() const = 0;
  virtual void SetVoronoiGrid(int32_t grid) = 0;
  virtual int32_t DelaunayGrid() const = 0;
  virtual void SetDelaunayGrid(int32_t grid) = 0;
  virtual int32_t ClassAreas() const = 0;
  virtual void SetClassAreas(int32_t areas) = 0;
  // The feature chosen in the bar's Z box.
  virtual int32_t Z() const = 0;
  virtual void SetZ(int32_t feature) = 0;
  // Symbol size; redraws whatever AutoRefresh says.
  virtual int32_t PointSize() const = 0;
  virtual void SetPointSize(int32_t size) = 0;
  // Computes what is stale and redraws the view once.
  virtual void Refresh() = 0;
};

// A document window that holds a scatter view (the scatter window).
class WatchWindow {
 public:
  virtual ~WatchWindow() = default;
  virtual nWatch& NWatch1() = 0;
};

}  // namespace docs
