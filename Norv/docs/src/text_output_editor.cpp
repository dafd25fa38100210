// The Text Out box's parameter editor.
#include "docs/text_output_editor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Ostrakit/zkForm.h"
#include "docs/texts.h"
#include "up_down.h"

namespace docs {

namespace {

QString text(int32_t id) { return QString::fromStdString(GetResString(id)); }

QFrame* line(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

frmCfgTxtOut::frmCfgTxtOut(QWidget* owner) : HostEditorForm(owner) {
  setWindowTitle(text(2466));
  chkMCountAll = new QCheckBox(text(2467), this);
  lblMCount = new QLabel(text(2469), this);
  txtMaxMCount = new QLineEdit(this);
  udMaxMCount = new UpDown(*txtMaxMCount, 0, 2147483647, this);
  chkLengthAll = new QCheckBox(text(2468), this);
  lblLength = new QLabel(text(2470), this);
  txtMaxLength = new QLineEdit(this);
  udMaxLength = new UpDown(*txtMaxLength, 0, 2147483647, this);
  optView[0] = new QRadioButton(text(2476), this);
  lblKomma = new QLabel(text(2471), this);
  txtDigits = new QLineEdit(this);
  udDigits = new UpDown(*txtDigits, 1, 15, this);
  chkIndex = new QCheckBox(text(2472), this);
  chkONames = new QCheckBox(text(2473), this);
  chkMInfo = new QCheckBox(text(2474), this);
  optView[1] = new QRadioButton(text(2475), this);
  btnOK = new QPushButton(text(1), this);
  btnAbbr = new QPushButton(text(2), this);
  btnOK->setDefault(true);
  for (QLineEdit* e : {txtMaxMCount, txtMaxLength, txtDigits}) e->setFixedWidth(70);

  auto* grid = new QGridLayout;
  auto countRow = [&](int row, QCheckBox* all, QLabel* label, QLineEdit* edit, UpDown* ud) {
    grid->addWidget(all, row, 0, 1, 2);
    auto* h = new QHBoxLayout;
    h->addWidget(label);
    h->addWidget(edit);
    h->addWidget(ud);
    grid->addLayout(h, row, 2);
  };
  countRow(0, chkMCountAll, lblMCount, txtMaxMCount, udMaxMCount);
  countRow(1, chkLengthAll, lblLength, txtMaxLength, udMaxLength);
  grid->addWidget(line(this), 2, 0, 1, 3);
  grid->addWidget(optView[0], 3, 0, 1, 2);
  auto* digits = new QHBoxLayout;
  digits->addWidget(lblKomma);
  digits->addWidget(txtDigits);
  digits->addWidget(udDigits);
  grid->addLayout(digits, 3, 2);
  grid->addWidget(chkIndex, 4, 1, 1, 2);
  grid->addWidget(chkONames, 5, 1, 1, 2);
  auto* info = new QHBoxLayout;
  info->addSpacing(20);
  info->addWidget(chkMInfo);
  grid->addLayout(info, 6, 1, 1, 2);
  grid->addWidget(line(this), 7, 0, 1, 3);
  grid->addWidget(optView[1], 8, 0, 1, 3);
  grid->setColumnMinimumWidth(0, 16);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAbbr);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(chkMCountAll, &QCheckBox::toggled, this, [this](bool on) { MCount_enabled(!on); });
  connect(chkLengthAll, &QCheckBox::toggled, this, [this](bool on) { length_enabled(!on); });
  connect(chkONames, &QCheckBox::toggled, this, [this](bool on) { chkMInfo->setEnabled(on); });
  for (QRadioButton* o : optView) connect(o, &QRadioButton::toggled, this, [this] { optView_Click(); });
  for (QLineEdit* e : {txtMaxMCount, txtMaxLength})
    connect(e, &QLineEdit::textChanged, this, [](const QString& t) { CheckNumeric(t); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
  connect(btnAbbr, &QPushButton::clicked, this, &QDialog::reject);
}

frmCfgTxtOut::~frmCfgTxtOut() = default;

void frmCfgTxtOut::MCount_enabled(bool flag) {
  zkForm().EnableVbWindow(txtMaxMCount, flag);
  lblMCount->setEnabled(flag);
  udMaxMCount->setEnabled(flag);
}

void frmCfgTxtOut::length_enabled(bool flag) {
  zkForm().EnableVbWindow(txtMaxLength, flag);
  lblLength->setEnabled(flag);
  udMaxLength->setEnabled(flag);
}

void frmCfgTxtOut::optView_Click() {
  const bool table = optView[0]->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{chkIndex, chkONames, chkMInfo, lblKomma, udDigits, txtDigits})
    w->setEnabled(table);
}

// Sets a check box and runs its handler even when the state does not change.
static void setAndRun(QCheckBox* box, bool on) {
  box->setChecked(on);
  Q_EMIT box->toggled(on);
}

void frmCfgTxtOut::fill() {
  const bool allObjects = Whole(1) == -1;
  setAndRun(chkMCountAll, allObjects);
  txtMaxMCount->setText(allObjects ? "1" : QString::fromStdString(TextOf(1)));
  const bool allElements = Whole(2) == -1;
  setAndRun(chkLengthAll, allElements);
  txtMaxLength->setText(allElements ? "1" : QString::fromStdString(TextOf(2)));
  SetCheck(*chkMInfo, 3);
  SetCheck(*chkONames, 4);
  chkMInfo->setEnabled(chkONames->isChecked());
  txtDigits->setText(QString::fromStdString(TextOf(5)));
  SetCheck(*chkIndex, 6);
  const int32_t view = Whole(7);
  if (view < 0 || view > 1) CannotShow();
  optView[view]->setChecked(true);
  optView_Click();
}

bool frmCfgTxtOut::FillForm() {
  try {
    fill();
  } catch (...) {
    m_Par.assign(8, procdb::Variant());
    setAndRun(chkMCountAll, true);
    txtMaxMCount->setText("1");
    setAndRun(chkLengthAll, true);
    txtMaxLength->setText("0");
    chkMInfo->setChecked(true);
    setAndRun(chkONames, true);
    optView[0]->setChecked(true);
    optView_Click();
  }
  return true;
}

void frmCfgTxtOut::btnOK_Click() {
  // Every text box is checked before anything is stored, so a refused OK changes nothing.
  for (QLineEdit* e : {txtMaxMCount, txtMaxLength, txtDigits}) {
    if (!CheckNumeric(e->text())) {
      if (e->isEnabled()) e->setFocus();
      return;
    }
  }
  const std::optional<int32_t> objects = WholeOf(txtMaxMCount->text()), elements = WholeOf(txtMaxLength->text()),
                               digits = WholeOf(txtDigits->text());
  if (!objects || !elements || !digits) {
    CheckNumeric({});
    return;
  }
  if (m_Par.size() < 8) m_Par.resize(8);
  m_Par[1] = procdb::Variant(chkMCountAll->isChecked() ? -1 : *objects);
  m_Par[2] = procdb::Variant(chkLengthAll->isChecked() ? -1 : *elements);
  m_Par[3] = procdb::Variant(CheckValue(*chkMInfo));
  m_Par[4] = procdb::Variant(CheckValue(*chkONames));
  m_Par[5] = procdb::Variant(*digits);
  m_Par[6] = procdb::Variant(CheckValue(*chkIndex));
  m_Par[7] = procdb::Variant(static_cast<int16_t>(optView[1]->isChecked() ? 1 : 0));
  accept();
}

}  // namespace docs
