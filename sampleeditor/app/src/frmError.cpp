#include "sampleeditor/app/frmError.h"

#include <QHeaderView>
#include <QResizeEvent>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkSaveWidget.h"
#include "platform/messagebox.h"
#include "platform/qt/file_dialog.h"
#include "sampleeditor/folders.h"

namespace {

constexpr const char* kErrorCaption = "Stichprobeneditor";
constexpr int kGap = 5;

}  // namespace

frmError::frmError(stich::EditorState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("frmError");
  setWindowTitle(kErrorCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  lblTop = new QLabel("Folgende Dateien konnten nicht gefunden werden:", this);
  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName("ListView1");
  ListView1->setHeaderLabels({"Index", "Datei"});
  ListView1->setRootIsDecorated(false);
  ListView1->setColumnWidth(0, 50);
  ListView1->setColumnWidth(1, 400);
  lblQuestion = new QLabel(this);
  lblQuestion->setWordWrap(true);
  lblQuestion->setText(
      "Wenn Sie kein anderes Verzeichnis angeben werden die nicht auffindbaren Dateien aus der "
      "Stichprobe entfernt!\n\nMöchten Sie nach den entsprechenden Dateien suchen?");
  btnSearch = new QPushButton("Suchen", this);
  btnDel = new QPushButton("Löschen", this);
  btnAbbr = new QPushButton("Abbrechen", this);
  btnSearch->setDefault(true);
  btnSearch->setAutoDefault(true);
  btnDel->setAutoDefault(false);
  btnAbbr->setAutoDefault(false);
  connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
  connect(btnDel, &QPushButton::clicked, this, [this] { btnDel_Click(); });
  connect(btnAbbr, &QPushButton::clicked, this, [this] { btnAbbr_Click(); });
  resize(480, 320);
  fillList();

  storeLayout(false);
}

frmError::~frmError() {
  try {
    storeLayout(true);
  } catch (const std::exception&) {
    // A settings store that cannot be written loses the dialog's place, nothing else.
  }
}

void frmError::storeLayout(bool write) {
  zkSave save;
  save.Application = stich::kApplication;
  save.Section = "Error";
  ostrakit::WidgetForm form(*this, false);
  ostrakit::TreeWidgetListView list(*ListView1);
  save.Form = &form;
  if (write) {
    save.WritePosition();
    save.WriteListView(list);
  } else {
    save.ReadPosition();
    save.ReadListView(list);
  }
}

void frmError::fillList() {
  ListView1->clear();
  for (const stich::MissingPicture& m : state_.Missing())
    new QTreeWidgetItem(ListView1, {QString::number(m.Index), QString::fromStdString(m.Location)});
}

int32_t frmError::SearchFolder() {
  if (ListView1->topLevelItemCount() == 0) return -1;
  QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  QTreeWidgetItem* row = selected.isEmpty() ? ListView1->topLevelItem(0) : selected.first();
  const zkFile files;
  const std::string preset = files.GetFile(row->text(1).toStdString());

  QFileDialog dialog(this, "Datei öffnen", QString::fromStdString(state_.DataPath()),
                     "Windows-Bitmap (*.bmp)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.selectFile(QString::fromStdString(preset));
  commonDialog_ = &dialog;
  const bool accepted = plat::qt::runFileDialog(dialog) == QDialog::Accepted;
  commonDialog_ = nullptr;
  const QStringList chosen = dialog.selectedFiles();
  if (!accepted || chosen.isEmpty()) return -1;
  const std::string file = chosen.first().toStdString();
  if (!files.CheckFile(file, "")) return -1;

  const std::string folder = files.GetPath(file);
  for (int i = 0; i < ListView1->topLevelItemCount();) {
    QTreeWidgetItem* item = ListView1->topLevelItem(i);
    const std::string candidate = folder + "/" + files.GetFile(item->text(1).toStdString());
    if (!files.CheckFile(candidate, "")) {
      ++i;
      continue;
    }
    const int32_t k = item->text(0).toInt();
    state_.SetPictureFolder(k, folder);
    state_.RemoveMissing(k);
    delete item;
  }
  return ListView1->topLevelItemCount();
}

void frmError::btnSearch_Click() {
  for (;;) {
    const int32_t left = SearchFolder();
    if (left < 0) return;
    if (left > 0) {
      if (plat::messageBox("Nicht alle Elemente konnten zugewiesen werden.\r\nMöchten Sie erneut suchen?",
                           kErrorCaption, plat::MB_OKCANCEL | plat::MB_ICONQUESTION) != plat::IDOK)
        return;
      continue;
    }
    plat::messageBox("Alle Elemente konnten erfolgreich zugewiesen werden.", kErrorCaption,
                     plat::MB_OK | plat::MB_ICONINFORMATION);
    ExitState = stich::kExitAllFound;
    QDialog::done(QDialog::Accepted);
    return;
  }
}

void frmError::btnDel_Click() {
  if (plat::messageBox("Sind Sie sicher, daß Sie die restlichen Dateien aus der Stichprobe entfernen möchten?",
                       kErrorCaption, plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
    return;
  ExitState = stich::kExitRemove;
  QDialog::done(QDialog::Accepted);
}

void frmError::btnAbbr_Click() {
  ExitState = stich::kExitCancelled;
  QDialog::done(QDialog::Rejected);
}

void frmError::reject() { btnAbbr_Click(); }

void frmError::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  arrange();
}

void frmError::arrange() {
  const int w = width();
  const int h = height();
  lblTop->setGeometry(kGap, kGap, w - 2 * kGap, lblTop->sizeHint().height());
  const QSize b = btnAbbr->sizeHint().expandedTo(QSize(80, 0));
  const int top = h - kGap - b.height();
  btnAbbr->setGeometry(w - kGap - b.width(), top, b.width(), b.height());
  btnDel->setGeometry(btnAbbr->x() - kGap - b.width(), top, b.width(), b.height());
  btnSearch->setGeometry(btnDel->x() - kGap - b.width(), top, b.width(), b.height());
  const int qh = lblQuestion->heightForWidth(w - 2 * kGap);
  lblQuestion->setGeometry(kGap, top - kGap - qh, w - 2 * kGap, qh);
  const int listTop = lblTop->geometry().bottom() + 1 + kGap;
  ListView1->setGeometry(kGap, listTop, w - 2 * kGap, lblQuestion->y() - kGap - listTop);
}
