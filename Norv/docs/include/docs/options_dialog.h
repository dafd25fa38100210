#pragma once
// frmOptions: the options dialog, which edits the program settings of application "Norvalis2",
// section "Settings" (read with zkCommon::ReadKey / ReadKeyF, written with WriteKey). It tells no
// other part of the program of a change: each reader reads its keys again when it needs them.
//
// The keys it edits, in the order it writes them, with the value it shows for an absent key:
//   RelPathSave "0" (optRelPath 0/1), DataPath "0" (optDataPath 0/1), DataPathCustom "" (Text1(3)),
//   AutoOpen (Check1(1)), LastWS (13), AutoRun (5), Time (2), AdvProt (3), saveANDstart (6),
//   CopyWithFrame (14), FrameWidth "20" (Text1(2)), PinDescr (8), WhiteBackgr (10),
//   BalloonTipWW (15), TTDelayWW "100" (Text1(0)), BalloonTipBoard (16), TTDelayBoard "300"
//   (Text1(1)); flags are "True"/"False" (absent: False), numbers whole decimal numbers.
//
// OK and Apply first validate (the first failure shows its text with the error icon, puts the
// focus into its box and writes nothing): 50028 a custom data folder that does not exist; 50029,
// 50030, 50031 a frame width or delay below 0 (a text that is no whole number is refused with
// the number note 10011 and the same focus). Then at most one restart note (information icon):
// 50032 when the data folder changes, else 50034 when the scatter-view tool tips change while a
// scatter view is open, else 50033 when the board tool tips change while a workspace is open.
// Then every key is written on its own (a failed write leaves the others written). Apply stays
// disabled until the next change; Cancel (Escape) writes nothing more.
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace docs {

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  // formOpen tells whether a window of that form name ("frmDocWatch", "frmDocWorkSpace") is open.
  explicit OptionsDialog(std::function<bool(const char* formName)> formOpen, QWidget* owner = nullptr);

  // The controls by their names and indices.
  QRadioButton* optRelPath(int i) const { return optRelPath_[i]; }
  QRadioButton* optDataPath(int i) const { return optDataPath_[i]; }
  QCheckBox* Check1(int i) const { return i >= 0 && i < 17 ? check1_[i] : nullptr; }
  QLineEdit* Text1(int i) const { return text1_[i]; }
  QPushButton* cmdApply() const { return cmdApply_; }

  // The steps of the buttons.
  bool ValidateInput();
  void NoteRestartNeeded();
  void SaveSettings();
  void UpdateEnabledStates();
  void cmdApply_Click();
  void cmdOK_Click();
  void btnSearch_Click();

 private:
  void load();
  void changed();
  void optDataPath_Click(int i);

  std::function<bool(const char*)> formOpen_;
  QRadioButton* optRelPath_[2] = {};
  QRadioButton* optDataPath_[2] = {};
  QLineEdit* text1_[4] = {};
  QCheckBox* check1_[17] = {};
  QPushButton* btnSearch_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
};

}  // namespace docs
