#pragma once
// frmCfgPostClass: the program's editor "PostClass" for the four parameters of the processor
// "Post Classifier", which writes one class for the pieces of one image:
//   1 All     long: all pieces agree: 1 keep their class (optAll 0), 0 assign ClassA (optAll 1)
//   2 ClassA  long: the class assigned then (txtClassA)
//   3 Diff    long: pieces disagree: 0 most frequent, 1 rarest, 2 assign ClassD (optDiff 0..2)
//   4 ClassD  long: the class assigned then (txtClassD)
// Each class-number row is enabled while its "neue Klasse vergeben" option is selected; its
// number is stored whatever the option. Every change of a class-number box is checked at once
// with the numeric message; OK checks both again, puts the focus into the first failing one (when
// enabled) and stays open; texts become whole numbers with halves to even. A copy that cannot be
// shown (a missing entry, Diff not 0 to 2) starts the form on "Klasse übernehmen", the most
// frequent class and both numbers 0; the copy then holds four empty entries. The captions of
// the frames, options and buttons are German in either language.
#include "docs/host_editor_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace docs {

class UpDown;

class frmCfgPostClass : public HostEditorForm {
  Q_OBJECT
 public:
  explicit frmCfgPostClass(QWidget* owner = nullptr);
  ~frmCfgPostClass() override;

  // Start: fills the controls from the copy; always true.
  bool FillForm() override;

  QRadioButton* optAll[2];
  QLabel* lblClassA;
  QLineEdit* txtClassA;
  UpDown* udClassA;
  QRadioButton* optDiff[3];
  QLabel* lblClassD;
  QLineEdit* txtClassD;
  UpDown* udClassD;
  QPushButton* btnOK;
  QPushButton* btnAbbr;

 private:
  void optAll_Click();
  void optDiff_Click();
  void btnOK_Click();
};

}  // namespace docs
