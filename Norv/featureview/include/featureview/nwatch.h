#pragma once
// nWatch: the scatter view of the feature-space window. Every sample is a point placed by its
// projected coordinates (or by two chosen features), coloured by its class and drawn as a
// symbol, a caption box or a profile of its feature vector, with nearest-neighbour rays, Voronoi
// cells, class areas, class boundaries and Delaunay edges on request.
//
// The view is a Qt widget: the drawing picture (picView) fills the area left of and above the
// panning scroll bars; the selector bars and the home button sit at the left and top edges when
// Selector is on; the navigator button sits in the corner between the panning bars. The data
// lives in a WatchModel, the geometry in a PlotGeometry (both plain C++).
//
// Units: sizes in pixels; Zoom in percent (100 to 10000), the factor is Zoom / 100; colours RGB
// longs with red in the lowest byte, or a system colour 0x80000000 + index (0x8000000F button
// face, 0x80000005 window).
//
// Errors: the delivery operations answer texts (see WatchModel). Drawing, refresh and the axis
// setters pass failures on as exceptions (std::runtime_error, from the geometry library);
// event handlers of the view report an unexpected failure in the program's common error message
// naming "nWatch" and the handler. Everything runs on the program's one thread.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Steuflor/zkUserControl.h"
#include "docs/watch_view.h"
#include "featureview/host_ports.h"
#include "featureview/watch_bar_link.h"
#include "featureview/watch_geometry.h"
#include "featureview/watch_model.h"

class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class zkToolTip;
class zkLabel;

namespace featureview {

class WatchPicture;
class WatchNavigator;

class nWatch : public zkUserControl, public docs::nWatch {
 public:
  // `voronoi` computes the cells (the geometry library when null); `host` reads the feature
  // vectors for Points_Load_Values (the kernel library when null).
  explicit nWatch(QWidget* parent = nullptr, std::unique_ptr<VoronoiPort> voronoi = nullptr,
                  std::unique_ptr<HostPins> host = nullptr);
  ~nWatch() override;

  std::string ClassName() const override { return "nWatch"; }
  // Property bag: every persisted property under its name (Zoom as percent).
  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

  // --- events --------------------------------------------------------------------------------
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyUp;
  std::function<void(int16_t& KeyAscii)> KeyPress;
  // Raised before the view's own key handling.
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyDown;
  std::function<void()> Click;     // declared, never raised
  std::function<void()> DblClick;  // declared, never raised
  // A point was pressed and released on the same point without Ctrl: its Id and the shift keys
  // (Shift 1, Ctrl 2, Alt 4).
  std::function<void(int32_t Id, int16_t& Shift)> PointClick;
  // Page Up, Page Down or Shift+Home changed (or kept) the feature that sizes the symbols.
  std::function<void(int32_t Z)> CangeZ;
  // A selector scroll bar changed an axis.
  std::function<void()> Cange;
  // The keys or the right mouse button changed the zoom (percent; the handler may change it).
  std::function<void(int32_t& Zoom)> CangeZoom;

  // --- docs::nWatch (the main window's tool bar and watch bar) -------------------------------
  bool ShowTipText() const override;
  void SetShowTipText(bool on) override;
  bool Selector() const override;
  void SetSelector(bool on) override;
  bool AutoRefresh() const override;
  void SetAutoRefresh(bool on) override;
  int32_t Axis_X() const override;
  void SetAxis_X(int32_t feature) override;
  int32_t Axis_Y() const override;
  void SetAxis_Y(int32_t feature) override;
  bool PointText() const override;
  void SetPointText(bool on) override;
  bool PointTransparent() const override;
  void SetPointTransparent(bool on) override;
  int32_t NNStyle() const override;
  void SetNNStyle(int32_t style) override;
  int32_t PointStyle() const override;
  void SetPointStyle(int32_t style) override;
  int32_t VoronoiGrid() const override;
  void SetVoronoiGrid(int32_t grid) override;
  int32_t DelaunayGrid() const override;
  void SetDelaunayGrid(int32_t grid) override;
  int32_t ClassAreas() const override;
  void SetClassAreas(int32_t areas) override;
  // Set with AutoRefresh on and a new value: stored, shapes rebuilt, redrawn; with AutoRefresh
  // off a new value is ignored.
  int32_t Z() const override;
  void SetZ(int32_t feature) override;
  // Shapes rebuilt and the view redrawn.
  int32_t PointSize() const override;
  void SetPointSize(int32_t size) override;
  // Computes stale cells and redraws at once.
  void Refresh() override;

