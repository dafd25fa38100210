#pragma once
// nWatchBar: the scatter-view bar of the main window (control NWatchBar1), through which the user
// sets zoom, axes, third dimension and point size of the active feature-space window. It knows no
// scatter view: it raises events that the main window forwards to the active window's view, and
// the window writes its view's state back into the bar when it is activated. One bar serves all
// feature-space windows.
//
// Boxes and labels, left to right (index as in the control arrays, labels in the same order):
//   0 "Zoom:"    zoom    "100%" .. "1000%" (eight entries); a value may be typed and confirmed
//                        with Enter
//   1 " X:"      X axis  "2D-X", then the feature names
//   2 " Y:"      Y axis  "2D-Y", then the feature names
//   3 " Z:"      Z       text 6011 "(kein)", then the feature names
//   4 text 6010  size    "1" .. "70" (twelve entries); a value may be typed and confirmed with
//                        Enter; sizes set from outside are appended when missing
// In boxes 1 to 3 list index 0 stands for the axis value -1 (the delivered 2-D coordinate, or no
// feature for Z) and list index k >= 1 for feature k - 1.
//
// Layout (on Refresh, Selector, SetFeatures and a resize; distances in twips): every box at top
// 0, every label centred on the zoom box's height; label 0 at left 0, then box 0, and each further
// label and box 100 twips after the previous right edge. With Selector off, boxes 1 and 2 and
// their labels are hidden and skipped. The bar is as high as the zoom box and ends 100 twips after
// the last box.
//
// The bar is the WatchBarLink of the scatter views it drives (their Bar).
//
// Threading: the program's one GUI thread. Errors inside the box handlers are ignored.
#include <QToolBar>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Steuflor/zkUserControl.h"
#include "featureview/watch_bar_link.h"

class QComboBox;
class QLabel;

namespace featureview {

class nWatchBar : public QToolBar, public WatchBarLink {
  Q_OBJECT
 public:
  // Builds the boxes: zoom at "100%", no features, size at "20"; Selector off, all boxes enabled.
  explicit nWatchBar(QWidget* parent = nullptr);
  ~nWatchBar() override;

  // --- events --------------------------------------------------------------------------------
  // Each carries one whole number by reference; the receiver may change it.
  //   ChangeZoom  an entry of the zoom box chosen (100 x its factor), or Enter in it (the typed
  //               percent); after Enter the box shows the value as it comes back, with "%"
  //   ChangeX/Y/Z an entry of that box chosen, also by setting its list index from outside:
  //               list index - 1
  //   ChangeSize  an entry of the size box chosen (its value), or Enter in it (the typed value
  //               held to 0..140)
  // None is raised while the bar fills its own boxes.
  using Event = std::function<void(int32_t&)>;
  Event ChangeZoom, ChangeX, ChangeY, ChangeZ, ChangeSize;

  // Raised with the property's name ("Selector") when a persisted property is set.
  std::function<void(const std::string& name)> PropertyChanged;

  // --- properties ------------------------------------------------------------------------------
  // Shows (true) or hides the X and Y boxes with their labels, lays the bar out again and raises
  // PropertyChanged.
  bool Selector() const { return selector_; }
  void Selector(bool on);
  // The property bag of the form: "Selector" (default false) is the one persisted property. A
  // new bar starts with false; reading stores the value only and neither shows nor hides the X
  // and Y boxes.
  void InitProperties();
  void ReadProperties(const zkPropertyBag& bag);
  void WriteProperties(zkPropertyBag& bag) const;
  // The zoom box's text without its last character ("%"), as a whole number (0 when it is none);
  // setting shows the percent followed by "%" and stores it.
  int32_t Zoom() const;
  void Zoom(int32_t percent);
  // The zoom box and its label enabled.
  bool EnableZoom() const;
  void EnableZoom(bool on);
  // The list index of the Z box; setting selects that entry (raising ChangeZ when it changes).
  int32_t Z() const;
  void Z(int32_t listIndex);
  // The stored point size; setting selects the entry of that value (appended when missing),
  // which raises ChangeSize when the selection changes, and stores the entry's value.
  int32_t PointSize() const override { return pointSize_; }
  void PointSize(int32_t size);
  // The number of entries of the Z box (features + 1); setting n fills the three axis boxes
  // with the feature names "1" .. "n" (none for n <= 0) and raises no event.
  int32_t ZCount() const;
  void ZCount(int32_t count);
  // The Z box enabled; setting enables or disables boxes and labels 1 to 4.
  bool EnableZ() const;
  void EnableZ(bool on);
  // The boxes themselves: X (1), Y (2), zoom (0) and Z (3). The scatter view sets the list index
  // of the X and Y boxes and enables them.
  QComboBox* CboX() override { return cbo_[1]; }
  QComboBox* CboY() override { return cbo_[2]; }
  QComboBox* CboZoom() { return cbo_[0]; }
  QComboBox* CboZ() override { return cbo_[3]; }
  // The label of box `index` (0..4).
  QLabel& Label(int index) const { return *lbl_[static_cast<size_t>(index)]; }
  // The bar's window handle.
  WId hwnd() const { return winId(); }

  // --- methods ---------------------------------------------------------------------------------
  // Fills the three axis boxes with their first entry and the names of features 0, 1, ... in
  // order, selects the first entry of each without raising events, sizes the boxes to the widest
  // name (500 to 1500 twips, plus 280) and lays the bar out. Returns "".
  std::string SetFeatures(std::span<const std::string> names);
  // Lays the bar out again.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetFeatureCount(int32_t count);
  void zoomChosen(int index);
  void zoomEntered();
  void sizeEntered();
  void layoutBar();

  QWidget* panel_ = nullptr;
  std::array<QComboBox*, 5> cbo_{};
  std::array<QLabel*, 5> lbl_{};
  QLabel* lblSize_ = nullptr;
  bool selector_ = false;
  int32_t zoom_ = 100;
  int32_t pointSize_ = 20;
  bool filling_ = false;
};

}  // namespace featureview
