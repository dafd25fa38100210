#pragma once
// frmError: the modal dialog that lists the pictures a loaded set names but that are not where
// the set says. The user can point at another folder for one missing file (every missing file
// found there takes that folder), remove the pictures still missing, or cancel. ExitState tells
// the editor how the dialog was left (stich::kExitCancelled, kExitAllFound, kExitRemove).
//
// The dialog works on the editor state it is given: a file found in another folder becomes the
// picture's new folder (EditorState::SetPictureFolder, which marks the set changed) and its row
// leaves the list (EditorState::RemoveMissing). Its place and its list's columns are kept in the
// settings store, application "Norvalis2", section "Error".
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>

#include "sampleeditor/editor_state.h"

class frmError : public QDialog {
 public:
  // Fills the list from state.Missing() (text: the picture's position, column "Datei": its
  // location as the set file holds it) and restores the stored place and columns.
  explicit frmError(stich::EditorState& state, QWidget* parent = nullptr);
  ~frmError() override;

  // 0 until a button has left the dialog; then 3, 13 or 46.
  int32_t ExitState = 0;

  // One search: asks for a file in another folder (preset to the first selected row's file
  // name, or row 1's) and gives every listed picture whose file lies in that folder the folder.
  // Returns the number of rows left, or -1 when the list is empty or no usable file was chosen
  // (the chooser was cancelled, or the name chosen is no existing file).
  int32_t SearchFolder();

  // The open-file dialog of the next search while it is shown (null otherwise).
  QFileDialog* CommonDialog1() const { return commonDialog_; }

  QLabel* lblTop;
  QTreeWidget* ListView1;
  QLabel* lblQuestion;
  QPushButton* btnSearch;
  QPushButton* btnDel;
  QPushButton* btnAbbr;

  // The button handlers.
  void btnSearch_Click();
  void btnDel_Click();
  void btnAbbr_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Escape presses "Abbrechen".
  void reject() override;

 private:
  void arrange();
  // Reads or writes the dialog's place and its list's columns (section "Error").
  void storeLayout(bool write);
  void fillList();
  stich::EditorState& state_;
  QFileDialog* commonDialog_ = nullptr;
};
