// zkDirWalk: the object library's folder walk as a control with an event.
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include "Steuflor/zkDirWalk.h"

namespace {
// The design-time picture: 26 x 26 pixels shown at 390 x 390 twips.
QSize pictureSize() {
  return QSize(static_cast<int>(390 / steuflor::TwipsPerPixelX()),
               static_cast<int>(390 / steuflor::TwipsPerPixelY()));
}
}  // namespace

zkDirWalk::zkDirWalk(QWidget* parent) : zkUserControl(parent) {
  setFocusPolicy(Qt::NoFocus);
  Timer1.setSingleShot(true);
  Timer1.setInterval(50);
  QObject::connect(&Timer1, &QTimer::timeout, this, [this] { resize(pictureSize()); });
}

void zkDirWalk::WalkDirTree(std::string& sSrcDir, const std::string& sSearchItem, int32_t fFlags,
                            int32_t Attributes) {
  zkFile walker;
  walker.ItemFound = [this](const std::string& path, const std::string& name, bool& cancel) {
    if (ItemFound) ItemFound(path, name, cancel);
  };
  walker.WalkDirTree(sSrcDir, sSearchItem, fFlags, Attributes);
}

void zkDirWalk::InitProperties() {
  if (UserMode()) hide();
}

void zkDirWalk::ReadProperties(const zkPropertyBag&) {
  if (UserMode()) hide();
}

void zkDirWalk::paintEvent(QPaintEvent*) {
  QPainter p(this);
  style()->standardIcon(QStyle::SP_DirOpenIcon).paint(&p, rect());
}

void zkDirWalk::resizeEvent(QResizeEvent* e) {
  if (!UserMode() && e->size() != pictureSize()) Timer1.start();
}
