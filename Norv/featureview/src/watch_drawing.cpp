// Drawing the view: background, cells, class areas and boundaries, Delaunay edges, the points
// with their texts and selection marks, the neighbour rays and the frame.
#include <QPainter>
#include <QPaintEvent>

#include "featureview/rounding.h"
#include "nwatch_impl.h"
#include "watch_colors.h"

namespace featureview {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kSelectionPen(101, 74, 109);
const QColor kSelectionFill(255, 255, 200);

// The colour of a class; class numbers outside the table take class 0's.
int32_t classColor(const WatchModel& m, int32_t cls) {
  if (cls < 0 || cls >= static_cast<int32_t>(m.Classes.size())) cls = 0;
  return m.Classes[cls].Color;
}

// Sets one pixel of the picture inside the plot window.
inline void putPixel(QImage& img, int32_t x, int32_t y, QRgb c) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
}

}  // namespace

double nWatch::DrawQ(bool fNoText, int32_t& index) {
  d_->renderPicture(fNoText, index);
  return 0;
}

void nWatch::Impl::renderPicture(bool fNoText, int32_t index) {
  const PlotGeometry& g = q->geometry_;
  if (g.PlotWidth <= 0 || g.PlotHeight <= 0) return;
  if (image.width() != g.PlotWidth || image.height() != g.PlotHeight) {
    image = QImage(g.PlotWidth, g.PlotHeight, QImage::Format_RGB32);
    image.fill(toQColor(q->model_.Props.BackColor));
    index = 0;
  }
  QPainter p(&image);
  draw(p, &image, false, fNoText, index);
  p.end();
  picView->update();
}

void nWatch::Impl::redraw() {
  int32_t all = 0;
  q->DrawQ(false, all);
}

void nWatch::Impl::draw(QPainter& p, QImage* pixels, bool metafile, bool fNoText, int32_t index) {
  const WatchModel& m = q->model_;
  const PlotGeometry& g = q->geometry_;
  const int32_t n = m.PointCount();
  positions.resize(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) positions[i] = PointToPixel(m, g, i);

  int32_t last = 0;
  p.setClipRect(0, 0, g.PlotWidth, g.PlotHeight);
  QFont font("Arial");
  font.setPointSizeF(7);
  p.setFont(font);
  if (index > 0) {
    last = index;
  } else {
    if (metafile) {
      p.setPen(kBlack);
      p.setBrush(kWhite);
      p.drawRect(0, 0, g.PlotWidth - 1, g.PlotHeight - 1);
    } else {
      p.fillRect(0, 0, g.PlotWidth, g.PlotHeight, toQColor(m.Props.BackColor));
    }
    DrawCells(p);
    for (int32_t i = 1; i <= n; ++i) {
      DrawPoint(p, pixels, metafile, i, positions[i], fNoText);
      if (m.Points[i].Selected) last = i;
    }
  }

  if (m.Props.NNStyle != 0 && m.ValuesLoaded) {
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      if (!pt.ShowNeighbours) continue;
      const int32_t k = std::min({6, n - 1, static_cast<int32_t>(pt.Neighbours.size()) - 1});
      auto at = [&](int32_t pos) { return pos >= 0 && pos <= n ? positions[pos] : Pixel{}; };
      for (int32_t j = 2; j <= k; ++j) {
        p.setPen(QPen(kRed, 7 - j));
        const Pixel a = m.Props.NNStyle == 2 ? at(pt.Neighbours[j - 1]) : positions[i];
        const Pixel b = at(pt.Neighbours[j]);
        p.drawLine(a.x, a.y, b.x, b.y);
      }
      p.setPen(kBlack);
      for (int32_t j = k; j >= 1; --j) {
        const int32_t pos = pt.Neighbours[j];
        if (pos >= 1 && pos <= n) DrawPoint(p, pixels, metafile, pos, positions[pos], false);
      }
    }
  }
  if (last >= 1 && last <= n) DrawPoint(p, pixels, metafile, last, positions[last], fNoText);

  p.setPen(QPen(kBlack, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, g.PlotWidth - 1, g.PlotHeight - 1);
  p.drawRect(1, 1, g.PlotWidth - 3, g.PlotHeight - 3);
}

