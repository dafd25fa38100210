// The scatter-view bar: its boxes and the events they raise.
#include "mainwin/watch_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace mainwin {

nWatchBar::nWatchBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("NWatchBar1");
  setWindowTitle("NWatchBar1");

  zoomLabel_ = new QLabel("Zoom ", this);
  addWidget(zoomLabel_);
  zoom_ = new QComboBox(this);
  zoom_->setObjectName("cboZoom");
  zoom_->setEditable(true);
  zoom_->setInsertPolicy(QComboBox::NoInsert);
  for (int p = 100; p <= 1000; p += 100) zoom_->addItem(QString::number(p) + "%");
  addWidget(zoom_);
  connect(zoom_, &QComboBox::activated, this, [this] { zoomChosen(); });
  connect(zoom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { zoomChosen(); });

  const auto listEvent = [this](QComboBox* b, Event nWatchBar::*event) {
    connect(b, &QComboBox::currentIndexChanged, this, [this, event](int index) {
      if (filling_ || !(this->*event)) return;
      int32_t v = index - 1;
      (this->*event)(v);
    });
  };
  xLabelAction_ = addWidget(xLabel_ = new QLabel(" X ", this));
  xAction_ = addWidget(x_ = box("cboX", "2D-X"));
  yLabelAction_ = addWidget(yLabel_ = new QLabel(" Y ", this));
  yAction_ = addWidget(y_ = box("cboY", "2D-Y"));
  addWidget(zLabel_ = new QLabel(" Z ", this));
  addWidget(z_ = box("cboZ", "(kein)"));
  listEvent(x_, &nWatchBar::ChangeX);
  listEvent(y_, &nWatchBar::ChangeY);
  listEvent(z_, &nWatchBar::ChangeZ);

  addWidget(sizeLabel_ = new QLabel(" Size ", this));
  size_ = new QSpinBox(this);
  size_->setObjectName("spnSize");
  size_->setRange(0, 140);
  size_->setValue(5);
  size_->setKeyboardTracking(false);
  addWidget(size_);
  connect(size_, &QSpinBox::valueChanged, this, [this](int v) {
    if (filling_ || !ChangeSize) return;
    int32_t s = v;
    ChangeSize(s);
  });
  EnableZ(false);
  EnableZoom(false);
}

QComboBox* nWatchBar::box(const QString& name, const QString& first) {
  auto* b = new QComboBox(this);
  b->setObjectName(name);
  b->addItem(first);
  b->setMinimumContentsLength(6);
  return b;
}

void nWatchBar::zoomChosen() {
  QString text = zoom_->currentText().trimmed();
  if (text.endsWith('%')) text.chop(1);
  bool ok = false;
  int32_t value = text.trimmed().toInt(&ok);
  if (!ok) {
    Zoom(Zoom());
    return;
  }
  if (ChangeZoom) ChangeZoom(value);
  Zoom(value);
}

void nWatchBar::EnableZ(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{x_, y_, z_, size_, xLabel_, yLabel_, zLabel_, sizeLabel_})
    w->setEnabled(on);
}

void nWatchBar::EnableZoom(bool on) {
  zoom_->setEnabled(on);
  zoomLabel_->setEnabled(on);
}

void nWatchBar::Selector(bool on) {
  selector_ = on;
  for (QAction* a : {xAction_, xLabelAction_, yAction_, yLabelAction_}) a->setVisible(on);
}

int32_t nWatchBar::PointSize() const { return size_->value(); }

void nWatchBar::PointSize(int32_t size) {
  filling_ = true;
  size_->setValue(size);
  filling_ = false;
}

void nWatchBar::ZCount(int32_t count) {
  filling_ = true;
  for (QComboBox* b : {x_, y_, z_}) {
    while (b->count() > 1) b->removeItem(b->count() - 1);
    for (int32_t i = 1; i <= count; ++i) b->addItem(QString::number(i));
  }
  filling_ = false;
}

int32_t nWatchBar::Zoom() const {
  QString text = zoom_->currentText().trimmed();
  if (text.endsWith('%')) text.chop(1);
  return text.trimmed().toInt();
}

void nWatchBar::Zoom(int32_t percent) { zoom_->setEditText(QString::number(percent) + "%"); }

}  // namespace mainwin
