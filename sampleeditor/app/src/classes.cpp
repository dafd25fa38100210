// The classes on the tab "Klassen festlegen": new, rename, delete, the standard class and the
// class descriptions.
#include <QTimer>

#include "Ostrakit/zkCommon.h"
#include "platform/messagebox.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mListView.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkButtonList.h"

void frmStich::refuseName(QTreeWidgetItem* item, const std::string& oldName, const std::string& why) {
  plat::messageBox(why, stich::kCaption, plat::MB_OK | plat::MB_ICONERROR);
  {
    Filling filling(updating_);
    item->setText(0, QString::fromStdString(oldName));
  }
  QTreeWidget* list = item->treeWidget();
  QTimer::singleShot(0, list, [list, item] { list->editItem(item, 0); });
}

int32_t frmStich::SelectedClass() const { return mListView::GetSelectedIndex(lvCClasses); }

void frmStich::btnCNew_Click() {
  const int32_t p = state_.NewClass();
  const std::string& name = state_.Class(p).Name;
  QTreeWidgetItem* item = nullptr;
  {
    Filling filling(updating_);
    item = new QTreeWidgetItem(lvCClasses, {QString::fromStdString(name), QString(), QString(), QString::number(p)});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    zkButtonList1->Add(name);
    cboStdClass->addItem(QString::fromStdString(name));
    cboStdClass->setCurrentIndex(state_.StdClass());
  }
  if (p == 1) txtCDescription->setEnabled(true);
  m_CurClass = p;
  if (p == 2) btnCDel->setEnabled(true);
  lvCClasses->clearSelection();
  lvCClasses->setCurrentItem(item);
  if (lvCClasses->isVisible()) lvCClasses->setFocus();
  lvCClasses->editItem(item, 0);
}

void frmStich::btnCRename_Click() {
  lvCClasses->setFocus();
  const int32_t p = SelectedClass();
  if (p > 0) lvCClasses->editItem(lvCClasses->topLevelItem(p - 1), 0);
}

void frmStich::classRenamed(QTreeWidgetItem* item) {
  const int32_t s = lvCClasses->indexOfTopLevelItem(item) + 1;
  if (s < 1) return;
  const std::string text = item->text(0).toStdString();
  if (const std::string why = stich::ClassNameRefusal(text, state_.m_SetForm.form); !why.empty()) {
    refuseName(item, state_.Class(s).Name, why);
    return;
  }
  if (!state_.RenameClass(s, text)) {
    refuseName(item, state_.Class(s).Name, stich::kNameInUse);
    return;
  }
  {
    Filling filling(updating_);
    const int shown = cboStdClass->currentIndex();
    cboStdClass->setItemText(s - 1, QString::fromStdString(text));
    cboStdClass->setCurrentIndex(shown);
  }
  zkButtonList1->Rename(static_cast<int16_t>(s - 1), QString::fromStdString(text));
  showRegionClasses();
}

void frmStich::lvCClasses_DeleteKey() {
  const int32_t d = SelectedClass();
  if (d == 0 || state_.ClassCount() < 2) return;
  const std::string question = "Soll " + zkCommon().Anfü(state_.Class(d).Name) + " wirklich gelöscht werden?";
  if (plat::messageBox(question, stich::kCaption, plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK)
    btnCDel_Click();
}

void frmStich::btnCDel_Click() {
  const int32_t d = SelectedClass();
  if (d == 0 || state_.ClassCount() < 2) return;
  state_.DeleteClass(d);
  // The class that takes the deleted one's place (the one before it when the last went) is the
  // chosen one: the list selects it and the description box shows and edits its description.
  m_CurClass = std::min(d, state_.ClassCount());
  showClasses();
  {
    Filling filling(updating_);
    QTreeWidgetItem* item = lvCClasses->topLevelItem(m_CurClass - 1);
    lvCClasses->setCurrentItem(item);
    item->setSelected(true);
    txtCDescription->setPlainText(QString::fromStdString(state_.Class(m_CurClass).Description));
  }
  cboROI_Click();
}

void frmStich::btnCStd_Click() {
  const int32_t p = SelectedClass();
  if (p == 0) return;
  bool all = true;
  if (lvCItems->topLevelItemCount() > 0) {
    const std::string question = "Soll gleichzeitig allen Stichprobenelementen " +
                                 zkCommon().Anfü(state_.Class(p).Name) + " zugewiesen werden?";
    switch (plat::messageBox(question, stich::kCaption,
                             plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON2)) {
      case plat::IDYES: all = true; break;
      case plat::IDNO: all = false; break;
      default: return;
    }
  }
  SetStdClass(all);
}

void frmStich::SetStdClass(bool fAll) {
  const int32_t p = SelectedClass();
  if (p == 0) return;
  state_.ShownRegion = regionShown();
  state_.SetStdClass(p, fAll);
  setStdMark();
  if (fAll) showRegionClasses();
}
