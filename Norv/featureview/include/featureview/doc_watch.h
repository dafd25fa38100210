#pragma once
// frmDocWatch: the feature-space document window, the output window of an output processor of
// kind 7 ("Zizuzi Zedidar"). It holds one scatter view (NWatch1) that fills its client area
// inside a sunken edge, and works with the main window's single scatter-view bar and tool bar 2.
//
// Opening it for a run (the main window, for a call command of output kind 7, right after the
// box's processor call, while the call's pin table is still the kernel library's current one):
//   auto* w = new frmDocWatch(mainWindow, mainWindow);   // once per command
//   mainWindow.AddDocWindow(w);
//   w->View().SetBar(&mainWindow.NWatchBar1());          // every pass
//   w->Reset();
//   w->SetCaption(displayName);
//   const std::string error = w->Start();
//   if (error.empty()) w->parentWidget()->show(); else { w->Unload(); /* the run's error */ }
//
// Inputs of the output processor, read by pin number through the kernel library's host entries:
//   pin 0 "Merkmale"           optional  the feature values (the view loads them itself) and,
//                                        when connected, the object names
//   pin 1 "Projektionspunkte"  required  the point coordinates (x in element 0, y in element 1);
//                                        the object names when pin 0 is not connected; the
//                                        picture files when pin 2 gives none
//   pin 2 "Klassen"            optional  one class label per object (element 0), the class
//                                        captions, the picture files
// A matrix without a name is called "<i + 1>. Objekt" (text 101); a picture file is the matrix's
// "Path" user value.
//
// Activation (the window's MDI frame becomes active, or the window itself when it has no frame):
// the host's active document and its ActiveDocWatch become this window; the view's AutoRefresh
// goes off; the bar gets
// the view's feature count, zoom, Z + 1, Axis_X + 1 and Axis_Y + 1 (list positions) and point
// size, and all its boxes are enabled; tool bar 2 takes the view's settings (NW2TB); AutoRefresh
// goes on again. Deactivation (and closing) disables all boxes of the bar and empties its axis
// boxes; closing also clears ActiveDocWatch. Each step ignores its errors.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "docs/doc_window.h"
#include "docs/watch_view.h"

class QMdiSubWindow;

namespace featureview {

class frmPreView;
class nWatch;
class nWatchBar;

// What the feature-space window needs of the main window beyond the document-window host, and
// the program-wide state of the feature-space windows that the main window keeps.
class WatchHost {
 public:
  WatchHost();
  virtual ~WatchHost();

  // ActiveDocWatch: the feature-space window (a docs::WatchWindow) activated last, which the
  // bar's events reach; null before any was activated and after one unloaded.
  docs::DocWindow* ActiveDocWatch() const { return activeDocWatch_; }
  void SetActiveDocWatch(docs::DocWindow* window) { activeDocWatch_ = window; }
  // The program's single preview form, made hidden on first use; every feature-space window hands
  // it to its view.
  frmPreView& PreViewForm();

  // The main window's single scatter-view bar.
  virtual nWatchBar& NWatchBar1() const = 0;
  // Sets tool bar 2 (and the bar's selector) from the view's settings.
  virtual void NW2TB(docs::nWatch& view) = 0;
  // Copies tool bar 2's switches into the view of `form` (a feature-space window), redrawing it
  // when `refresh`.
  virtual void TB2NW(docs::DocWindow* form, bool refresh) = 0;
  // Shows a picture file in a picture window (shift 1 or 2: a window already showing it).
  virtual void zkTree_ShowItem(const std::string& File, const std::string& TestSet, int16_t Shift) = 0;

 private:
  QPointer<docs::DocWindow> activeDocWatch_;
  std::unique_ptr<frmPreView> preView_;
};

class frmDocWatch : public docs::DocWindow, public docs::WatchWindow {
  Q_OBJECT
 public:
  // A window captioned with text 2481 "ZizuziZedidar" holding a scatter view with the window
  // colour as background, the font "MS Sans Serif" 8.25 point, zoom 100, the selector on,
  // neighbour rays and the host's preview form. Neither host is owned; both outlive the window.
  frmDocWatch(docs::DocHost& host, WatchHost& main, QWidget* parent = nullptr);
  ~frmDocWatch() override;

  // --- the document-window contract --------------------------------------------------------
  // Reads the three inputs of the call that has just run and fills the view. Returns "" when
  // the window may be shown; "Übergabe der XY-Daten gescheitert!" (text 3081) when the
  // coordinates cannot be read; otherwise the view's answer to the object names or, when class
  // labels were read, to the classes. Missing names, class captions or class data add the kernel
  // warnings 3082, 3083 and 3084 and do not stop the window. After filling, tool bar 2's switches
  // are copied into the view without redrawing; with no error the view is refreshed. Errors that
  // the view raises reach the caller. The kernel library's error text that failed queries leave
  // is cleared.
  std::string Start() override;
  // Empties the view's tables before a new pass.
  void Reset();
  // Prints the view on the program's printer; the printer error when it could not be printed.
  void PrintOut() override;
  // Copies the view to the clipboard.
  void Copy();
  // Edit/Copy; the window answers no other editing command.
  void Edit(docs::EditCommand command) override;
  // Writes the view as a bitmap file when the file check (with its messages) allows it; the path
  // is not kept as the window's file. A failed write leaves the old file as it was and is said in
  // one message naming the file and the cause (zkFile::WriteFailure).
  void Save(const std::string& path) override;
  // The view's zoom in percent (100 to 10000).
  int32_t Zoom() const override;
  void SetZoom(int32_t percent) override;
  docs::DocMembers Members() const override { return docs::MembersOf(Kind()) | docs::kZoom; }

  // --- the window's own members ------------------------------------------------------------
  bool AutoRefresh() const;
  void SetAutoRefresh(bool on);
  // Redraws the whole view.
  void Draw();
  docs::nWatch& NWatch1() override;
  nWatch& View() const { return *view_; }
  // The picture file of each point: entry k for point k (object k - 1); entry 0 is empty.
  const std::vector<std::string>& PointFiles() const { return pointFiles_; }
  // The activation and deactivation steps (run by themselves as the window's frame is activated
  // and deactivated).
  void Activate();
  void Deactivate();
  // The handlers of the view's events: a point click shows the point's picture file (nothing for
  // a point without an existing file); a zoom change is shown in the bar's zoom box.
  void NWatch1_PointClick(int32_t point, int16_t shift);
  void NWatch1_CangeZoom(int32_t zoom);

 protected:
  void FormUnload() override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void followFrame();
  void readPointFiles();

  WatchHost& main_;
  nWatch* view_ = nullptr;
  std::vector<std::string> pointFiles_{std::string()};
  QMdiSubWindow* frame_ = nullptr;
  bool active_ = false;
};

}  // namespace featureview