void nWatch::Impl::DrawCells(QPainter& p) {
  const WatchModel& m = q->model_;
  const PlotGeometry& g = q->geometry_;
  const WatchProperties& props = m.Props;
  const int32_t n = m.PointCount();
  for (int32_t i = 1; i <= n; ++i)
    if (m.Points[i].Values.empty()) return;
  QPolygon polygon;
  auto cellPolygon = [&](const WatchPoint& pt) {
    const int32_t corners = static_cast<int32_t>(pt.Cell.size()) - 1;
    polygon.resize(std::max(0, corners));
    for (int32_t j = 1; j <= corners; ++j) {
      const Pixel v = VertexToPixel(m, g, pt.Cell[j].X, pt.Cell[j].Y);
      polygon.setPoint(j - 1, v.x, v.y);
    }
    return corners;
  };
  p.setPen(QPen(kBlack, 1));
  p.setBrush(Qt::NoBrush);
  if (props.VoronoiGrid == 1) {
    for (int32_t i = 1; i <= n; ++i) {
      if (cellPolygon(m.Points[i]) < 1) continue;
      if (props.ClassAreas == 1) {
        p.setBrush(toQColor(classColor(m, m.Points[i].Class)));
        p.drawPolygon(polygon, Qt::OddEvenFill);
      } else {
        polygon << polygon.front();
        p.drawPolyline(polygon);
      }
    }
  } else if (props.VoronoiGrid == 2) {
    if (props.ClassAreas == 1) {
      p.setPen(Qt::NoPen);
      for (int32_t i = 1; i <= n; ++i) {
        if (cellPolygon(m.Points[i]) < 1) continue;
        p.setBrush(toQColor(classColor(m, m.Points[i].Class)));
        p.drawPolygon(polygon, Qt::OddEvenFill);
      }
    }
    p.setPen(QPen(kBlack, 1));
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      const int32_t corners = static_cast<int32_t>(pt.Cell.size()) - 1;
      for (int32_t j = 1; j <= corners; ++j) {
        const int32_t other = pt.Cell[j].Neighbour;
        const int32_t otherClass = other >= 0 && other <= n ? m.Points[other].Class : 0;
        if (otherClass == pt.Class) continue;
        const CellVertex& a = pt.Cell[j];
        const CellVertex& b = pt.Cell[j == corners ? 1 : j + 1];
        const Pixel pa = VertexToPixel(m, g, a.X, a.Y), pb = VertexToPixel(m, g, b.X, b.Y);
        p.drawLine(pa.x, pa.y, pb.x, pb.y);
      }
    }
  }
  p.setPen(QPen(kBlack, 1));
  p.setBrush(Qt::NoBrush);
  if (props.DelaunayGrid == 1) {
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      for (size_t j = 1; j < pt.Cell.size(); ++j) {
        const int32_t other = pt.Cell[j].Neighbour;
        if (other <= 0 || other > n) continue;
        const Pixel a = positions[i], b = positions[other];
        p.drawLine(a.x, a.y, b.x, b.y);
      }
    }
  }
}

