#include "mainwin/about.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "mainwin/pictures.h"
#include "mainwin/services.h"

namespace mainwin {

ProgramVersion Version() { return {NORVALIS_VERSION_MAJOR, NORVALIS_VERSION_MINOR, NORVALIS_VERSION_REVISION}; }

frmAbout::frmAbout(QWidget* owner) : QDialog(owner), lblVersion_(new QLabel(this)), cmdOK_(new QPushButton(this)) {
  setObjectName("frmAbout");
  setWindowTitle("Info Norvalis");
  auto* picture = new QLabel(this);
  picture->setObjectName("Image1");
  picture->setPixmap(ProgramPicture(300, 185));
  auto* label = new QLabel("Version:", this);
  label->setObjectName("Label1");
  label->setProperty("Tag", "2444");
  lblVersion_->setObjectName("lblVersion");
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setText("Schließen");
  cmdOK_->setProperty("Tag", "2448");
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(picture, 0, 0, 1, 3);
  layout->addWidget(label, 1, 0);
  layout->addWidget(lblVersion_, 1, 1);
  layout->addWidget(cmdOK_, 2, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  LocalizeForm(this);
  const ProgramVersion v = Version();
  lblVersion_->setText(QString("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision));
}

}  // namespace mainwin
