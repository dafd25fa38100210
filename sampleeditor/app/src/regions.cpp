// The regions of interest on the tab "Ausschnitte festlegen", the region choice cboROI and the
// picture box's selection and drag events.
#include "Ostrakit/zkCommon.h"
#include "platform/messagebox.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mListView.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkPictureBox.h"
#include "skip_failure.h"

void frmStich::btnROINew_Click() {
  if (ListView2->topLevelItemCount() == 0) {
    plat::messageBox("Sie haben keine Stichprobenelemente festgelegt.\r\nBitte wechseln Sie zur Registrierkarte " +
                         zkCommon().Anfü("Stichprobe anlegen") + ".",
                     stich::kCaption, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  if (m_ROIWidth == 0) m_ROIWidth = 20;
  if (m_ROIHeight == 0) m_ROIHeight = 20;
  const int32_t r = state_.NewRegion(0, 0, m_ROIWidth, m_ROIHeight);
  QTreeWidgetItem* item = nullptr;
  {
    Filling filling(updating_);
    item = new QTreeWidgetItem(lvROIs, {QString::fromStdString(state_.Region(r).Name), QString()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  zkPictureBox1->ROI_Add(0, 0, m_ROIWidth, m_ROIHeight);
  const ROIRect placed = zkPictureBox1->ROIs()[static_cast<size_t>(r)];
  state_.SetRegionRect(r, placed.Left, placed.Top, placed.Right - placed.Left, placed.Bottom - placed.Top);
  if (r == 1) {
    m_CurROI = 1;
    txtROIDescription->setEnabled(true);
  }
  cboROI->addItem(QString::fromStdString(state_.Region(r).Name));
  if (cboROI->count() == 2) cboROI->setCurrentIndex(1);
  lvROIs->clearSelection();
  lvROIs->setCurrentItem(item);
  if (lvROIs->isVisible()) lvROIs->setFocus();
  lvROIs->editItem(item, 0);
}

void frmStich::btnROIDel_Click() {
  const int32_t i = mListView::GetSelectedIndex(lvROIs);
  const int32_t regions = state_.RegionCount() - 1;
  int32_t shown = 0;
  if (i > 0) {
    if (i == regions) m_CurROI = std::max(m_CurROI - 1, 0);
    {
      Filling filling(updating_);
      delete lvROIs->takeTopLevelItem(i - 1);
      cboROI->removeItem(i);
    }
    zkPictureBox1->ROI_Remove(static_cast<int16_t>(i - 1));
    state_.DeleteRegion(i);
    shown = state_.ShownRegion;
  } else {
    shown = regions == 0 ? 0 : regions == 1 ? 1 : regions;
  }
  // Disabled only when no region is left; deleting the first of several shows entry 0 too.
  if (state_.RegionCount() == 1) txtROIDescription->setEnabled(false);
  {
    Filling filling(updating_);
    cboROI->setCurrentIndex(shown);
  }
  cboROI_Click();
}

void frmStich::lvROIs_DeleteKey() {
  const QList<QTreeWidgetItem*> selected = lvROIs->selectedItems();
  if (selected.isEmpty()) return;
  const std::string question = "Soll " + zkCommon().Anfü(selected.first()->text(0).toStdString()) +
                               " wirklich gelöscht werden?";
  if (plat::messageBox(question, stich::kCaption, plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK)
    btnROIDel_Click();
}

void frmStich::btnROIRename_Click() {
  const QList<QTreeWidgetItem*> selected = lvROIs->selectedItems();
  if (selected.isEmpty()) return;
  lvROIs->setFocus();
  lvROIs->editItem(selected.first(), 0);
}

void frmStich::regionRenamed(QTreeWidgetItem* item) {
  const int32_t s = lvROIs->indexOfTopLevelItem(item) + 1;
  if (s < 1 || s >= state_.RegionCount()) return;
  const std::string text = item->text(0).toStdString();
  // The cut names the region's files after it and writes the name into its script and the set
  // file: the name must be one file name's part and a value of both.
  if (const std::string why = stich::RegionNameRefusal(text); !why.empty()) {
    refuseName(item, state_.Region(s).Name, why);
    return;
  }
  if (!state_.RenameRegion(s, text)) {
    refuseName(item, state_.Region(s).Name, stich::kNameInUse);
    return;
  }
  // The info line names the region on view and its picture: the renamed region when it is the
  // one selected, else still the other one.
  ShowInfo();
  {
    Filling filling(updating_);
    cboROI->setItemText(s, QString::fromStdString(text));
  }
}

void frmStich::lvROIs_Click(int32_t r) {
  if (r < 1 || r >= state_.RegionCount()) return;
  zkPictureBox1->ROI_Select(r);
  {
    Filling filling(updating_);
    txtROIDescription->setPlainText(QString::fromStdString(state_.Region(r).Description));
  }
  cboROI->setCurrentIndex(r);
  m_CurROI = r;
}

void frmStich::cboROI_Click() {
  const int32_t r = regionShown();
  state_.ShownRegion = r;
  stich::app::skipOnFailure([&] { zkPictureBox1->ROI_Select(r); });
  showRegionClasses();
}

void frmStich::ROIselect(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY) {
  m_CurROI = ROI;
  const bool known = ROI > 0 && ROI < state_.RegionCount();
  // The description belongs to the current region: with none, what was typed would be kept nowhere.
  txtROIDescription->setEnabled(known);
  stich::app::skipOnFailure([&] {
    {
      Filling filling(updating_);
      if (known) {
        txtROIDescription->setPlainText(QString::fromStdString(state_.Region(ROI).Description));
        lvROIs->clearSelection();
        if (QTreeWidgetItem* item = lvROIs->topLevelItem(ROI - 1)) {
          lvROIs->setCurrentItem(item);
          item->setSelected(true);
        }
      } else {
        txtROIDescription->clear();
        lvROIs->clearSelection();
    }
    }
  });
  if (ROI >= 0 && ROI < cboROI->count()) cboROI->setCurrentIndex(ROI);
  stich::app::skipOnFailure([&] { ShowInfo(); });
  showRectangle(X, Y, dX, dY);
  EnableToolbar1(ListView2->topLevelItemCount() > 0);
}

void frmStich::showRectangle(int32_t X, int32_t Y, int32_t dX, int32_t dY) {
  txtX->setText(QString::number(X));
  txtY->setText(QString::number(Y));
  txtDX->setText(QString::number(dX));
  txtDY->setText(QString::number(dY));
  m_ROIWidth = dX;
  m_ROIHeight = dY;
}

void frmStich::ROImove(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY) {
  showRectangle(X, Y, dX, dY);
  if (ROI >= 0 && ROI + 1 < state_.RegionCount()) stich::app::skipOnFailure([&] { state_.SetRegionRect(ROI + 1, X, Y, dX, dY); });
}
