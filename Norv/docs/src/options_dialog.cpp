#include "docs/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <optional>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkPathDialog.h"
#include "detail.h"
#include "platform/messagebox.h"
#include "texts/texts.h"

namespace docs {

namespace {

constexpr const char* kApp = "Norvalis2";

QString text(int32_t n) { return QString::fromStdString(texts::GetResString(n)); }
std::string title() { return texts::GetResString(2501); }

// The number boxes: key, box, default, refusal text.
struct Number {
  const char* key;
  int index;
  const char* def;
  int32_t refusal;
};
constexpr Number kNumbers[] = {{"FrameWidth", 2, "20", 50029}, {"TTDelayWW", 0, "100", 50030},
                               {"TTDelayBoard", 1, "300", 50031}};

// The check boxes in the order their keys are written, with their texts and the number box whose
// key follows theirs (an index into kNumbers, -1 none).
struct Flag {
  const char* key;
  int index;
  int32_t caption;
  int number;
};
constexpr Flag kFlags[] = {{"AutoOpen", 1, 50016, -1},      {"LastWS", 13, 50018, -1},
                           {"AutoRun", 5, 50022, -1},       {"Time", 2, 50036, -1},
                           {"AdvProt", 3, 50037, -1},       {"saveANDstart", 6, 50023, -1},
                           {"CopyWithFrame", 14, 50019, 0}, {"PinDescr", 8, 50024, -1},
                           {"WhiteBackgr", 10, 50017, -1},  {"BalloonTipWW", 15, 50020, 1},
                           {"BalloonTipBoard", 16, 50021, 2}};

std::optional<int32_t> wholeNumber(const QString& s) {
  const std::string t = s.trimmed().toStdString();
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string flagText(bool on) { return on ? "True" : "False"; }

template <class F>
void trap(const char* procedure, F&& f) {
  detail::trap("frmOptions", procedure, std::forward<F>(f));
}

}  // namespace

OptionsDialog::OptionsDialog(std::function<bool(const char*)> formOpen, QWidget* owner)
    : QDialog(owner), formOpen_(std::move(formOpen)) {
  setObjectName("frmOptions");
  setWindowTitle(text(50009).remove('&'));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* dataFrame = new QGroupBox("Datenpfad", this);
  dataFrame->setObjectName("fraDataPath");
  auto* dataGrid = new QGridLayout(dataFrame);
  optDataPath_[0] = new QRadioButton(text(50011), dataFrame);
  optDataPath_[1] = new QRadioButton(text(50012), dataFrame);
  text1_[3] = new QLineEdit(dataFrame);
  btnSearch_ = new QPushButton("...", dataFrame);
  btnSearch_->setObjectName("btnSearch");
  btnSearch_->setFixedWidth(30);
  dataGrid->addWidget(optDataPath_[0], 0, 0, 1, 2);
  dataGrid->addWidget(optDataPath_[1], 1, 0, 1, 2);
  dataGrid->addWidget(text1_[3], 2, 0);
  dataGrid->addWidget(btnSearch_, 2, 1);

  auto* pathFrame = new QGroupBox(text(50010), this);
  pathFrame->setObjectName("fraPathSave");
  auto* pathRows = new QVBoxLayout(pathFrame);
  optRelPath_[0] = new QRadioButton(text(50014), pathFrame);
  optRelPath_[1] = new QRadioButton(text(50013), pathFrame);
  pathRows->addWidget(optRelPath_[0]);
  pathRows->addWidget(optRelPath_[1]);

  auto* wsFrame = new QGroupBox(text(50025), this);
  wsFrame->setObjectName("fraWS");
  auto* wsGrid = new QGridLayout(wsFrame);
  for (int i : {0, 1, 2}) text1_[i] = new QLineEdit(wsFrame);
  int row = 0;
  for (int index : {1, 13, 5, 3, 2, 6, 14, 8, 10, 15, 16}) {
    const Flag& f = *std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& g) { return g.index == index; });
    auto* box = new QCheckBox(text(f.caption), wsFrame);
    check1_[index] = box;
    auto* line = new QHBoxLayout;
    if (index == 13) line->addSpacing(20);
    line->addWidget(box, 1);
    if (f.number >= 0) {
      QLineEdit* number = text1_[kNumbers[f.number].index];
      line->addWidget(new QLabel(text(index == 14 ? 50027 : 50026), wsFrame));
      number->setFixedWidth(50);
      line->addWidget(number);
    }
    wsGrid->addLayout(line, row++, 0);
  }
  for (int i = 0; i < 4; ++i) text1_[i]->setObjectName(QString("Text1_%1").arg(i));
  for (int i = 0; i < 2; ++i) {
    optDataPath_[i]->setObjectName(QString("optDataPath_%1").arg(i));
    optRelPath_[i]->setObjectName(QString("optRelPath_%1").arg(i));
  }
  for (int i = 0; i < 17; ++i)
    if (check1_[i] != nullptr) check1_[i]->setObjectName(QString("Check1_%1").arg(i));

