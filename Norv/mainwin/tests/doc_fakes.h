#pragma once
// Document windows that record what the main window asks of them: a window of any kind that logs
// its editing commands, and a scatter window whose view logs what is set on it.
#include <algorithm>
#include <string>
#include <vector>

#include "docs/doc_window.h"
#include "docs/watch_view.h"

namespace mainwin::test {

// A document window of the given kind that answers the editing commands of its kind.
class RecordingDocWindow : public docs::DocWindow {
 public:
  RecordingDocWindow(docs::DocKind kind, docs::DocHost& host) : DocWindow(kind, host) {}
  void Save(const std::string&) override {}
  void PrintOut() override {}
  void Edit(docs::EditCommand command) override { edits.push_back(command); }
  std::vector<docs::EditCommand> edits;
};

// A scatter view that stores every property and counts its redraws.
class FakeWatchView : public docs::nWatch {
 public:
  bool ShowTipText() const override { return tipText; }
  void SetShowTipText(bool on) override { tipText = on; }
  bool Selector() const override { return selector; }
  void SetSelector(bool on) override { selector = on; }
  bool AutoRefresh() const override { return autoRefresh; }
  void SetAutoRefresh(bool on) override { autoRefresh = on; }
  int32_t Axis_X() const override { return axisX; }
  void SetAxis_X(int32_t f) override {
    axisX = f;
    if (autoRefresh) ++redraws;
  }
  int32_t Axis_Y() const override { return axisY; }
  void SetAxis_Y(int32_t f) override {
    axisY = f;
    if (autoRefresh) ++redraws;
  }
  bool PointText() const override { return pointText; }
  void SetPointText(bool on) override { pointText = on; }
  bool PointTransparent() const override { return transparent; }
  void SetPointTransparent(bool on) override { transparent = on; }
  int32_t NNStyle() const override { return nnStyle; }
  void SetNNStyle(int32_t s) override { nnStyle = s; }
  int32_t PointStyle() const override { return pointStyle; }
  void SetPointStyle(int32_t s) override { pointStyle = s; }
  int32_t VoronoiGrid() const override { return voronoi; }
  void SetVoronoiGrid(int32_t g) override { voronoi = g; }
  int32_t DelaunayGrid() const override { return delaunay; }
  void SetDelaunayGrid(int32_t g) override { delaunay = g; }
  int32_t ClassAreas() const override { return areas; }
  void SetClassAreas(int32_t a) override { areas = a; }
  int32_t Z() const override { return z; }
  void SetZ(int32_t f) override { z = f; }
  int32_t PointSize() const override { return size; }
  void SetPointSize(int32_t s) override { size = s; }
  void Refresh() override { ++redraws; }

  bool tipText = false, selector = false, autoRefresh = true, pointText = false, transparent = false;
  int32_t axisX = 3, axisY = 4, nnStyle = 0, pointStyle = 0, voronoi = 0, delaunay = 0, areas = 0, z = 0, size = 5;
  int redraws = 0;
};

// A scatter window: its view, and a zoom kept between 100 and 10000 %.
class FakeWatchWindow : public docs::DocWindow, public docs::WatchWindow {
 public:
  explicit FakeWatchWindow(docs::DocHost& host) : DocWindow(docs::DocKind::Watch, host) {}
  void Save(const std::string&) override {}
  void PrintOut() override {}
  docs::DocMembers Members() const override { return docs::MembersOf(Kind()) | docs::kZoom; }
  int32_t Zoom() const override { return zoom; }
  void SetZoom(int32_t percent) override { zoom = std::clamp(percent, 100, 10000); }
  docs::nWatch& NWatch1() override { return view; }
  FakeWatchView view;
  int32_t zoom = 100;
};

}  // namespace mainwin::test
