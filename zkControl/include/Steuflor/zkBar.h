#pragma once
// zkBar (ProgID "Steuflor.zkBar"): the dockable caption bar. A form docks it at an edge with
// Align (zkAlignLayout) and puts one control into it, the content (the first child widget that
// is not one of the bar's own). The bar draws a caption strip (a zkLabel) with up to four
// buttons (minimise, restore, maximise, close; zkFlatButton), keeps a 5-pixel sizing border on
// the edge that faces the rest of the form, and fits the content into the rest.
//
// Window states (WindowState): zkNormal, zkMinimized (a caption strip; vertical at the left or
// right edge), zkMaximized (the whole client area of the form), zkClosed (size 0), zkUndocked
// (the content floats in a tool window, the bar is hidden; see UndockedBar). The buttons, the
// WindowState property, a drag of the sizing border and the caption double-click change it. A bar
// docked left or right changes its width, one docked at the bottom or not docked its height (a
// free bar maximises to the form's inner height keeping its bottom edge, and minimises to its
// caption strip); a bar docked at the top changes nothing.
//
// Units: pixels inside the bar (positions, zones, MinSizePixels); twips for the extender size,
// NormalSize, LimitLeft, MinSize and the Client* properties.
//
// Layout (on every resize by the form, Refresh, show, and after setting BackColor, Enabled,
// Font, BackStyle, BorderStyle, Caption, the button flags or LimitLeft; only with Auto and not
// undocked): caption height th = the caption label's TextHeight("Éq") (0 without caption and
// buttons); minimum size m = th x n + 5 for a bar docked left or right (n = the visible buttons
// of the caption: [Min] + [Max] + [Close] + [Min or Max]), th x 4 + 5 for other bars with a
// button, th x 4 without, at least LimitLeft; the buttons right-aligned in the caption; the
// content moved to the client area (AutoSizeClient); then the event Resize.
//
// Splitter drag: a left-button press on the sizing border of a normal bar starts a drag; a
// halftone band, drawn as an overlay over the form, follows the pointer within the limits (never
// smaller than m and never closer than m to the opposite edge of the form, unless the bar jumps
// to its minimised or maximised state because it has that button); the release sets the new size
// or minimises or maximises, and raises Resize.
//
// Persistence: the property bag keys of InitProperties/ReadProperties/WriteProperties; the
// layout store (zkSave::WriteZkBar / ReadZkBar) through the zkSaveBar interface.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Ostrakit/zkSave.h"
#include "Steuflor/zkFlatButton.h"
#include "Steuflor/zkLabel.h"
#include "Steuflor/zkSubClassing.h"
#include "Steuflor/zkUserControl.h"

enum zkWindowState : int32_t { zkNormal = 0, zkMinimized = 1, zkMaximized = 2, zkClosed = 3, zkUndocked = 4 };
enum zkSizeMode : int32_t { zkLEFT = 1, zkRIGHT = 2, zkTOP = 4, zkBOTTOM = 8 };

class zkBar;
class frmParent;

// Where an undocked bar's floating window stands (twips, screen coordinates) and the state the bar
// returns to. Kept for the bar's lifetime, so the next undocking opens the window where it was.
class STEUFLOR_API UndockedBar : public zkSaveUndockedBar {
 public:
  // Left, Top, Width, Height: where the floating window stands; DockedWindowState: the state the
  // bar returns to. All start at 0.
  double Left() const override { return left_; }
  void Left(double v) override { left_ = static_cast<int32_t>(v); }
  double Top() const override { return top_; }
  void Top(double v) override { top_ = static_cast<int32_t>(v); }
  double Width() const override { return width_; }
  void Width(double v) override { width_ = static_cast<int32_t>(v); }
  double Height() const override { return height_; }
  void Height(double v) override { height_ = static_cast<int32_t>(v); }
  int32_t DockedWindowState() const override { return dockedState_; }
  void DockedWindowState(int32_t v) override { dockedState_ = v; }
  // The floating window while one exists (its place and size), else null.
  zkSaveRect* Form() override;
  void Form(frmParent* form);
  frmParent* FloatingWindow() const;

