// The about box: a modal box without a title bar, closed by its OK button, Enter or Escape.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "Steuflor/zkUserControl.h"
#include "about.h"

namespace steuflor {
namespace {

int px(int twips, bool horizontal) {
  float tpp = horizontal ? TwipsPerPixelX() : TwipsPerPixelY();
  return static_cast<int>(std::lround(twips / tpp));
}

QFont sansSerif() {
  QFont f("MS Sans Serif");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8.25);
  f.setBold(false);  // set, so that the box's bold italic font is not inherited
  f.setItalic(false);
  return f;
}

QFont arial(double points) {
  QFont f("Arial");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

QLabel* label(QWidget* box, const QString& text, int l, int t, int w, int h, const QFont& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  auto* lbl = new QLabel(text, box);
  lbl->setFont(font);
  lbl->setAlignment(align);
  lbl->setGeometry(px(l, true), px(t, false), px(w, true), px(h, false));
  return lbl;
}

// A red "zk" in front of the label at the same place.
QLabel* redPrefix(QWidget* box, const QRect& at, const QFont& font) {
  auto* zk = new QLabel("zk", box);
  zk->setFont(font);
  zk->setStyleSheet("color: rgb(255, 0, 0); background: transparent;");
  zk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  zk->setGeometry(at);
  zk->raise();
  return zk;
}

}  // namespace

zkAbout::zkAbout() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  setObjectName("zkAbout");
  setFixedSize(px(3135, true), px(3030, false));
  setFont(arial(9.75));
  const QFont small = sansSerif();
  const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

  auto* rule = new QFrame(this);
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  rule->setGeometry(px(120, true), px(960, false), px(2895, true), px(30, false));
  QLabel* line1 = label(this, "zk-Controls:", 240, 120, 2055, 255, arial(12));
  line1->setObjectName("Label1");
  redPrefix(this, line1->geometry(), arial(12))->setObjectName("Label6");
  lblVersion_ = label(this, "", 480, 2160, 2055, 255, small, centred);
  lblVersion_->setObjectName("lblVersion");
  lblVersion_->setText(QString("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
  QLabel* rights = label(this, "Copyright © Norvalis. Alle Rechte vorbehalten.", 120, 1200, 2895, 375, small, centred);
  rights->setObjectName("Label3");
  rights->setWordWrap(true);
  label(this, "Das Norvalis-Entwicklerteam", 240, 1560, 2535, 255, small, centred)->setObjectName("Label7");
  lblControl_ = label(this, "", 0, 600, 0, 255, font());
  lblControl_->setObjectName("lblControl");
  lblZK = redPrefix(this, lblControl_->geometry(), font());
  lblZK->setObjectName("lblZK");
  label(this, "Kontakt über die Norvalis-Hilfe", 60, 1920, 2895, 255, small, centred)->setObjectName("Label2");

  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("Command1");
  ok->setFont(small);
  ok->setGeometry(px(960, true), px(2520, false), px(1215, true), px(375, false));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

void zkAbout::Text(const std::string& name) {
  lblControl_->setText(QString::fromStdString(name));
  const float tpp = TwipsPerPixelX();
  const int w = static_cast<int>(std::lround(QFontMetrics(font()).horizontalAdvance(lblControl_->text()) * tpp)) + 50;
  const int outer = static_cast<int>(std::lround(frameGeometry().width() * tpp));
  const int left = outer - w - 350;
  for (QLabel* l : {lblControl_, lblZK})
    l->setGeometry(px(left, true), px(600, false), px(w, true), px(255, false));
}

void ShowAboutBox(const std::string& name) {
  zkAbout box;
  box.Text(name);
  box.exec();
}

}  // namespace steuflor
