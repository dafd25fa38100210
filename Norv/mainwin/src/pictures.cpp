#include "mainwin/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <map>

namespace mainwin {

namespace {

constexpr int kSize = 24;

void page(QPainter& p, const QColor& fill) {
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(fill);
  p.drawRect(QRectF(5.5, 3.5, 13, 17));
}

void disk(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 1));
  p.setBrush(QColor(60, 100, 180));
  p.drawRect(QRectF(3.5, 3.5, 17, 17));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7.5, 3.5, 9, 6));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(6.5, 13.5, 11, 7));
}

void runTriangle(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(20, 12), QPointF(7, 20)}));
}

// Signs of tool bar 2's pictures: the switches, the neighbourhood, point-style and grid choices.
const char* scatterGlyph(int index) {
  switch (index) {
    case 37: return "Tip";
    case 38: return "Ab";
    case 39: return "12";
    case 40: return "*";
    case 41: return "K";
    case 44: return "|/|";
    case 45: return "V#";
    case 46: return "K#";
    case 47: return "V";
    case 48: return "-";
    case 49: return "D";
    case 51: return "/\\/";
    case 52: return "\\|/";
    case 53: return ".";
    case 54: case 55: return "a:";
    case 56: return "XY";
    case 57: case 58: return "o";
    default: return nullptr;
  }
}

void draw(QPainter& p, int index) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 1: page(p, Qt::white); break;
    case 2:
      p.setPen(QPen(QColor(120, 90, 20), 1));
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(QRectF(3.5, 7.5, 17, 12));
      p.drawRect(QRectF(3.5, 5.5, 7, 3));
      break;
    case 3: disk(p); break;
    case 4:
      disk(p);
      p.setPen(QPen(QColor(180, 30, 30), 2));
      p.drawLine(QPointF(12, 20), QPointF(21, 11));
      break;
    case 5:
      p.setPen(QPen(QColor(40, 40, 40), 2));
      p.drawLine(QPointF(8, 4), QPointF(16, 16));
      p.drawLine(QPointF(16, 4), QPointF(8, 16));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(7, 18), 3, 3);
      p.drawEllipse(QPointF(17, 18), 3, 3);
      break;
    case 6:
      page(p, QColor(230, 230, 230));
      p.translate(-3, -2);
      page(p, Qt::white);
      break;
    case 7:
      p.setPen(QPen(QColor(90, 60, 20), 1));
      p.setBrush(QColor(190, 140, 70));
      p.drawRect(QRectF(4.5, 4.5, 15, 17));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8.5, 8.5, 11, 13));
      break;
    case 8:
      p.setPen(QPen(QColor(200, 30, 30), 3));
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case 14:
      p.setPen(QPen(QColor(50, 50, 50), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7.5, 3.5, 9, 8));
      p.setBrush(QColor(150, 150, 150));
      p.drawRect(QRectF(3.5, 10.5, 17, 8));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7.5, 15.5, 9, 5));
      break;
    case 15: {
      p.setPen(QPen(QColor(30, 80, 160), 2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(6, 6, 13, 12), 90 * 16, -200 * 16);
      p.setBrush(QColor(30, 80, 160));
      p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(11, 3), QPointF(11, 11)}));
      break;
    }
    case 21: runTriangle(p, QColor(40, 170, 60)); break;
    case 22:
      runTriangle(p, QColor(230, 160, 40));
      p.setPen(QPen(QColor(200, 20, 20), 2));
      p.drawLine(QPointF(13, 13), QPointF(21, 21));
      p.drawLine(QPointF(21, 13), QPointF(13, 21));
      break;
    case 23: runTriangle(p, QColor(170, 170, 170)); break;
    case 24:
      p.setPen(QPen(QColor(120, 10, 10), 1));
      p.setBrush(QColor(210, 40, 40));
      p.drawRect(QRectF(6.5, 6.5, 11, 11));
      break;
    case 25:
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 4.5, 17, 15));
      p.setBrush(QColor(90, 140, 210));
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) p.drawRect(QRectF(5.5 + x * 5, 7.5 + y * 6, 3, 4));
      break;
    case 43: {
      p.setPen(QPen(QColor(40, 150, 60), 2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 300 * 16);
      p.setBrush(QColor(40, 150, 60));
      p.drawPolygon(QPolygonF({QPointF(15, 3), QPointF(21, 8), QPointF(14, 10)}));
      break;
    }
    case 50:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 60, 40));
      p.drawRect(QRectF(7, 5, 4, 14));
      p.drawRect(QRectF(13, 5, 4, 14));
      break;
    default:
      if (const char* glyph = scatterGlyph(index)) {
        // The scatter-view switches and choices: a framed short sign each.
        const bool on = index != 55 && index != 57;
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(on ? QColor(225, 235, 250) : QColor(240, 240, 240));
        p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
        QFont font("DejaVu Sans");
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(on ? QColor(20, 60, 140) : QColor(150, 150, 150));
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, glyph);
        break;
      }
      p.setPen(QPen(QColor(128, 128, 128), 1));
      p.drawRect(QRectF(4.5, 4.5, 15, 15));
      break;
  }
}

}  // namespace

QIcon ToolBarPicture(int index) {
  // One icon per picture, drawn once. Qt keeps the pixmaps it renders of an icon (the button's
  // size, the disabled look) in its pixmap cache under the icon's key: a new icon for every change
  // of a button (each workspace opened, closed or compiled) would leave one more set there each
  // time, until the cache's limit.
  static std::map<int, QIcon> icons;
  const auto [at, made] = icons.try_emplace(index);
  if (made) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p, index);
    p.end();
    at->second = QIcon(pixmap);
  }
  return at->second;
}

QPixmap ProgramPicture(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(18, 42, 86));
  sky.setColorAt(1, QColor(64, 118, 170));
  p.fillRect(pixmap.rect(), sky);

  // A little processing chain: three boxes joined by wires.
  const double w = width, h = height;
  const QRectF boxes[] = {{w * 0.08, h * 0.52, w * 0.2, h * 0.2},
                          {w * 0.40, h * 0.62, w * 0.2, h * 0.2},
                          {w * 0.72, h * 0.52, w * 0.2, h * 0.2}};
  p.setPen(QPen(QColor(250, 210, 90), 3));
  for (int i = 0; i < 2; ++i) {
    QPainterPath wire(boxes[i].center() + QPointF(boxes[i].width() / 2, 0));
    const QPointF end = boxes[i + 1].center() - QPointF(boxes[i + 1].width() / 2, 0);
    wire.cubicTo(QPointF((wire.currentPosition().x() + end.x()) / 2, wire.currentPosition().y()),
                 QPointF((wire.currentPosition().x() + end.x()) / 2, end.y()), end);
    p.drawPath(wire);
  }
  for (const QRectF& b : boxes) {
    p.setPen(QPen(QColor(20, 30, 50), 2));
    p.setBrush(QColor(235, 240, 248));
    p.drawRoundedRect(b, 6, 6);
    p.setBrush(QColor(90, 150, 220));
    p.drawRect(QRectF(b.left(), b.top(), b.width(), b.height() * 0.25));
  }

  QFont title("DejaVu Sans");
  title.setPixelSize(std::max(12, height / 6));
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, h * 0.08, w, h * 0.3), Qt::AlignHCenter | Qt::AlignVCenter, "Norvalis");
  p.end();
  return pixmap;
}

}  // namespace mainwin