  auto* ok = new QPushButton(text(1), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(text(2), this);
  cancel->setObjectName("cmdCancel");
  cmdApply_ = new QPushButton(text(50015), this);
  cmdApply_->setObjectName("cmdApply");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(cmdApply_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dataFrame);
  layout->addWidget(pathFrame);
  layout->addWidget(wsFrame);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int i = 0; i < 2; ++i) {
    connect(optDataPath_[i], &QRadioButton::clicked, this, [this, i] { optDataPath_Click(i); });
    connect(optRelPath_[i], &QRadioButton::clicked, this, [this] { changed(); });
  }
  for (QCheckBox* box : check1_)
    if (box != nullptr)
      connect(box, &QCheckBox::clicked, this, [this] {
        changed();
        UpdateEnabledStates();
      });
  for (QLineEdit* box : text1_) connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
  connect(btnSearch_, &QPushButton::clicked, this, [this] { trap("btnSearch_Click", [this] { btnSearch_Click(); }); });
  connect(ok, &QPushButton::clicked, this, [this] { trap("cmdOK_Click", [this] { cmdOK_Click(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdApply_, &QPushButton::clicked, this, [this] { trap("cmdApply_Click", [this] { cmdApply_Click(); }); });
  trap("Form_Load", [this] { load(); });
}

void OptionsDialog::load() {
  const zkCommon common;
  const std::string relPath = common.ReadKey(kApp, "RelPathSave", "0");
  const std::string dataPath = common.ReadKey(kApp, "DataPath", "0");
  if (relPath == "0" || relPath == "1") optRelPath_[relPath == "1"]->setChecked(true);
  if (dataPath == "0" || dataPath == "1") {
    optDataPath_[dataPath == "1"]->setChecked(true);
    optDataPath_Click(dataPath == "1");
  } else {
    optDataPath_Click(0);
  }
  text1_[3]->setText(QString::fromStdString(common.ReadKey(kApp, "DataPathCustom", "")));
  for (const Flag& f : kFlags) check1_[f.index]->setChecked(common.ReadKeyF(kApp, f.key, false));
  for (const Number& n : kNumbers) text1_[n.index]->setText(QString::fromStdString(common.ReadKey(kApp, n.key, n.def)));
  cmdApply_->setEnabled(false);
  UpdateEnabledStates();
}

void OptionsDialog::changed() { cmdApply_->setEnabled(true); }

void OptionsDialog::optDataPath_Click(int i) {
  changed();
  zkForm().EnableVbWindow(text1_[3], i == 1);
  btnSearch_->setEnabled(i == 1);
}

void OptionsDialog::UpdateEnabledStates() {
  check1_[13]->setEnabled(check1_[1]->isChecked());
  zkForm().EnableVbWindow(text1_[2], check1_[14]->isChecked());
}

void OptionsDialog::btnSearch_Click() {
  zkPathDialog dialog;
  dialog.InitDir(text1_[3]->text().toStdString());
  dialog.MustExist = true;
  dialog.Language(0);
  dialog.SHOW();
  if (dialog.Path.empty()) return;
  // Without its closing separator, as the key stores it; the root folder keeps its only one.
  text1_[3]->setText(QString::fromStdString(zkFile().zkPathRemoveBackslash(dialog.Path)));
}

bool OptionsDialog::ValidateInput() {
  const auto refuse = [](const std::string& message, QLineEdit* box) {
    plat::messageBox(message, title(), plat::MB_ICONERROR);
    box->setFocus();
    return false;
  };
  if (optDataPath_[1]->isChecked() && !zkFile().zkPathIsDirectory(text1_[3]->text().toStdString()))
    return refuse(texts::GetResString(50028), text1_[3]);
  for (const Number& n : kNumbers) {
    const std::optional<int32_t> v = wholeNumber(text1_[n.index]->text());
    if (!v) return refuse(MCommon::GetLangStr(10011), text1_[n.index]);
    if (*v < 0) return refuse(texts::GetResString(n.refusal), text1_[n.index]);
  }
  return true;
}

void OptionsDialog::NoteRestartNeeded() {
  const zkCommon common;
  const auto note = [](int32_t number) { plat::messageBox(texts::GetResString(number), title(), plat::MB_ICONINFORMATION); };
  const std::string dataPath = common.ReadKey(kApp, "DataPath", "0");
  const bool custom = optDataPath_[1]->isChecked();
  if ((custom || optDataPath_[0]->isChecked()) && dataPath != (custom ? "1" : "0")) return note(50032);
  if (custom && text1_[3]->text().toStdString() != common.ReadKey(kApp, "DataPathCustom", "")) return note(50032);
  const bool watchChanged = text1_[0]->text().toStdString() != common.ReadKey(kApp, "TTDelayWW", "100") ||
                            check1_[15]->isChecked() != common.ReadKeyF(kApp, "BalloonTipWW", false);
  if (watchChanged && formOpen_ && formOpen_("frmDocWatch")) return note(50034);
  const bool boardChanged = text1_[1]->text().toStdString() != common.ReadKey(kApp, "TTDelayBoard", "300") ||
                            check1_[16]->isChecked() != common.ReadKeyF(kApp, "BalloonTipBoard", false);
  if (boardChanged && formOpen_ && formOpen_("frmDocWorkSpace")) note(50033);
}

void OptionsDialog::SaveSettings() {
  const zkCommon common;
  const auto write = [&](const char* key, const std::string& value) {
    trap("SaveSettings", [&] { common.WriteKey(kApp, key, value); });
  };
  for (auto [key, group] : {std::pair{"RelPathSave", optRelPath_}, {"DataPath", optDataPath_}}) {
    if (group[0]->isChecked()) write(key, "0");
    else if (group[1]->isChecked()) write(key, "1");
    if (std::string(key) == "DataPath")
      write("DataPathCustom", zkFile().zkPathRemoveBackslash(text1_[3]->text().toStdString()));
  }
  for (const Flag& f : kFlags) {
    write(f.key, flagText(check1_[f.index]->isChecked()));
    if (f.number < 0) continue;
    const Number& n = kNumbers[f.number];
    write(n.key, std::to_string(wholeNumber(text1_[n.index]->text()).value_or(0)));
  }
}

void OptionsDialog::cmdApply_Click() {
  if (!ValidateInput()) return;
  NoteRestartNeeded();
  SaveSettings();
  cmdApply_->setEnabled(false);
}

void OptionsDialog::cmdOK_Click() {
  if (!ValidateInput()) return;
  NoteRestartNeeded();
  SaveSettings();
  accept();
}

}  // namespace docs