  // --- further properties --------------------------------------------------------------------
  int32_t BackColor() const;
  void SetBackColor(int32_t color);  // layout and redraw
  int16_t BackStyle() const;
  void SetBackStyle(int16_t style);
  int16_t BorderStyle() const;
  void SetBorderStyle(int16_t style);
  int32_t MinSize() const;
  void SetMinSize(int32_t size);  // layout and redraw
  int32_t MaxSize() const;
  void SetMaxSize(int32_t size);  // layout and redraw
  // Percent, read back as factor × 100 rounded. Setting limits the factor to 1 to 100, scales
  // the offsets, and lays out with a forced redraw.
  int32_t Zoom() const;
  void SetZoom(double percent);
  bool ScrollBars() const;
  void SetScrollBars(bool on);  // shows or hides the panning bars; layout and redraw
  int32_t FrameSize() const;
  void SetFrameSize(int32_t size);
  int32_t Delay() const;
  void SetDelay(int32_t delay);
  int32_t PreViewSize() const;
  void SetPreViewSize(int32_t size);
  int32_t TesselState() const;
  void SetTesselState(int32_t state);
  bool PointBorder() const;
  void SetPointBorder(bool on);

  // Not persisted.
  intptr_t MainHWnd() const { return mainHWnd_; }
  void SetMainHWnd(intptr_t handle) { mainHWnd_ = handle; }
  // The watch bar: its Y box is enabled by XSpread, its X box by YSpread, its Z box disabled;
  // the view takes the bar's point size. Null detaches. The view does not own the bar.
  WatchBarLink* Bar() const;
  void SetBar(WatchBarLink* bar);
  // A form kept with its window; the view does nothing else with it.
  QWidget* PreViewForm() const { return preViewForm_; }
  void SetPreViewForm(QWidget* form) { preViewForm_ = form; }
  // N. Setting it is refused: throws plat::AutomationError 393 (394 in design mode).
  int32_t PointCount() const;
  void SetPointCount(int32_t);
  // The element count of point 1's feature vector.
  int32_t ZCount() const;

  // --- delivery (answers as WatchModel) --------------------------------------------------------
  std::string Points_Set_XY(const NumberTable& points);
  std::string Points_Set_Values(const NumberTable& values);
  std::string Points_Load_Values();
  std::string Points_Set_Caption(const TextTable& names);
  std::string Points_Set_Classes(const NumberTable& classes);
  int32_t Class_Add(const std::string& caption, int32_t color = 0, int32_t symbol = 0);
  int32_t Class_Count() const;
  int32_t Symbol_Add(const Table<int32_t>& vertices);
  int32_t GetPointColor(int32_t index) const;
  std::string GetCaption(int32_t id) const;
  int32_t GetClass(int32_t id) const;
  // Copies the names into FeatureNames from entry 0 on; answers "".
  std::string SetFeatures(const std::vector<std::string>& names);
  // Runs the initialisation again: empties the tables, attached state stays.
  void Reset();
  // Drops the references to the bar and the preview form.
  void Unload();

  // --- drawing -------------------------------------------------------------------------------
  // index 0 draws the whole view; index > 0 only that point (position) with the neighbour rays
  // and the frame on top of what is there. fNoText suppresses the point texts. Answers 0.
  double DrawQ(bool fNoText, int32_t& index);
  // DrawQ(false, position) for the first point whose Id is id.
  void PointDraw(int32_t id);
  // Selects the point whose Id is id (deselecting the others) and redraws.
  void PointSelect(int32_t id);
  void Calc_ALND();
  // Sets range, value and steps of both panning bars.
  void Calc_Scroll();
  // Prints the view on the program's current printer (ostrakit::CurrentPrinter, as Print Setup
  // left it) or on `printer`: a square below the caption of the form that holds the view
  // (FormCaption), the caption's top 20 mm below the paper's edge. Without a printer nothing is
  // printed and nothing reported, as the board does (PrintOut() is one
  // ostrakit::PrintJobQuietly); PrintOut(printer) then answers false.
  void PrintOut();
  bool PrintOut(QPrinter& printer);
  // The caption of the form that holds the view: its document window's MDI frame, or the
  // top-level window.
  std::string FormCaption() const;
  // Puts the view on the clipboard as a bitmap and as a vector picture (SVG).
  void CopyToClipboard();
  // Draws the view into a new vector picture and answers it (SVG document).
  QByteArray GetMetafile();
  // Writes the view to the file as a Windows bitmap; type is not used. The picture replaces the
  // file whole once it is complete (plat::FileReplacement), so a failed write leaves the old file
  // as it was; the failure throws plat::FileWriteFailure with the file and the cause.
  void Save(const std::string& file, int32_t type = 0);

  // --- handles -------------------------------------------------------------------------------
  QWidget* hwnd() { return this; }
  // The drawing picture's image.
  const QImage& hdc() const;

  // --- for the window and tests --------------------------------------------------------------
  const WatchModel& Model() const { return model_; }
  WatchModel& Model() { return model_; }
  const PlotGeometry& Geometry() const { return geometry_; }
  QWidget* picView() const;
  // The bytes the pictures of the glyphs take that the drawing keeps for copying.
  size_t GlyphCacheBytes() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  friend class WatchPicture;
  friend class WatchNavigator;
  struct Impl;
  std::unique_ptr<Impl> d_;
  WatchModel model_;
  PlotGeometry geometry_;
  intptr_t mainHWnd_ = 0;
  QPointer<QWidget> preViewForm_;
};

}  // namespace featureview
