#pragma once
// zkTaskBar (ProgID "Steuflor.zkTaskBar"): a task bar inside an MDI form. It shows one button per
// sub-window of its QMdiArea (Forms) whose property "ShowInTaskbar" is not false, in the order the
// windows were first seen. The active window's button is drawn pressed and bold; a click
// activates a window; a minimised window is hidden from the area and lives only as its button
// until a click shows and restores it. A right click asks the owner for a context menu.
//
// While shown (in run mode), the bar follows the area: every activation of a sub-window (and every
// change of a window's title or state) rescans the windows and repaints what changed; unloaded
// windows lose their buttons. Hiding it stops that and shows the windows it had hidden.
//
// Geometry (pixels, W x H the client size, n buttons): aligned top or bottom one row, each button
// w = (W - 3) / n - 3 wide (rounded, at most 145) at left (w + 3) x (i - 1) + 1, from y 1 to
// H - 1; otherwise one column of rows rowH - 3 high (rowH = caption height - 2 + 2 x edge + 3).
//
// The owner's form must hold a QMdiArea: InitProperties raises error 20000, source "TaskBar",
// "TaskBar control may be placed on MDI froms only" otherwise.
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkTaskBar : public zkUserControl {
 public:
  explicit zkTaskBar(QWidget* parent = nullptr);
  ~zkTaskBar() override;
  std::string ClassName() const override { return "zkTaskBar"; }

  // A right click outside every button; a menu stored in `menu` pops up at the pointer.
  std::function<void(QMenu*& menu)> OnTaskbarMenuRequired;
  // A right click on a button, after its window was activated.
  std::function<void(QWidget* frm, QMenu*& menu)> OnWindowMenuRequired;

  QMdiArea* Forms() const { return forms_; }
  void Forms(QMdiArea* area);

  // One button.
  struct clsIcon {
    std::string Title;
    QPointer<QWidget> hwnd;  // the sub-window
    int32_t State = 0;       // 0 normal, 1 minimised, 2 maximised
    QIcon Icon;
    bool IsNew = true, IsChanged = true;

    // Flags that only the control sets: all three false before a scan; seen when the scan met
    // the window again.
    void ResetFlags() { IsNew = IsChanged = seen_ = false; }
    void MarkSeen() { seen_ = true; }
    bool IsSeen() const { return seen_; }

   private:
    bool seen_ = true;
  };
  const std::vector<clsIcon>& Entries() const { return entries_; }
  // The active button (1-based), 0 for none.
  int ActiveIndex() const { return active_; }
  // Button i's rectangle (1-based) and whether it is shown.
  bool GetButtonRect(int i, QRect& r) const;
  // The button under the point, 0 for none.
  int ButtonAtPoint(double x, double y) const;
  // Rescans the windows with the active one and repaints what changed.
  void RefreshButtons(QWidget* active);

  void InitProperties() override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ScanForms(QWidget* active);
  void ResetEntries();
  void AddOrUpdateEntry(QMdiSubWindow* w);
  void ShowHiddenWindows();
  // Starts and stops following the area's activations.
  void hook();
  void unhook();
  void ApplyChanges();
  bool IsInButton(double x, double y, int i) const;
  void InvalidateButton(int i);
  void ActivateEntry(int i);
  void toolTipRule(double x, double y);
  int rowHeight() const;

  QPointer<QMdiArea> forms_;
  std::vector<clsIcon> entries_;
  bool scanned_ = false;
  int active_ = 0;
  int pressed_ = 0;
  bool inside_ = false;
  int lastCount_ = 0, lastActive_ = 0;
  int edgeX_ = 2, edgeY_ = 2;
  QString savedToolTip_;
  bool titleTip_ = false;
  QMetaObject::Connection activation_;
  bool hooked_ = false;
};
