#pragma once
// frmCfgChart: the program's editor "Chart" (also "3D Chart") for the six parameters of a Chart
// box (docs/chart_data.h):
//   1 CfgFile    left as it came
//   2 CHARTTYPE  long: the selected kind optChart 0..3 (3-D surface, 2-D lines, 3-D bars, 2-D
//                bars); 4 when none is selected
//   3 UseXY      short: chkUseXY (0, 1)
//   4 MatrixNr   short: the spin control udMatrix (its text box shows the value)
//   5 EXTRAPLAN  short: chkExtraPlans
//   6 DATAInRow  short: -1 with optDataInRow selected, else 0 (optDataInCol)
// A click on a kind's picture selects the kind, a double click also acts as OK. The matrix row
// (labels, text box, spin control) is enabled while chkUseXY is ticked. A copy that cannot be
// shown (fewer than six entries, a kind outside 0 to 3, a check value outside 0 to 2, a matrix
// number beyond the spin control's range) starts the editor on six empty entries with the 2-D
// lines selected (the controls already set keep their state); OK then stores elements 2 to 6
// and leaves element 1 empty. No message box of its own.
#include "docs/host_editor_form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QLineEdit;

namespace docs {

class frmCfgChart : public HostEditorForm {
  Q_OBJECT
 public:
  explicit frmCfgChart(QWidget* owner = nullptr);
  ~frmCfgChart() override;

  // Start: fills the controls from the copy; always true.
  bool FillForm() override;

  QLabel* imgChart[4] = {};
  QRadioButton* optChart[4] = {};
  QCheckBox* chkUseXY;
  QLabel* lblMatrix;
  QSpinBox* udMatrix;
  QLineEdit* txtMatrix;  // the spin control's text box
  QLabel* lblAusgeben;
  QCheckBox* chkExtraPlans;
  QRadioButton* optDataInCol;
  QRadioButton* optDataInRow;
  QPushButton* btnOK;
  QPushButton* btnAbbr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chkUseXY_Click();
  void btnOK_Click();
};

}  // namespace docs
