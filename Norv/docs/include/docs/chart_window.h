#pragma once
// frmDocChart: the chart window, the output window of a Chart box (output type 9). Start reads
// the box's input stream and parameters back through the kernel library (docs/chart_data.h) and
// draws the grid as a chart: 2-D lines, 2-D bars, 3-D bars (drawn as bars) or the 3-D surface
// (drawn as filled areas, one per series, seen from the front), with value and category axes and
// a legend of the series; a chart of more values than it has pixel columns gathers them per
// column (docs/chart_drawing.h). A chart that holds values no chart draws at their place (NaN,
// infinities) says so in one line below it.
//
// Opening it (the main window, for a call command of output type 9, right after the box's
// processor call, while the call's pin table and parameters are still the kernel's current ones):
//   auto* w = new frmDocChart(host);                // once per command; keep a QPointer
//   w->SetPlaneWindows(...);                        // how windows for further planes are made
//   w->SetCaption(displayName);                     // before every Start
//   const std::string error = w->Start();           // "" shows the window
//
// Each kind starts from its template, a chart file in the program folder ("chart 2D_Line.vtc" and
// so on; docs::ChartTemplateName) when one lies there, else from an empty chart of that kind.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "docs/chart_data.h"
#include "docs/doc_window.h"

class QChartView;
class QLabel;
class QPrinter;

namespace docs {

class frmDocChart : public DocWindow {
  Q_OBJECT
 public:
  // A window with the caption text 2477 "Chart" and an empty chart. `host` (not owned) receives
  // the activation and is asked for the program folder and the stop flag.
  explicit frmDocChart(DocHost& host, QWidget* parent = nullptr);
  ~frmDocChart() override;

  // How Start gets a window for a further plane (EXTRAPLAN 1): `make` creates one, placed in the
  // host's document area and hidden; `captions` gives the captions of the open windows, among
  // which a new caption is made unique. Without them further windows are top-level windows.
  void SetPlaneWindows(std::function<frmDocChart*()> make, std::function<std::vector<std::string>()> captions);

  // --- the document-window contract --------------------------------------------------------
  // Fills the chart (and, with EXTRAPLAN 1 on a stream of K planes, K - 1 further windows,
  // captioned "<base>; Ebene <i>", text 3022: those of the last Start that are still open, new
  // ones for the rest) from the stream on input pin 0 and shows the further windows;
  // "" then. Not enough data gives text 3021; any other failure text 3025 "Die Chartdarstellung
  // ist gescheitert.". Warnings 3023 and 3024 (matrix number out of range) go to the kernel
  // library's warning buffer. A stop request (StopRunRequested) ends the filling after a window.
  std::string Start() override;
  // Writes the chart by the file's extension (any letter case): "bmp" a bitmap of the chart,
  // "wmf" the chart as a Windows metafile (placeable WMF: its lines, areas and texts as vector
  // records, on the view's background), "vtc" a chart file; any other extension (a text
  // or JPEG name typed into the save dialog) writes nothing and says so in one message naming
  // the file and the three forms. A file that may not be written shows the file check's message.
  // Each form replaces the file whole once it is complete (plat::FileReplacement); a failed write
  // is said in one message naming the file and the cause (zkFile::WriteFailure) and leaves the
  // old file as it was. Any other failure is reported in the common error message naming
  // frmDocChart::Save.
  void Save(const std::string& path) override;
  // Prints the chart, titled with the window's caption (Tahoma 12, bold), portrait, with margins
  // of 2.5 cm left and right, 2 cm top and 3 cm bottom, centred horizontally and scaled to the
  // page width. A printer that cannot be used raises error 482 "Druckerfehler". PrintOut() prints
  // on the program's printer as one ostrakit::PrintJob.
  void PrintOut() override;
  void PrintOut(QPrinter& printer);
  // Puts a picture of the chart on the clipboard.
  void Copy();
  void Edit(EditCommand command) override;
  // Bitmap, vector picture and chart file (text 50006).
  std::string SaveFilter() const override;

  // The activation step: the host's active document.
  void Activate();

  // The content last drawn, and the chart view showing it.
  const ChartData& Chart() const { return chart_; }
  QChartView* VtChart1() const { return view_; }
  // The lines below the chart that say it holds values it cannot draw and that its legend names
  // fewer series than it draws; hidden when neither holds.
  QLabel* ChartNote() const { return note_; }
  // The picture of the chart as the clipboard and Save get it.
  QImage ChartImage() const;
  // The windows of the last Start: this one first, then one per further plane.
  const std::vector<QPointer<frmDocChart>>& Windows() const { return windows_; }

 protected:
  void FormUnload() override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Starts the chart of the kind from its template (or empty).
  void LoadTemplate(int32_t chartType);
  // Draws chart_ into the chart view, and shows the note below it where chart_ needs one.
  void Render();
  // Places the chart view, and the note below it when shown, inside the edge.
  void layOut();
  // The window of a further plane: `again` (one of the last Start's, still open) or a new one,
  // captioned `caption` made unique among the open windows.
  frmDocChart* planeWindow(frmDocChart* again, const std::string& caption);

  QChartView* view_;
  QLabel* note_;
  ChartData chart_;
  std::vector<QPointer<frmDocChart>> windows_;
  std::function<frmDocChart*()> makePlaneWindow_;
  std::function<std::vector<std::string>()> openCaptions_;
};

}  // namespace docs
