// The preview form: a square floating window with its size in the caption and a saved position.
#include "featureview/preview.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "Ostrakit/zkScreen.h"

namespace featureview {

class frmPreView::PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent) : QWidget(parent) {
    setObjectName("picPreView");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
  }
  QPixmap& canvas() {
    if (canvas_.size() != size()) {
      QPixmap grown(size().expandedTo(canvas_.size()));
      grown.fill(palette().color(QPalette::Base));
      QPainter(&grown).drawPixmap(0, 0, canvas_);
      canvas_ = grown;
    }
    return canvas_;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!canvas_.isNull()) QPainter(this).drawPixmap(0, 0, canvas_);
  }

 private:
  QPixmap canvas_;
};

frmPreView::frmPreView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmPreView");
  setWindowTitle(QString::fromUtf8("Übersicht"));
  resize(static_cast<int>(std::lround(4875 / ostrakit::TwipsPerPixelX())),
         static_cast<int>(std::lround(3450 / ostrakit::TwipsPerPixelY())));
  picture_ = new PictureBox(this);
  picture_->setGeometry(rect());
  save_.Application = "Norvalis2";
  save_.Section = "PreView";
  save_.Form = &form_;
  save_.ReadPosition();
}

frmPreView::~frmPreView() = default;

int32_t frmPreView::Zoom() const { return static_cast<int32_t>(std::nearbyint(zoom_ * 100)); }
void frmPreView::Zoom(int32_t percent) { zoom_ = percent / 100.0; }

QWidget& frmPreView::picPreView() const { return *picture_; }
QPixmap& frmPreView::Canvas() { return picture_->canvas(); }

void frmPreView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int side = height();
  if (width() != side) resize(side, side);
  setWindowTitle(QString("%1,  %2").arg(side).arg(side));
  picture_->setGeometry(0, 0, side, side);
}

void frmPreView::closeEvent(QCloseEvent* event) {
  save_.WritePosition();
  QWidget::closeEvent(event);
}

}  // namespace featureview
