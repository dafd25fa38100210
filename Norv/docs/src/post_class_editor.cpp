// The Post Classifier's parameter editor.
#include "docs/post_class_editor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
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

// The class-number row beside an option: label, text box and spin buttons.
QHBoxLayout* classRow(QLabel*& label, QLineEdit*& edit, UpDown*& ud, QWidget* parent) {
  label = new QLabel(QString::fromUtf8("Klassennummer:"), parent);
  edit = new QLineEdit(parent);
  edit->setFixedWidth(60);
  ud = new UpDown(*edit, -2147483647 - 1, 2147483647, parent);
  auto* h = new QHBoxLayout;
  h->addWidget(label);
  h->addWidget(edit);
  h->addWidget(ud);
  return h;
}

}  // namespace

frmCfgPostClass::frmCfgPostClass(QWidget* owner) : HostEditorForm(owner) {
  setWindowTitle(QString::fromStdString(GetResString(2460)));
  auto* same = new QGroupBox(QString::fromUtf8("1. Alle Elemente haben die gleiche Klasse"), this);
  optAll[0] = new QRadioButton(QString::fromUtf8("Klasse übernehmen"), same);
  optAll[1] = new QRadioButton(QString::fromUtf8("neue Klasse vergeben"), same);
  auto* g1 = new QGridLayout(same);
  g1->addWidget(optAll[0], 0, 0);
  g1->addWidget(optAll[1], 1, 0);
  g1->addLayout(classRow(lblClassA, txtClassA, udClassA, same), 1, 1);

  auto* differ = new QGroupBox(QString::fromUtf8("2. Elemente haben unterschiedliche Klassen"), this);
  optDiff[0] = new QRadioButton(QString::fromUtf8("Am häufigsten vorkommende Klasse übernehmen"), differ);
  optDiff[1] = new QRadioButton(QString::fromUtf8("Am seltensten vorkommende Klasse übernehmen"), differ);
  optDiff[2] = new QRadioButton(QString::fromUtf8("neue Klasse vergeben"), differ);
  auto* g2 = new QGridLayout(differ);
  for (int i = 0; i < 3; ++i) g2->addWidget(optDiff[i], i, 0);
  g2->addLayout(classRow(lblClassD, txtClassD, udClassD, differ), 2, 1);

  btnOK = new QPushButton("OK", this);
  btnAbbr = new QPushButton("Abbrechen", this);
  btnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAbbr);
  auto* all = new QVBoxLayout(this);
  all->addWidget(same);
  all->addWidget(differ);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  optAll[1]->setChecked(true);
  optDiff[2]->setChecked(true);
  for (QRadioButton* o : optAll) connect(o, &QRadioButton::toggled, this, [this] { optAll_Click(); });
  for (QRadioButton* o : optDiff) connect(o, &QRadioButton::toggled, this, [this] { optDiff_Click(); });
  for (QLineEdit* e : {txtClassA, txtClassD})
    connect(e, &QLineEdit::textChanged, this, [](const QString& t) { CheckNumeric(t); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
  connect(btnAbbr, &QPushButton::clicked, this, &QDialog::reject);
}

frmCfgPostClass::~frmCfgPostClass() = default;

void frmCfgPostClass::optAll_Click() {
  const bool on = optAll[1]->isChecked();
  zkForm().EnableVbWindow(txtClassA, on);
  lblClassA->setEnabled(on);
  udClassA->setEnabled(on);
}

void frmCfgPostClass::optDiff_Click() {
  const bool on = optDiff[2]->isChecked();
  zkForm().EnableVbWindow(txtClassD, on);
  lblClassD->setEnabled(on);
  udClassD->setEnabled(on);
}

bool frmCfgPostClass::FillForm() {
  try {
    if (Whole(1) != 0) optAll[0]->setChecked(true);
    optAll_Click();
    txtClassA->setText(QString::number(Whole(2)));
    const int32_t diff = Whole(3);
    if (diff < 0 || diff > 2) CannotShow();
    optDiff[diff]->setChecked(true);
    optDiff_Click();
    txtClassD->setText(QString::number(Whole(4)));
  } catch (...) {
    m_Par.assign(5, procdb::Variant());
    optAll[0]->setChecked(true);
    optAll_Click();
    txtClassA->setText("0");
    optDiff[0]->setChecked(true);
    optDiff_Click();
    txtClassD->setText("0");
  }
  return true;
}

void frmCfgPostClass::btnOK_Click() {
  std::optional<int32_t> numbers[2];
  QLineEdit* boxes[2] = {txtClassA, txtClassD};
  for (int i = 0; i < 2; ++i) {
    const bool numeric = CheckNumeric(boxes[i]->text());
    if (numeric) numbers[i] = WholeOf(boxes[i]->text());
    if (!numbers[i]) {
      if (numeric) CheckNumeric({});  // a number beyond 32 bits
      if (boxes[i]->isEnabled()) boxes[i]->setFocus();
      return;
    }
  }
  if (m_Par.size() < 5) m_Par.resize(5);
  m_Par[1] = procdb::Variant(int32_t{optAll[0]->isChecked() ? 1 : 0});
  m_Par[2] = procdb::Variant(*numbers[0]);
  for (int32_t i = 0; i < 3; ++i)
    if (optDiff[i]->isChecked()) m_Par[3] = procdb::Variant(i);
  m_Par[4] = procdb::Variant(*numbers[1]);
  accept();
}

}  // namespace docs
