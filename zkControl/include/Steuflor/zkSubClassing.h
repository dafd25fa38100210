#pragma once
// zkSubClassing (ProgID "Steuflor.zkSubClassing"): a control, invisible at run time, that turns
// the window messages of one window into the event `message`.
//
// The watched window is the control's host (its parent widget) unless `hwnd` names another
// widget or a platform message window. While the control is switched on (Enabled, and entered in
// the library's registry for that window), the window's messages run through the shared
// procedure of Ostrakit/zkSubclass.h: for each registered number (or once for every message with
// MonitorAll, provided at least one number is registered) `message` is raised with the number,
// wParam, lParam and Cancel by reference; then the message goes on to the window's own procedure
// as the handler left it, unless the handler cancelled it or the control is now switched off, in
// which case the window procedure answers 0. Qt events arrive as the messages of the table in
// Ostrakit/zkWindow.h; numbers without a Qt twin (1045, 1075, 1086, ...) arrive through
// ostrakit::SendMessage or plat::SendMessage.
//
//   auto* sc = new zkSubClassing(messageForm);
//   sc->InitProperties();
//   sc->hwnd(kernelClientWindow);          // or leave it: the host form
//   sc->AddMsg(1045);
//   sc->message = [](HWND, UINT& msg, WPARAM& wp, LPARAM& lp, bool& cancel) { ... };
//
// Errors: AddMsg of a number already registered raises 457 (source "Ostrakit"); the other
// members raise nothing.
#include <string>

#include "Ostrakit/zkSubclass.h"
#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkSubClassing : public zkUserControl, public ostrakit::zkSubclassBase {
 public:
  explicit zkSubClassing(QWidget* parent = nullptr);
  ~zkSubClassing() override;
  std::string ClassName() const override { return "zkSubClassing"; }

  // The watched window. Setting it switches off, leaves the old window's registry entry, takes
  // the host for the null window, reports "hWnd", enters the new window and switches on when
  // enabled (in any mode).
  using zkSubclassBase::hwnd;
  void hwnd(const ostrakit::zkWindow& window);
  // Switches on or off, then stores the state and reports "Enabled" (also when unchanged).
  using zkSubclassBase::Enabled;
  void Enabled(bool v);
  // Reports "OriginalWindowProc" / "MonitorAll" after storing.
  using zkSubclassBase::OriginalWindowProc;
  void OriginalWindowProc(plat::WindowProc proc);
  using zkSubclassBase::MonitorAll;
  void MonitorAll(bool v);

  // New control: no window, no saved procedure, MonitorAll off; enabled.
  void InitProperties() override;
  // Keys "hWnd" (a message window's handle number; 0 for the host), "Enabled" (true),
  // "MonitorAll" (false). In run mode the control enters the registry under its window (the host
  // when 0) and switches on when enabled; at design time nothing is subclassed.
  void ReadProperties(const zkPropertyBag& bag) override;
  // Writes the keys; in run mode it then detaches: off, out of the registry, every registered
  // number forgotten.
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};