  // Copies the floating window's place and size into the variables.
  void StorePosition();
  // Places the floating window from the variables when Top and Width are both above 0.
  void ApplyPosition();

 private:
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int32_t dockedState_ = zkNormal;
  QPointer<QWidget> formWidget_;  // the floating window, tracked for its destruction
  frmParent* form_ = nullptr;
};

class STEUFLOR_API zkBar : public zkUserControl, public zkSaveBar {
 public:
  explicit zkBar(QWidget* parent = nullptr);
  ~zkBar() override;
  std::string ClassName() const override { return "zkBar"; }

  // Events.
  std::function<void()> Resize;
  // 0 restore, 1 minimise, 2 maximise, 3 close; after every WindowState set, the value set.
  std::function<void(int32_t& Button)> ButtonClick;
  std::function<void()> Hide;  // declared; never raised
  // The caption was double-clicked while undocking is not allowed.
  std::function<void()> DblClick;

  // --- properties (each set reports its name through PropertyChanged) ------------------------
  uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t c);
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool v);
  QFont Font() const { return lbl_->Font(); }
  void Font(const QFont& f);
  int16_t BackStyle() const { return backStyle_; }
  void BackStyle(int16_t v);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t v);
  // The control's repaint, then the layout.
  void Refresh() override;
  std::string Caption() const { return lbl_->Caption(); }
  void Caption(const std::string& c);
  int32_t WindowState() const override { return state_; }
  // 0 restore, 1 minimise, 2 maximise, 3 close, 4 undock or dock back; then "WindowState" is
  // reported and ButtonClick raised with the value (other values run no action).
  void WindowState(int32_t v) override;
  // The docked size restoring gives back (twips); setting it also sets the docked size.
  double NormalSize() const override { return normalSize_; }
  void NormalSize(double v) override;
  bool BtnAnimation() const { return btnAnimation_; }
  void BtnAnimation(bool v);
  QWidget* hwnd() { return this; }
  bool Auto() const { return auto_; }
  void Auto(bool v);
  bool MinButton() const { return minButton_; }
  void MinButton(bool v);
  bool MaxButton() const { return maxButton_; }
  void MaxButton(bool v);
  bool CloseButton() const { return closeButton_; }
  void CloseButton(bool v);
  // Caption colours: active (true, and not minimised) or inactive. Follows the focus.
  bool Activated() const { return activated_; }
  void Activated(bool v);
  // Kept in pixels: get pixels x twips per pixel; set max(value, 0) / twips per pixel, rounded.
  int32_t LimitLeft() const override;
  void LimitLeft(int32_t twips);
  // The client area in twips: top and left in the container, width and height. The gets process
  // pending events first; the sets store pixels and are overwritten by the next layout.
  int32_t ClientTop();
  void ClientTop(int32_t twips);
  int32_t ClientLeft();
  void ClientLeft(int32_t twips);
  int32_t ClientWidth();
  void ClientWidth(int32_t twips);
  int32_t ClientHeight();
  void ClientHeight(int32_t twips);
  int32_t SizeMode() const { return sizeMode_; }
  void SizeMode(int32_t v);
  bool AutoSizeClient() const { return autoSizeClient_; }
  void AutoSizeClient(bool v);
  int32_t MinimizedPosition() const { return minimizedPosition_; }
  void MinimizedPosition(int32_t v);
  bool LockWndUpdate() const { return lockWndUpdate_; }
  void LockWndUpdate(bool v);
  bool AllowUndocking() const { return allowUndocking_; }
  void AllowUndocking(bool v);
  // The caption strip's height (docked top or bottom) or the button stack's length (otherwise),
  // in twips; 0 without buttons.
  int32_t MinSize() const override;
  // The bar's UndockedBar, made on first use; the set replaces it.
  ::UndockedBar* UndockedBar() override;
  void UndockedBar(std::shared_ptr<::UndockedBar> u);

  // --- the layout's results (pixels) ----------------------------------------------------------
  int32_t MinSizePixels() const { return minSize_; }
  QRect ClientAreaPixels() const { return client_; }
  std::optional<QRect> HeightZone() const { return heightZone_; }
  std::optional<QRect> WidthZone() const { return widthZone_; }
  zkLabel* CaptionLabel() const { return lbl_; }
  zkFlatButton* Button(int index) const;  // 0 min, 1 restore, 2 max, 3 close
  // The content: the first child widget that is not one of the bar's own, or null.
  QWidget* Content() const;
  bool IsDragging() const { return dragging_; }
  // The drag band's rectangle in the bar's coordinates while a drag runs.
  QRect DragBand() const { return band_; }

  // --- zkSaveBar -------------------------------------------------------------------------------
  std::string Name() const override { return objectName().toStdString(); }
  int32_t Align() const override { return zkUserControl::Align(); }
  void Align(int32_t a) { zkUserControl::Align(a); }
  double Width() const override { return ExtWidth(); }
  void Width(double v) override { ExtWidth(v); }
  double Height() const override { return ExtHeight(); }
  void Height(double v) override { ExtHeight(v); }
  zkSaveBarParent* Parent() override;

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  friend class frmParent;
  void layout();
  void SetButtons();
  void raiseButtonClick(int32_t button);
  void saveNormal();
  // The normal size that the layout keeps: the width, unless the bar is docked top or bottom.
  bool widthSized() const;
  // The size that the window-state actions change: the width of a bar docked left or right, the
  // height of every other one.
  bool sizedSideways() const;
  int captionHeight() const;
  // Transitions.
  void minimise();
  void restore();
  void maximise();
  void close();
  void captionDoubleClick();
  void undock();
  void dockBack();
  // Splitter drag.
  int HitTestHeightZone(QPointF p) const;
  int HitTestWidthZone(QPointF p) const;
  int DragOffset(double x, double y) const;
  // Sets the sizing pointer for a pointer position in bar pixels; returns it as the pointer
  // number of the forms: 0 default, 7 size north-south (height zone), 9 size west-east.
  int SetSizeCursor(QPointF p);
  void showBand(const QRect& r);

  zkSubClassing* sub_;
  zkFlatButton* btnMin_;
  zkFlatButton* btnNorm_;
  zkFlatButton* btnMax_;
  zkFlatButton* btnClose_;
  zkLabel* lbl_;

  uint32_t backColor_ = 0x00FFFFFFu;
  int16_t backStyle_ = 1;
  int16_t borderStyle_ = 0;
  int32_t state_ = zkNormal;
  double normalSize_ = 0;
  int32_t dockedSize_ = 0;
  bool btnAnimation_ = true, auto_ = true, minButton_ = true, maxButton_ = true, closeButton_ = true;
  bool activated_ = false, autoSizeClient_ = true, lockWndUpdate_ = false, allowUndocking_ = false;
  int32_t limitLeft_ = 0;  // pixels
  int32_t sizeMode_ = zkRIGHT;
  int32_t minimizedPosition_ = zkLEFT;
  int32_t minSize_ = 0;
  QRect client_;
  bool hasHeightZone_ = false, hasWidthZone_ = false;  // the zone arrays reach element 1
  std::optional<QRect> heightZone_, widthZone_;
  bool undocked_ = false;
  std::shared_ptr<::UndockedBar> undockedBar_;
  QPointer<frmParent> floating_;
  std::unique_ptr<zkSaveBarParent> parentView_;

  // Drag state.
  bool dragging_ = false, heightDrag_ = false;
  QRect startBand_, band_;
  int x0_ = 0, y0_ = 0, reach_ = 0, bottom_ = 0;
  double anchor_ = 0;
  QPointer<QWidget> overlay_;
};
