// The set's pictures on the tab "Stichprobe anlegen" (the chooser, adding and removing, double
// selection, previews), the class assignment on the tab "Klassen festlegen", and the buttons
// below the tabs.
#include <QApplication>
#include <QProcess>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "sampleeditor/app/frmError.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mListView.h"
#include "sampleeditor/app/toolbar_images.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkPictureBox.h"

namespace {

bool endsWithSeparator(const std::string& s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

// The folder without its trailing separator; the root of a volume ("/") keeps its one, since
// without it the name would be empty and list nothing.
std::string withoutSeparator(std::string s) {
  if (s.size() > 1 && endsWithSeparator(s)) s.pop_back();
  return s;
}

std::string join(const std::string& folder, const std::string& file) {
  return endsWithSeparator(folder) ? folder + file : folder + "/" + file;
}

// A chooser row: the chooser keeps its rows in the order of the sort column's text, letter case
// ignored, as the folder listing is.
class ChooserItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int c = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

// --- The chooser ----------------------------------------------------------------------------

void frmStich::btnPath_Click() {
  m_PathDialog.InitDir(m_Path);
  m_PathDialog.MustExist = true;
  m_PathDialog.SHOW();
  if (m_PathDialog.Path.empty()) return;
  m_Path = withoutSeparator(m_PathDialog.Path);
  ListFolder(m_Path);
}

void frmStich::ListFolder(const std::string& folder) {
  m_Path = withoutSeparator(folder);
  ShowPath(folder);
  if (nameFromFolder_ && cboSets->currentText().isEmpty()) {
    const std::string plain = withoutSeparator(folder);
    const size_t cut = plain.find_last_of("/\\");
    const QString name = QString::fromStdString(cut == std::string::npos ? plain : plain.substr(cut + 1));
    cboSets->setEditText(name);
    recordSetName(name);
  }
  // The hidden file list Datei1 holds every file of the folder; the chooser takes the bitmaps.
  Datei1->clear();
  for (const plat::DirEntry& entry : plat::listFolder(m_Path))
    if ((entry.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) == 0) Datei1->addItem(QString::fromStdString(entry.name));
  Datei1->setProperty("Path", QString::fromStdString(m_Path));
  ListView1->clear();
  const zkFile files;
  const QIcon icon = stich::app::PictureIcon();
  ListView1->setSortingEnabled(false);
  for (int i = 0; i < Datei1->count(); ++i) {
    const std::string name = Datei1->item(i)->text().toStdString();
    if (!plat::iequals(files.GetExtension(name), "bmp")) continue;
    auto* item = new ChooserItem(ListView1, {QString::fromStdString(name)});
    item->setIcon(0, icon);
  }
  ListView1->setSortingEnabled(true);
}

void frmStich::ShowPath(const std::string& folder) {
  std::string text = zkCommon().GetShortText(txtPath->font(), folder, std::max(txtPath->width() - 8, 1));
  if (!text.empty() && !endsWithSeparator(text)) text += "/";
  txtPath->setText(QString::fromStdString(text));
}

std::string frmStich::chooserPath(const QTreeWidgetItem* item) const {
  return join(m_Path, item->text(0).toStdString());
}

void frmStich::AddItem(int32_t i) {
  const QTreeWidgetItem* chooserItem = ListView1->topLevelItem(i - 1);
  if (chooserItem == nullptr) return;
  state_.AddPicture(m_Path, chooserItem->text(0).toStdString());
  const int32_t k = state_.PictureCount();
  Filling filling(updating_);
  auto* row = new QTreeWidgetItem(ListView2, {chooserItem->text(0), QString::fromStdString(m_Path)});
  row->setIcon(0, chooserItem->icon(0));
  auto* item = new QTreeWidgetItem(lvCItems, {chooserItem->text(0), QString()});
  item->setIcon(0, chooserItem->icon(0));
  setClassColumn(k);
}

void frmStich::btnUe_Click() {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (!item->isSelected()) continue;
    if (state_.CheckDouble(chooserPath(item))) AddItem(i + 1);
    state_.m_Saved = false;
  }
  SetItemCount(state_.PictureCount());
}

void frmStich::btnUeA_Click() {
  SetBusy(true);
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    if (state_.CheckDouble(chooserPath(item))) AddItem(i + 1);
  }
  SetBusy(false);
  if (ListView1->topLevelItemCount() > 0) state_.m_Saved = false;
  SetItemCount(state_.PictureCount());
}

