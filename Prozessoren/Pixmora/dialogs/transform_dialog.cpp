// The parameter dialog of "Transform Image": mirror left-right, mirror top-bottom or turn, with
// the angle and its arrows enabled only for the turn.
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

#include "../transform_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// The angle's arrows: the upper arrow and the Up key step with delta -1, the lower
// arrow and the Down key with delta 1.
class AngleArrows : public QWidget {
 public:
  explicit AngleArrows(std::function<void(int)> step) : step_(std::move(step)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [name, arrow, delta] : {std::tuple{"up", Qt::UpArrow, -1}, std::tuple{"down", Qt::DownArrow, 1}}) {
      auto* button = new QToolButton(this);
      button->setObjectName(name);
      button->setArrowType(arrow);
      button->setAutoRepeat(true);
      button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
      layout->addWidget(button);
      connect(button, &QToolButton::clicked, this, [this, d = delta] { step_(d); });
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
      step_(e->key() == Qt::Key_Up ? -1 : 1);
    else
      QWidget::keyPressEvent(e);
  }

 private:
  std::function<void(int)> step_;
};

}  // namespace

namespace pixmora {

// The parameter dialog "Transformation": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DTransform : public plat::qt::ParamDialog {
 public:
  explicit DTransform(TransformParams& params);
};

DTransform::DTransform(TransformParams& params) : ParamDialog("Transformation", 198, 98) {
  addRadio(1023, {20, 19, 92, 12}, "Flip horizontal", true);
  addRadio(1024, {20, 34, 68, 10}, "Flip vertical", false);
  auto* rotate = addRadio(1025, {20, 47, 39, 13}, "Rotate", false);
  QLineEdit* angle = addEdit(1018, {105, 49, 31, 12});
  // The arrows step the angle as shown in the field; text that is no number is left alone. They
  // sit right of the field, as high as it.
  auto step = [angle](int delta) {
    bool ok = false;
    const double value = angle->text().replace(',', '.').toDouble(&ok);
    if (ok) angle->setText(QString::number(pixmora::TransformParams::stepAngle(value, delta), 'g', 15));
  };
  QWidget* arrows = addWidget(1021, {137, 49, 11, 12}, new AngleArrows(step));
  QLabel* degree = addLabel({156, 50, 25, 9}, "degree", 1022);
  addOkCancel({85, 77, 50, 14}, {141, 77, 50, 14});
  addGroupBox({7, 7, 184, 62}, "Image Transformation");
  exchangeRadio(1023, params.TransType);
  exchangeDouble(1018, params.RotDegree);
  auto enable = [=] {
    for (QWidget* w : {static_cast<QWidget*>(angle), static_cast<QWidget*>(arrows), static_cast<QWidget*>(degree)})
      w->setEnabled(rotate->isChecked());
  };
  onInit(enable);
  for (int id : {1023, 1024, 1025}) onClicked(id, enable);
}

}  // namespace pixmora

// TransType as a radio choice (a stored value outside 0 to 2 shows the first) and RotDegree;
// stored through the long and double setters on OK. Returns 1.
ZK_EXPORT(DlgTransform) {
  plat::qt::DialogSession session;
  pixmora::TransformParams params;
  params.zkGetParamsChecked();
  pixmora::DTransform dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
