#include "sampleeditor/app/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace stich::app {

namespace {

constexpr int kSize = 16;
const QColor kInk(40, 40, 40);
const QColor kAccent(30, 110, 200);

void triangle(QPainter& p, int x, bool pointsRight) {
  QPainterPath path;
  if (pointsRight) {
    path.moveTo(x, 3);
    path.lineTo(x + 6, 8);
    path.lineTo(x, 13);
  } else {
    path.moveTo(x + 6, 3);
    path.lineTo(x, 8);
    path.lineTo(x + 6, 13);
  }
  path.closeSubpath();
  p.fillPath(path, kInk);
}

// A disk with a frame of dashed regions on its label.
void disk(QPainter& p, int regions) {
  p.fillRect(QRect(1, 1, 14, 14), kAccent);
  p.fillRect(QRect(4, 1, 8, 5), Qt::white);
  p.fillRect(QRect(3, 8, 10, 7), QColor(230, 230, 230));
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (int i = 0; i < regions; ++i) p.drawRect(QRect(4 + i * 2, 9 + i, 4, 3));
}

}  // namespace

QIcon ToolbarImage(int index) {
  if (index < 1 || index > 10) return {};
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 1: triangle(p, 4, false); break;
    case 2: triangle(p, 5, true); break;
    case 3:
      p.fillRect(QRect(3, 3, 2, 10), kInk);
      triangle(p, 6, false);
      break;
    case 4:
      triangle(p, 4, true);
      p.fillRect(QRect(11, 3, 2, 10), kInk);
      break;
    case 5:
      p.setPen(QPen(kAccent, 2));
      p.drawArc(QRect(2, 2, 12, 12), 30 * 16, 300 * 16);
      triangle(p, 6, true);
      break;
    case 6: p.fillRect(QRect(4, 4, 8, 8), kInk); break;
    case 7:
      p.fillRect(QRect(1, 4, 6, 2), QColor(200, 160, 40));
      p.fillRect(QRect(1, 5, 14, 9), QColor(235, 190, 60));
      break;
    case 8: disk(p, 1); break;
    case 9: disk(p, 2); break;
    case 10: disk(p, 3); break;
  }
  return QIcon(pm);
}

QIcon PictureIcon() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(1, 2, 14, 12), Qt::white);
  p.setPen(kInk);
  p.drawRect(QRect(1, 2, 13, 11));
  p.fillRect(QRect(3, 8, 10, 4), QColor(90, 160, 80));
  p.setBrush(QColor(240, 200, 40));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(9, 4, 3, 3));
  return QIcon(pm);
}

}  // namespace stich::app