void frmStich::removePictures(std::vector<int32_t> positions) {
  std::sort(positions.begin(), positions.end(), std::greater<>());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::vector<std::string> removed;
  for (int32_t k : positions)
    if (k >= 1 && k <= state_.PictureCount()) removed.push_back(state_.ItemPath(k));
  state_.RemovePictures(positions);
  {
    Filling filling(updating_);
    for (int32_t k : positions) {
      delete ListView2->takeTopLevelItem(k - 1);
      delete lvCItems->takeTopLevelItem(k - 1);
    }
  }
  dropRemovedPicture(removed);
}

void frmStich::btnR_Click() {
  std::vector<int32_t> positions;
  for (int i = 0; i < ListView2->topLevelItemCount(); ++i)
    if (ListView2->topLevelItem(i)->isSelected()) positions.push_back(i + 1);
  removePictures(std::move(positions));
  SetItemCount(state_.PictureCount());
}

void frmStich::btnRA_Click() {
  std::vector<std::string> removed;
  for (int32_t k = 1; k <= state_.PictureCount(); ++k) removed.push_back(state_.ItemPath(k));
  state_.RemoveAllPictures();
  {
    Filling filling(updating_);
    ListView2->clear();
    lvCItems->clear();
  }
  dropRemovedPicture(removed);
  SetItemCount(0);
}

void frmStich::chkDouble_Click() {
  state_.SetDoubleSelection(chkDouble->isChecked());
  const int32_t before = state_.PictureCount();
  if (chkDouble->isChecked() || before == 0) return;
  SetBusy(true);
  for (int32_t p = 1; p < state_.PictureCount();) {
    int32_t twin = 0;
    for (int32_t q = p + 1; q <= state_.PictureCount() && twin == 0; ++q)
      if (plat::iequals(state_.ItemPath(q), state_.ItemPath(p))) twin = q;
    if (twin == 0)
      ++p;
    else
      removePictures({twin});
  }
  SetBusy(false);
  if (state_.PictureCount() != before) {
    state_.m_Saved = false;
    SetItemCount(state_.PictureCount());
  }
}

void frmStich::previewChooser(QTreeWidgetItem* item) {
  if (item != nullptr) loadPicture(chooserPath(item), true);
}

void frmStich::previewSet(QTreeWidgetItem* item) {
  const int k = ListView2->indexOfTopLevelItem(item) + 1;
  if (k >= 1) loadPicture(state_.ItemPath(k), true);
}

// --- Class assignment ------------------------------------------------------------------------

void frmStich::lvCItems_Click(int32_t k) {
  if (k < 1 || k > state_.PictureCount()) return;
  const uint32_t choice = ++pictureChoices_;
  QApplication::processEvents();
  // A picture chosen meanwhile is on view with its row and info line; this one would put its own
  // picture under the other's row, whose picture the next class button would then class.
  if (choice != pictureChoices_ || k > state_.PictureCount()) return;
  loadPicture(state_.ItemPath(k), true);
  // The picture box lets events through as it loads too.
  if (choice != pictureChoices_) return;
  SetBusy(true);
  mListView::DeselectAll(ListView2);
  if (QTreeWidgetItem* row = ListView2->topLevelItem(k - 1)) {
    row->setSelected(true);
    ListView2->scrollToItem(row);
  }
  ShowInfo();
  SetBusy(false);
}

void frmStich::zkButtonList1_Click(int32_t Index) {
  const QList<QTreeWidgetItem*> selected = lvCItems->selectedItems();
  if (selected.isEmpty()) return;
  const int32_t p = lvCItems->indexOfTopLevelItem(selected.first()) + 1;
  if (Index < 0 || Index >= state_.ClassCount()) return;
  state_.SetPictureClass(p, regionShown(), Index);
  setClassColumn(p);
  if (p == state_.PictureCount()) {
    SelectPicture(1);
    QApplication::beep();
  } else {
    SelectPicture(p + 1);
  }
  lvCItems->setFocus();
}

// --- The buttons below the tabs --------------------------------------------------------------

void frmStich::btnSave_Click() { state_.m_Saved = SaveSet(cboSets->currentText().toStdString()); }

void frmStich::btnOK_Click() { close(); }

void frmStich::btnAbbr_Click() {
  Timer1->Enabled(false);
  Timer2->Enabled(false);
  state_.m_Saved = true;
  delete frmError_;
  frmSave_.reset();
  QApplication::processEvents();
  close();
}

void frmStich::btnGrab_Click() {
  const std::string program = stich::GrabberPath(state_.ProgramFolder());
  if (!QProcess::startDetached(QString::fromStdString(program), {},
                               QString::fromStdString(state_.ProgramFolder())))
    plat::messageBox(zkCommon().Anfü(program) + " nicht auffindbar!", stich::kCaption, plat::MB_ICONERROR);
}
