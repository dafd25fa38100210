#pragma once
// The library's about box (private): product line, the name of the control that opened it, the
// maker's lines and the library's version.
#include <QDialog>
#include <string>

class QLabel;

namespace steuflor {

class zkAbout : public QDialog {
 public:
  zkAbout();
  // Puts the control's name into the name line and right-aligns that line 350 twips inside the
  // box's right edge (a long name moves it further left, past the edge if need be).
  void Text(const std::string& name);

 private:
  QLabel* lblControl_;
  QLabel* lblZK;
  QLabel* lblVersion_;
};

// Creates the box, names the control, shows it modally without an owner and destroys it.
void ShowAboutBox(const std::string& name);

}  // namespace steuflor
