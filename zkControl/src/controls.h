#pragma once
// Helpers the controls share: OLE colours as Qt colours, rounding, and the edges they draw.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <cmath>

#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkWindow.h"

namespace steuflor {

inline QColor oleColor(uint32_t c) {
  int32_t rgb = zkSystemColors::TranslateColor(c);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

inline QColor sysColor(int index) { return oleColor(0x80000000u + static_cast<uint32_t>(index)); }

// Rounds to the nearest integer, halves to even (as the system's run time did).
inline int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Edges of width one inside the rectangle (right and bottom exclusive): raised inner (light top
// left, shadow bottom right), sunken outer (shadow top left, light bottom right), flat (a line in
// the shadow colour) and the two-pixel sunken edge.
enum class Edge { RaisedInner, SunkenOuter, RaisedOuter, Flat, Sunken };
void drawEdge(QPainter& p, const QRect& r, Edge edge);

}  // namespace steuflor