void nWatch::Impl::DrawPoint(QPainter& p, QImage* pixels, bool metafile, int32_t i, Pixel at, bool fNoText) {
  const WatchModel& m = q->model_;
  const WatchProperties& props = m.Props;
  const PlotGeometry& g = q->geometry_;
  const int32_t size = props.PointSize;
  const int32_t x = at.x, y = at.y;
  if (x < -size || x > g.PlotWidth + size || y < -size || y > g.PlotHeight + size) return;
  const WatchPoint& pt = m.Points[i];
  const int32_t c = props.ClassAreas == 0 ? classColor(m, pt.Class) : 0xFFFFFF;
  const QColor color = toQColor(c);
  const int32_t gsize = metafile ? size + 4 : size;

  if (gsize >= 1 && gsize <= 4 && pixels) {
    const QRgb rgb = color.rgb();
    QImage& img = *pixels;
    switch (gsize) {
      case 1: putPixel(img, x, y, rgb); break;
      case 2: putPixel(img, x, y - 1, rgb), putPixel(img, x, y, rgb); break;
      case 3:
        for (int32_t dy = -1; dy <= 0; ++dy)
          for (int32_t dx = -1; dx <= 0; ++dx) putPixel(img, x + dx, y + dy, rgb);
        break;
      default:
        if (!props.PointTransparent)
          for (int32_t dy = -1; dy <= 0; ++dy)
            for (int32_t dx = -1; dx <= 0; ++dx) putPixel(img, x + dx, y + dy, rgb);
        for (const auto& [dx, dy] : {std::pair{-1, -2}, {0, -2}, {-2, -1}, {-2, 0}, {1, -1}, {1, 0}, {-1, 1}, {0, 1}})
          putPixel(img, x + dx, y + dy, rgb);
    }
  } else {
    const WatchSymbol& s = pt.Shape;
    const int32_t width = pt.Selected ? 2 : 1;
    QPen pen(kBlack, width);
    QBrush brush(color);
    if (props.PointTransparent) {
      pen = QPen(color, width);
      brush = Qt::NoBrush;
    } else if (metafile && size <= 4) {
      pen = Qt::NoPen;
    }
    if (s.Kind == kPixel) {
      p.setPen(color);
      p.drawPoint(x, y);
    } else if (!pixels || !sprites.Put(*pixels, s, pen, brush, x, y)) {
      p.setPen(pen);
      p.setBrush(brush);
      DrawGlyph(p, s, x, y);
    }
  }
  if (pt.Selected) DrawSelection(p, pt.Shape, at);

  if (fNoText || !props.PointText || props.PointStyle == 4) return;
  const bool unclassified = m.Classes.size() > 1 && pt.Class == 0;
  QColor textColor = kBlack;
  if (unclassified) textColor = props.ClassAreas == 0 ? kWhite : kRed;
  if (!metafile && (size < 5 || props.PointTransparent)) textColor = kBlack;
  QString text;
  switch (props.PointStyle) {
    case 0: text = QString::fromStdString(pt.Caption); break;
    case 1:
    case 3: text = QString::number(pt.Id); break;
    case 2: text = unclassified ? QStringLiteral("!") : QString::number(pt.Class); break;
    default: return;
  }
  p.setPen(textColor);
  const int advance = p.fontMetrics().horizontalAdvance(text);
  p.drawText(x - advance / 2, y + nint(q->font().pointSizeF() / 2), text);
}

void nWatch::Impl::DrawSelection(QPainter& p, const WatchSymbol& s, Pixel at) {
  p.setPen(QPen(kSelectionPen, 1));
  p.setBrush(kSelectionFill);
  const int32_t l = nint(at.x - 0.6 * s.Width), t = nint(at.y - 0.6 * s.Height);
  const int32_t r = nint(at.x + 0.6 * s.Width), b = nint(at.y + 0.6 * s.Height);
  const QPoint corners[4][3] = {
      {{l - 1, t - 1}, {l - 4, t - 10}, {l - 10, t - 4}},
      {{r + 1, t - 1}, {r + 4, t - 10}, {r + 10, t - 4}},
      {{r + 1, b + 1}, {r + 4, b + 10}, {r + 10, b + 4}},
      {{l - 1, b + 1}, {l - 4, b + 10}, {l - 10, b + 4}},
  };
  for (const auto& triangle : corners) p.drawPolygon(triangle, 3);
  p.setPen(kBlack);
}

// --- the picture widget ---------------------------------------------------------------------

WatchPicture::WatchPicture(nWatch* view) : QWidget(view), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void WatchPicture::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& img = view_->d_->image;
  p.fillRect(e->rect(), toQColor(view_->model_.Props.BackColor));
  if (!img.isNull()) p.drawImage(0, 0, img);
}

}  // namespace featureview

namespace featureview {

void nWatch::PointDraw(int32_t id) {
  int32_t position = model_.PositionOf(id);
  if (position) DrawQ(false, position);
}

void nWatch::PointSelect(int32_t id) {
  int32_t position = model_.SelectPoint(id);
  if (!position) return;
  d_->redraw();
  DrawQ(false, position);
}

void nWatch::Calc_ALND() { model_.Calc_ALND(); }

}  // namespace featureview
