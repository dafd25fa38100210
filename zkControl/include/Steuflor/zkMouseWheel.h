#pragma once
// zkMouseWheel (ProgID "Steuflor.zkMouseWheel"): a control, invisible at run time, that turns the
// mouse wheel into the event WheelTurn and, unless the handler cancels, scrolls the host form's
// active control or the control under the pointer (AutoMode).
//
// The last instance loaded in run mode watches every wheel event of the program (an application
// event filter, the thread's message hook of the system) until it is destroyed; the wheel event
// itself still reaches its widget. Qt delivers the wheel of every mouse, so Installed is true in
// a program with a QApplication; the older wheel driver and its registered messages do not exist
// here. ScrollLines is the application's wheel scroll lines.
#include <functional>
#include <string>

#include "Steuflor/zkUserControl.h"

enum AUTOMODES : int16_t { iwNone = 0, iwActiveControl = 1, iwControlUnderCursor = 2 };

class STEUFLOR_API zkMouseWheel : public zkUserControl {
 public:
  explicit zkMouseWheel(QWidget* parent = nullptr);
  ~zkMouseWheel() override;
  std::string ClassName() const override { return "zkMouseWheel"; }

  // Delta: positive when the wheel turns away from the user; Button: left 1, right 2, middle 4;
  // Shift: Shift 1, Ctrl 2, Alt 4; X, Y: pixels of the host form's client area. Only Cancel is
  // read back.
  std::function<void(int16_t& Delta, int16_t& Button, int16_t& Shift, float& X, float& Y, bool& Cancel)> WheelTurn;

  // Finds out, stores and returns whether a wheel is present; the set stores nothing.
  bool Installed();
  void Installed(bool) { NotifyPropertyChanged("Installed"); }
  // Reads, stores and returns the lines per wheel step; the set stores nothing.
  int16_t ScrollLines();
  void ScrollLines(int16_t) { NotifyPropertyChanged("ScrollLines"); }
  // Scrolls a scroll bar (its single or page step) or a text box (its vertical scroll bar) one
  // step down or right when Delta <= 0, up or left otherwise, Amount times; other widgets are
  // left alone.
  void Scroll(QWidget* hwnd, int16_t Delta, int16_t Amount = 1, bool PageScroll = false);
  int16_t AutoMode() const { return autoMode_; }
  void AutoMode(int16_t v);
  std::string Version() const { return version_; }
  void Version(const std::string&) { NotifyPropertyChanged("Version"); }

  void InitProperties() override;
  // Reads the keys; in run mode with a wheel this instance starts watching the wheel.
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

  // Handles one wheel turn as the watcher does (delta, buttons, shift, screen position).
  void RaiseWheelTurn(int16_t delta, int16_t buttons, int16_t shift, QPoint screen);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  bool installed_ = false;
  int16_t scrollLines_ = 0;
  int16_t autoMode_ = iwNone;
  std::string version_ = "2.0";
};
