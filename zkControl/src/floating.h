#pragma once
// frmParent: the floating tool window of an undocked caption bar. It holds the bar's content
// (ChildObj) and watches its own WM_SYSCOMMAND and title-bar double-click through a zkSubClassing.
#include <QPointer>
#include <QWidget>

#include "Ostrakit/zkSaveWidget.h"
#include "Steuflor/zkBar.h"

class frmParent : public QWidget {
 public:
  explicit frmParent(QWidget* owner);

  QPointer<QWidget> ChildObj;
  QPointer<zkLabel> CaptionLabel;
  // Setting the bar stores its WindowState as the docked state of the UndockedBar (set first).
  void zkBarCtl(zkBar* bar);
  zkBar* zkBarCtl() const { return bar_; }
  // The bar's UndockedBar; setting it makes this window the object's Form.
  void UndockedBar(::UndockedBar* u);
  ::UndockedBar* UndockedBar() const { return undocked_; }

  // Switches the window's own subclassing on or off.
  void SubClassing(bool fEnable);
  // The close box with a bar that has a close button: the bar closes while docked back.
  void EventClose();
  // The title bar double-clicked: the bar docks back.
  void EventNCLDblClick();
  // Closes without docking back (the bar already is).
  void Unload();

  // Place and size in twips, screen coordinates.
  zkSaveForm& Layout() { return layout_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool event(QEvent*) override;

 private:
  zkSubClassing* sub_;
  QPointer<zkBar> bar_;
  ::UndockedBar* undocked_ = nullptr;
  bool unloading_ = false;
  ostrakit::WidgetForm layout_{*this, true};
};
