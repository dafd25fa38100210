#pragma once
// The parameter dialogs of the processor libraries: a modal Qt dialog laid out in dialog units,
// with data exchange between plain members and its controls, the refusal notes of that exchange,
// and checks that keep the dialog open.
//
// A dialog export builds one on the stack, inside a DialogSession:
//
//   ZK_EXPORT(DlgStdFormat) {
//     plat::qt::DialogSession session;       // a QApplication if the program has none
//     StdFormatParams params;
//     params.zkGetParams();
//     plat::qt::ParamDialog dlg("Standard - Formatierung", 199, 83);
//     dlg.addGroupBox({4, 1, 191, 57});
//     dlg.addLabel({19, 18, 64, 10}, "Untere Schwelle:");
//     dlg.addEdit(1014, {89, 18, 90, 12});
//     dlg.addOkCancel({88, 65, 50, 14}, {145, 65, 50, 14});
//     dlg.exchangeDouble(1014, params.DownThreshold);
//     if (dlg.exec() == plat::IDOK) params.zkSetParams();
//     return 1;
//   }
//
// Controls are made in tab order and found by their number (which is also their object name, for
// code that drives the dialog from outside, such as tests). Positions and sizes are dialog
// units: a quarter of the dialog font's average character width across, an eighth of its height
// down.
//
// Data exchange runs in the order the exchange* calls were made. When the dialog opens every
// member is shown in its control; on OK every control is read back into its member in turn. A
// control whose text does not parse, or whose value lies outside its range, stops the exchange:
// a note in a message box captioned "Norvalis - Hinweis", the focus on that control with its text
// selected, the dialog stays open. Members read before the refusal keep their new values, as they
// would after a refused OK of the system's dialogs; the caller stores nothing unless exec()
// returns IDOK. After a complete exchange the checks added with addCheck run in order; the first
// that returns a note shows it with the stop icon and keeps the dialog open with the focus on the
// last exchanged control. Disabled controls are read too, unless the dialog passes over them
// (passOverWhenDisabled).
//
// Notes go through plat::messageBox, so an installed hook (the program's, or a test recorder)
// sees them; a DialogSession shows them as Qt message boxes when no hook is installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/messagebox.h"

class QApplication;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plat::qt {

inline constexpr const char* kNoteCaption = "Norvalis - Hinweis";

// Everything a dialog export needs around its dialog, for the duration of the call: a
// QApplication when the calling program has none (made here, destroyed at the end), and Qt
// message boxes for plat::messageBox when no hook is installed. Leaves nothing behind.
class DialogSession {
 public:
  DialogSession();
  ~DialogSession();
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;

 private:
  std::unique_ptr<QApplication> app_;
  bool hookInstalled_ = false;
};

// A modal Qt message box for a request: caption and text, the icon of the MB_ICON* bits and the
// buttons of the MB_* button set, the MB_DEFBUTTON* default. Returns IDOK, IDCANCEL, IDYES, ...;
// a Yes/No box left with Escape or its close button answers IDCANCEL (neither was chosen).
int showMessageBox(const MessageBoxRequest& request);

// Position and size in dialog units.
struct DlgRect {
  int x, y, width, height;
};

class ParamDialog {
 public:
  // A modal dialog with caption, title bar and close button, width x height dialog units.
  ParamDialog(const std::string& caption, int width, int height);
  ~ParamDialog();
  ParamDialog(const ParamDialog&) = delete;
  ParamDialog& operator=(const ParamDialog&) = delete;

  // --- controls, in tab order ---------------------------------------------------------------
  void addGroupBox(DlgRect r, const std::string& title = "");
  // A static text; a number other than 0 lets control() find it (for enabling).
  QLabel* addLabel(DlgRect r, const std::string& text, int id = 0);
  // A bordered single-line edit that scrolls horizontally.
  QLineEdit* addEdit(int id, DlgRect r);
  QCheckBox* addCheckBox(int id, DlgRect r, const std::string& text);
  // A radio button; startsGroup marks the first button of a group. Buttons of one group exclude
  // each other; none need be selected, and a click on the selected one keeps it selected.
  QRadioButton* addRadio(int id, DlgRect r, const std::string& text, bool startsGroup);
  // An editable drop-down combo box with a vertical scroll bar, its list holding `items` in the
  // order given; the user may pick an entry or type any text.
  QComboBox* addComboBox(int id, DlgRect r, const std::vector<std::string>& items);
  // A push button that is never the default button; onClicked gives it its action.
  QPushButton* addButton(int id, DlgRect r, const std::string& text);
  // A control of the caller's own kind, placed and scaled like the others; the dialog becomes its
  // parent.
  QWidget* addWidget(int id, DlgRect r, QWidget* w);
  // OK (number 1, the default button) and cancel (number 2).
  void addOkCancel(DlgRect ok, DlgRect cancel, const std::string& cancelText = "Abbrechen");

  // The control with that number; null when there is none.
  QWidget* control(int id) const;
  QDialog* dialog() const;

  // --- data exchange, in exchange order ----------------------------------------------------
  // A number as text: shown with 15 significant digits; read as a decimal number with "." or ","
  // as decimal mark. Note when it is no number: "Bitte geben Sie eine Zahl ein."
  void exchangeDouble(int id, double& member);
  // Also refuses values outside [min, max]:
  // "Bitte geben Sie eine Zahl zwischen <min> und <max> ein."
  void exchangeDouble(int id, double& member, double min, double max);
  // A 32-bit integer. Note when it is none: "Bitte geben Sie eine ganze Zahl ein."
  void exchangeInt(int id, int32_t& member);
  // Also refuses values outside [min, max]:
  // "Bitte geben Sie eine ganze Zahl zwischen <min> und <max> ein."
  void exchangeInt(int id, int32_t& member, int32_t min, int32_t max);
  // Text (UTF-8) of an edit or of an editable combo box, taken exactly as it stands (no
  // trimming), never refused.
  void exchangeText(int id, std::string& member);
  // A check box: 1 ticked, 0 clear (any other member value shows as ticked).
  void exchangeCheck(int id, int32_t& member);
  // The radio group beginning with button firstId: the index of the selected button from 0, -1
  // for none; an index outside the group selects none.
  void exchangeRadio(int firstId, int32_t& member);

  // Makes OK pass over the exchanged control (a radio group by its first button) while it is
  // disabled (a radio group while all its buttons are): its member keeps the value shown when the
  // dialog opened or at the last refresh (even after a refused OK read it while enabled), and text
  // there that does not parse cannot refuse OK.
  void passOverWhenDisabled(int id);

  // Shows every exchanged member in its control again, dropping what was typed there (for
  // buttons that set the members).
  void refresh();
  // A check after a complete exchange on OK: returns the note that refuses it, or "" to pass.
  void addCheck(std::function<std::string()> check);
  // Runs after the controls were filled when the dialog opens (enabling that depends on them).
  void onInit(std::function<void()> init);
  // Runs when the button, check box or radio button is clicked.
  void onClicked(int id, std::function<void()> handler);

  // Fills the controls, runs the dialog modally and returns IDOK after an accepted OK, IDCANCEL
  // otherwise.
  int exec();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat::qt
