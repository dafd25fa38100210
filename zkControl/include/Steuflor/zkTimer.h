#pragma once
// zkTimer (ProgID "Steuflor.zkTimer"): a control, invisible at run time, that raises Timer every
// Interval milliseconds while Enabled. An Interval of 0 (a new control's) does not run, so a new
// control stays silent until it is given an interval. At design time it shows a clock picture and
// keeps the picture's size.
#include <QTimer>
#include <functional>
#include <string>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkTimer : public zkUserControl {
 public:
  explicit zkTimer(QWidget* parent = nullptr);
  std::string ClassName() const override { return "zkTimer"; }

  std::function<void()> Timer;

  bool Enabled() const { return enabled_; }
  void Enabled(bool v);
  // Milliseconds; a negative value raises error 380 (invalid property value) and keeps the old.
  int32_t Interval() const { return interval_; }
  void Interval(int32_t ms);

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void apply();
  QTimer Timer1;
  bool enabled_ = true;
  int32_t interval_ = 0;
};
