#include "tree/view/images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "tree/node.h"

namespace tree::view {

namespace {

void folder(QPainter& p, bool open) {
  p.setPen(QColor(150, 110, 20));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(1, 4, 13, 9);
  p.drawRect(1, 2, 5, 2);
  if (open) {
    p.setBrush(QColor(255, 225, 120));
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
  }
}

void toolBox(QPainter& p, bool open) {
  p.setPen(QColor(60, 60, 110));
  p.setBrush(QColor(120, 140, 210));
  p.drawRect(1, 6, 13, 8);
  p.setBrush(Qt::NoBrush);
  p.drawRect(5, 3, 5, 3);
  if (open) {
    p.setBrush(QColor(170, 185, 240));
    p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(14, 6), QPoint(12, 2), QPoint(3, 2)}));
  }
}

void processor(QPainter& p) {
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(250, 250, 230));
  p.drawRect(3, 2, 9, 11);
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(0, 5, 3, 2);
  p.setBrush(QColor(40, 120, 200));
  p.drawRect(12, 8, 3, 2);
}

void picture(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(170, 215, 250));
  p.drawRect(1, 3, 13, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 150, 60));
  p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(7, 7), QPoint(10, 10), QPoint(12, 8), QPoint(14, 13)}));
  p.setBrush(QColor(250, 220, 60));
  p.drawEllipse(QPoint(11, 5), 1, 1);
}

void testSet(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(220, 220, 220));
  p.drawRect(4, 1, 11, 9);
  p.drawRect(2, 3, 11, 9);
  p.translate(-1, 2);
  picture(p);
}

void workspace(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 13, 13);
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(3, 3, 4, 3);
  p.setBrush(QColor(120, 140, 210));
  p.drawRect(8, 9, 4, 3);
  p.setPen(QColor(200, 40, 40));
  p.drawLine(7, 4, 10, 9);
}

void root(QPainter& p) {
  p.setPen(QColor(30, 60, 120));
  p.setBrush(QColor(60, 110, 190));
  p.drawEllipse(1, 1, 13, 13);
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(5, 11, 5, 4);
  p.drawLine(5, 4, 10, 11);
  p.drawLine(10, 11, 10, 4);
}

void search(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(210, 235, 250));
  p.drawEllipse(2, 2, 8, 8);
  p.drawLine(9, 9, 14, 14);
}

void lines(QPainter& p, bool indented) {
  p.setPen(QColor(40, 40, 40));
  for (int row = 0; row < 4; ++row) {
    const int x = indented && row % 2 == 1 ? 6 : 2;
    p.fillRect(x, 2 + row * 3, 2, 2, QColor(40, 90, 160));
    p.drawLine(x + 4, 3 + row * 3, 14, 3 + row * 3);
  }
}

void cross(QPainter& p) {
  p.setPen(QPen(QColor(200, 30, 30), 3));
  p.drawLine(3, 3, 12, 12);
  p.drawLine(12, 3, 3, 12);
}

void sampleEditor(QPainter& p) {
  testSet(p);
  p.resetTransform();
  p.setPen(QPen(QColor(120, 70, 20), 2));
  p.drawLine(9, 14, 15, 8);
}

QPixmap draw(int index) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  switch (index) {
    case kImgProcessor: processor(p); break;
    case kImgWorkspace: workspace(p); break;
    case kImgSampleEditor: sampleEditor(p); break;
    case kImgTestSet: testSet(p); break;
    case kImgPicture: picture(p); break;
    case kImgSearch: search(p); break;
    case kImgList: lines(p, false); break;
    case kImgTree: lines(p, true); break;
    case kImgDelete: cross(p); break;
    case kImgFolderClosed: folder(p, false); break;
    case kImgFolderOpen: folder(p, true); break;
    case kImgRoot: root(p); break;
    case kImgToolBoxOpen: toolBox(p, true); break;
    case kImgToolBoxClosed: toolBox(p, false); break;
    default: return {};
  }
  return pm;
}

}  // namespace

QIcon TreeImage(int index) {
  // Kept for the whole run: pictures must not outlive the application object at exit.
  static auto* icons = new std::array<QIcon, kImgCount>;
  if (index <= 0 || index >= kImgCount) return {};
  QIcon& icon = (*icons)[static_cast<size_t>(index)];
  if (icon.isNull()) {
    const QPixmap pm = draw(index);
    if (!pm.isNull()) icon = QIcon(pm);
  }
  return icon;
}

}  // namespace tree::view
