#pragma once
// frmAbout: the about box ("Info Norvalis"): the program's picture, "Version:" (text 2444) with
// major.minor.revision, and the button "Schließen" (text 2448), which is both the default and the
// cancel button, so Enter and Esc close the box. Help/Info shows it modally over the main window.
#include <QDialog>

class QLabel;
class QPushButton;

namespace mainwin {

// The program's own version numbers.
struct ProgramVersion {
  int Major;
  int Minor;
  int Revision;
};
ProgramVersion Version();

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* owner = nullptr);
  QLabel* lblVersion() const { return lblVersion_; }
  QPushButton* cmdOK() const { return cmdOK_; }

 private:
  QLabel* lblVersion_;
  QPushButton* cmdOK_;
};

}  // namespace mainwin
