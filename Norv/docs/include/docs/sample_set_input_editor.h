#pragma once
// frmCfgSPInput: the host editor "Stichprobe" for the three parameters of the processor
// "Stichprobe (Input)": element 1 the set file as "Rfile://\TestSets\<name>.zks", element 2 the
// region's list index (-1 none), element 3 -1 for all pictures or the list index of one picture.
//
// The sets are the ".zks" files of <data folder>/TestSets (that folder only), listed by name
// without extension and sorted without regard to case. Choosing a set lists its regions
// ([ROI<j>] "Name" for j below [Common] "ROIs", free text read back as the sample-set editor
// stored it: ostrakit::DecodeLineBreaks) and its pictures ([Items], in file order, each
// looked up under the data folder; the list stops at the first empty or missing one).
//
// Messages (critical icon, title text 2499 "Norvalis-Hinweis"): 3001 no set found (Start gives
// false); 3003 a region without a name (the region list keeps what was read); 3002 a missing
// picture, a set without regions or pictures.
//
// OK (or Enter) stores the choice into the editor's copy and closes; while no set is chosen OK
// does nothing. Cancel (or Escape, or the close box) leaves the copy as SetPar gave it.
#include <QDialog>
#include <string>
#include <vector>

#include "docs/param_editing.h"

class QComboBox;
class QRadioButton;

namespace docs {

class SampleSetInputEditor : public HostEditor {
 public:
  SampleSetInputEditor(QWidget* owner, std::string dataFolder);
  ~SampleSetInputEditor() override;

  bool Start() override;
  QDialog& Form() override { return *form_; }

  QComboBox& cboSp() const { return *cboSp_; }
  QComboBox& cboROI() const { return *cboROI_; }
  QComboBox& cboImages() const { return *cboImages_; }
  QRadioButton& optSingleImage() const { return *optSingleImage_; }
  QRadioButton& optAllImage() const { return *optAllImage_; }
  // The width of the picture list's drop-down part.
  int DroppedWidth() const;

 private:
  // Fills the region and picture lists for the set chosen in cboSp, both emptied first; a
  // failure while filling is said once (text 3003 for a region without a name, 3002 for the
  // rest) and leaves the set marked as unfilled, so that OK stores nothing for it.
  void FillSetLists();
  // The text number of the failure, 0 when both lists were filled.
  int32_t fillSetLists();
  void SetSingleImage(bool flag);
  void btnOK_Click();
  // The index in m_Sets of the set named in cboSp; -1 when none.
  int chosenSet() const;
  std::string setsFolder() const;

  std::string dataFolder_;
  std::vector<std::string> m_Sets;  // file names with extension, in sorted order
  QDialog* form_;
  QComboBox* cboSp_;
  QComboBox* cboROI_;
  QComboBox* cboImages_;
  QRadioButton* optSingleImage_;
  QRadioButton* optAllImage_;
  bool filling_ = false;
  // The failure of the last fill (0 when the lists hold the chosen set whole).
  int32_t fillFailure_ = 0;
};

}  // namespace docs
