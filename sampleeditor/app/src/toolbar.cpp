// The picture tool bar of tabs 2 and 3: stepping through the pictures, autoplay with its speed
// slider, the target folder of cut regions and the save button with its three modes.
#include <QMenu>
#include <charconv>
#include <cmath>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPathDialog.h"
#include "platform/paths.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/toolbar_images.h"

namespace {

struct ToolbarButtonDef {
  const char* key;  // empty: a separator
  int image;
  const char* tip;
};

constexpr ToolbarButtonDef kButtons[] = {
    {"btnFR", 3, "erstes Bild"},    {"btnR", 1, "vorheriges Bild"}, {"btnF", 2, "nächstes Bild"},
    {"btnFF", 4, "letztes Bild"},   {"", 0, nullptr},               {"btnLoop", 5, "Autoplay"},
    {"btnStop", 6, "Stop"},         {"", 0, nullptr},               {"btnPath", 7, "Pfad"},
};

// The save button's menu: key, text and the image the button takes (the entry's tag).
struct SaveEntry {
  const char* key;
  const char* text;
  int image;
};
constexpr SaveEntry kSaveEntries[] = {
    {"btnSaveROI", "Region speichern", 8},
    {"btnSaveAllROI", "Alle Regionen speichern", 9},
    {"btnSaveAllROI2", "Alle Regionen aller Bilder speichern", 10},
};

const SaveEntry* saveEntry(const std::string& key) {
  for (const SaveEntry& e : kSaveEntries)
    if (plat::iequals(e.key, key)) return &e;
  return nullptr;
}

}  // namespace

void frmStich::InitToolbar() {
  Toolbar1->clear();
  for (const ToolbarButtonDef& b : kButtons) {
    if (*b.key == '\0') {
      Toolbar1->addSeparator();
      continue;
    }
    QAction* action = Toolbar1->addAction(stich::app::ToolbarImage(b.image), QString::fromUtf8(b.tip));
    action->setObjectName(b.key);
    action->setToolTip(QString::fromUtf8(b.tip));
    const std::string key = b.key;
    connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
  }
  saveButton_ = new QToolButton(Toolbar1);
  saveButton_->setObjectName("btnSaveButton");
  saveButton_->setPopupMode(QToolButton::MenuButtonPopup);
  saveMenu_ = new QMenu(saveButton_);
  for (const SaveEntry& e : kSaveEntries) {
    QAction* entry = saveMenu_->addAction(stich::app::ToolbarImage(e.image), QString::fromUtf8(e.text));
    entry->setObjectName(e.key);
    entry->setData(e.image);
    const std::string key = e.key;
    connect(entry, &QAction::triggered, this, [this, key] { Toolbar1_ButtonMenuClick(key); });
  }
  saveButton_->setMenu(saveMenu_);
  connect(saveButton_, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick("btnSave"); });
  QAction* save = Toolbar1->addWidget(saveButton_);
  save->setObjectName("btnSave");
  Toolbar1_ButtonMenuClick(kSaveModeKeys[0]);

  Toolbar1->adjustSize();
  Toolbar1->move(0, 0);
  Slider1->move(Toolbar1->x() + Toolbar1->width(), (Toolbar1->height() - Slider1->sizeHint().height()) / 2);
  Slider1->resize(Slider1->width(), Slider1->sizeHint().height());
  txtTime->setGeometry(Slider1->x() + Slider1->width(), 0, txtTime->width(), Toolbar1->height());
  fraPlayer->resize(txtTime->x() + txtTime->width(), Toolbar1->height());
  EnableToolbar1(false);
}

QAction* frmStich::ToolbarButton(const std::string& key) const {
  for (QAction* a : Toolbar1->actions())
    if (a->objectName().toStdString() == key) return a;
  return nullptr;
}

void frmStich::EnableToolbar1(bool f) {
  for (QAction* a : Toolbar1->actions()) a->setEnabled(f);
}

void frmStich::Toolbar1_ButtonMenuClick(const std::string& key) {
  const SaveEntry* entry = saveEntry(key);
  if (entry == nullptr) return;
  saveTag_ = entry->key;
  saveButton_->setIcon(stich::app::ToolbarImage(entry->image));
  saveButton_->setToolTip(QString::fromUtf8(entry->text));
}

void frmStich::Toolbar1_ButtonClick(const std::string& key) {
  const int32_t count = lvCItems->topLevelItemCount();
  if (count == 0) return;
  const QList<QTreeWidgetItem*> selected = lvCItems->selectedItems();
  const int32_t n = selected.isEmpty() ? 0 : lvCItems->indexOfTopLevelItem(selected.first()) + 1;
  auto is = [&key](const char* k) { return plat::iequals(key, k); };
  if (is("btnFR")) {
    SelectPicture(1);
  } else if (is("btnFF")) {
    SelectPicture(count);
  } else if (is("btnR")) {
    // With no picture selected the step goes back from before the first, to the last picture,
    // as "btnF" then goes on to the first.
    SelectPicture(n <= 1 ? count : n - 1);
  } else if (is("btnF")) {
    SelectPicture(n == count ? 1 : n + 1);
  } else if (is("btnLoop")) {
    AutoplayStep();
    Timer2->Enabled(true);
    ToolbarButton("btnLoop")->setEnabled(false);
    ToolbarButton("btnStop")->setEnabled(true);
  } else if (is("btnStop")) {
    Timer2->Enabled(false);
    ToolbarButton("btnLoop")->setEnabled(true);
    ToolbarButton("btnStop")->setEnabled(false);
  } else if (is("btnPath")) {
    zkPathDialog dialog;
    dialog.Caption("Zielverzeichnis");
    dialog.InitDir(m_PathROI);
    dialog.MakeDir = true;
    dialog.SHOW();
    if (!dialog.Path.empty()) m_PathROI = dialog.Path;
  } else if (is("btnSave")) {
    for (int32_t mode = 0; mode < 3; ++mode)
      if (plat::iequals(saveTag_, kSaveModeKeys[mode])) SaveRegions(mode);
  }
}

void frmStich::AutoplayStep() {
  const int32_t count = lvCItems->topLevelItemCount();
  if (count == 0) return;
  const QList<QTreeWidgetItem*> selected = lvCItems->selectedItems();
  const int32_t n = selected.isEmpty() ? 0 : lvCItems->indexOfTopLevelItem(selected.first()) + 1;
  SelectPicture(n == count ? 1 : n + 1);
}

void frmStich::Slider1_Change() {
  const int v = Slider1->value();
  Timer2->Interval(static_cast<int32_t>(std::lround(40.0 * std::pow(1.4, v))));
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, Timer2->Interval() / 1000.0,
                                 std::chars_format::fixed, 1).ptr;
  txtTime->setText(" " + QString::fromLatin1(digits, static_cast<int>(end - digits)) + "s");
}
