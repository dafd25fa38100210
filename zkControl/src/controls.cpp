// Shared drawing helpers of the controls.
#include "controls.h"

namespace steuflor {

void drawEdge(QPainter& p, const QRect& r, Edge edge) {
  const QColor light = sysColor(20), shadow = sysColor(16), dark = sysColor(6), face = sysColor(15);
  auto frame = [&p](const QRect& q, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(q.left(), q.bottom(), q.left(), q.top());
    p.drawLine(q.left(), q.top(), q.right(), q.top());
    p.setPen(bottomRight);
    p.drawLine(q.right(), q.top(), q.right(), q.bottom());
    p.drawLine(q.left(), q.bottom(), q.right(), q.bottom());
  };
  p.save();
  switch (edge) {
    case Edge::RaisedInner: frame(r, light, shadow); break;
    case Edge::RaisedOuter: frame(r, face, dark); break;
    case Edge::SunkenOuter: frame(r, shadow, light); break;
    case Edge::Flat: frame(r, shadow, shadow); break;
    case Edge::Sunken:
      frame(r, shadow, light);
      frame(r.adjusted(1, 1, -1, -1), dark, face);
      break;
  }
  p.restore();
}

}  // namespace steuflor
