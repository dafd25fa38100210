#pragma once
// frmCfgTxtOut: the program's editor "TextOut" for the seven parameters of a Text Out box, the
// ones the text output window reads (docs/text_output.h), in the same order:
//   1 ObjCount  long: -1 with "all objects" ticked, else the number in txtMaxMCount
//   2 ElemCount long: -1 with "all elements" ticked, else the number in txtMaxLength
//   3 ObjInfos  short: chkMInfo (0, 1)
//   4 ObjNames  short: chkONames
//   5 Digits    long: the number in txtDigits
//   6 Index     short: chkIndex
//   7 View      short: 0 the table (optView 0), 1 the data vectors (optView 1)
//
// Enabling: each count row (label, text box, spin buttons) while its "all" box is not ticked;
// chkMInfo follows chkONames; the digits row and the three table boxes follow the table view.
// Every change of a count text box is checked at once with the numeric message
// ("Bitte geben Sie einen numerischen Wert ein!"); OK checks both count boxes and the digits box
// again, puts the focus into the first failing one and stays open; texts become whole numbers
// with halves to even. A copy that cannot be shown (a missing entry, a value a control cannot
// take) starts the form on its defaults: both "all" boxes ticked (showing "1" and "0"), names and
// object information ticked, the table view; the copy then holds seven empty entries.
#include "docs/host_editor_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace docs {

class UpDown;

class frmCfgTxtOut : public HostEditorForm {
  Q_OBJECT
 public:
  explicit frmCfgTxtOut(QWidget* owner = nullptr);
  ~frmCfgTxtOut() override;

  // Start: fills the controls from the copy; always true.
  bool FillForm() override;
  // Enable or disable the object-count or element-count row as one group.
  void MCount_enabled(bool flag);
  void length_enabled(bool flag);

  QCheckBox* chkMCountAll;
  QLabel* lblMCount;
  QLineEdit* txtMaxMCount;
  UpDown* udMaxMCount;
  QCheckBox* chkLengthAll;
  QLabel* lblLength;
  QLineEdit* txtMaxLength;
  UpDown* udMaxLength;
  QRadioButton* optView[2];
  QLabel* lblKomma;
  QLineEdit* txtDigits;
  UpDown* udDigits;
  QCheckBox* chkIndex;
  QCheckBox* chkONames;
  QCheckBox* chkMInfo;
  QPushButton* btnOK;
  QPushButton* btnAbbr;

 private:
  void fill();
  void optView_Click();
  void btnOK_Click();
};

}  // namespace docs
