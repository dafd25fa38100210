// Drawing the view: background, cells, class areas and boundaries, Delaunay edges, the points
// with their texts and selection marks, the neighbour rays and the frame.
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <optional>
#include <vector>

#include "cell_raster.h"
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
inline void putPixel(const PixelCanvas& c, int32_t x, int32_t y, QRgb rgb) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(c.width) || static_cast<unsigned>(y) >= static_cast<unsigned>(c.height))
    return;
  c.bits[y * c.stride + x] = rgb;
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
  // The picture's pixels, set straight by the cells, the small symbols and the glyph pictures.
  std::optional<PixelCanvas> pictureCanvas;
  if (pixels != nullptr) pictureCanvas.emplace(*pixels);
  canvas = pictureCanvas ? &*pictureCanvas : nullptr;
  struct Done {
    const PixelCanvas*& canvas;
    ~Done() { canvas = nullptr; }
  } done{canvas};
  if (spriteGeneration != m.ShapeGeneration()) {
    sprites.Clear();
    spriteGeneration = m.ShapeGeneration();
  }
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
      DrawPoint(p, metafile, i, positions[i], fNoText);
      if (m.Points[i].Selected) last = i;
    }
  }

  if (m.Props.NNStyle != 0 && m.ValuesLoaded) {
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      if (!pt.ShowNeighbours) continue;
      // The last entry filled: the point and up to five others, every other one of a small set.
      const int32_t k = std::min({6, n, static_cast<int32_t>(pt.Neighbours.size()) - 1});
      auto at = [&](int32_t pos) { return pos >= 0 && pos <= n ? positions[pos] : Pixel{}; };
      for (int32_t j = 2; j <= k; ++j) {
        p.setPen(QPen(kRed, 7 - j));
        const Pixel a = m.Props.NNStyle == 2 ? at(pt.Neighbours[j - 1]) : positions[i];
        const Pixel b = at(pt.Neighbours[j]);
        if (a == kNoPlace || b == kNoPlace) continue;  // no ray to or from a point without a place
        p.drawLine(a.x, a.y, b.x, b.y);
      }
      p.setPen(kBlack);
      for (int32_t j = k; j >= 1; --j) {
        const int32_t pos = pt.Neighbours[j];
        if (pos >= 1 && pos <= n) DrawPoint(p, metafile, pos, positions[pos], false);
      }
    }
  }
  if (last >= 1 && last <= n) DrawPoint(p, metafile, last, positions[last], fNoText);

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
  const bool outlines = props.VoronoiGrid == 1, boundaries = props.VoronoiGrid == 2;
  const bool areas = props.ClassAreas == 1 && (outlines || boundaries);
  // The picture's pixels are set straight; a vector picture gets a path per class and one call
  // for all lines.
  std::vector<QLine> lines;
  auto drawLines = [&] {
    if (canvas)
      SetLines(*canvas, lines, kBlack.rgb());
    else
      p.drawLines(lines.data(), static_cast<int>(lines.size()));
    lines.clear();
  };
  p.setPen(QPen(kBlack, 1));
  p.setBrush(Qt::NoBrush);
  if (outlines || boundaries) {
    std::vector<QPainterPath> area(areas && !canvas ? m.Classes.size() : 0);
    std::vector<QRgb> areaColor;
    if (areas && canvas)
      for (const WatchClass& c : m.Classes) areaColor.push_back(toQColor(c.Color).rgb());
    // The classes side by side: the neighbours across the edges lie anywhere in the points.
    std::vector<int32_t> classes;
    if (boundaries) {
      classes.resize(static_cast<size_t>(n) + 1);
      for (int32_t i = 0; i <= n; ++i) classes[static_cast<size_t>(i)] = m.Points[i].Class;
    }
    QPolygon corners;
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      const int32_t count = static_cast<int32_t>(pt.Cell.size()) - 1;
      if (count < 1) continue;
      corners.resize(count);
      for (int32_t j = 1; j <= count; ++j) {
        const Pixel v = VertexToPixel(m, g, pt.Cell[j].X, pt.Cell[j].Y);
        corners.setPoint(j - 1, v.x, v.y);
      }
      if (areas) {
        const size_t cls = pt.Class >= 0 && static_cast<size_t>(pt.Class) < m.Classes.size() ? pt.Class : 0;
        if (canvas)
          FillConvex(*canvas, corners.constData(), count, areaColor[cls]);
        else
          area[cls].addPolygon(QPolygonF(corners));
      }
      for (int32_t j = 1; j <= count; ++j) {
        // The edge from corner j to the next one lies between this point and corner j's
        // Neighbour (0 on the bounding rectangle: the spare point of class 0).
        if (boundaries) {
          const int32_t other = pt.Cell[j].Neighbour;
          if ((other >= 0 && other <= n ? classes[static_cast<size_t>(other)] : 0) == pt.Class) continue;
        }
        lines.emplace_back(corners.point(j - 1), corners.point(j == count ? 0 : j));
      }
    }
    for (size_t c = 0; c < area.size(); ++c)
      if (!area[c].isEmpty()) p.fillPath(area[c], toQColor(m.Classes[c].Color));
    drawLines();
  }
  if (props.DelaunayGrid == 1) {
    for (int32_t i = 1; i <= n; ++i) {
      const WatchPoint& pt = m.Points[i];
      for (size_t j = 1; j < pt.Cell.size(); ++j) {
        const int32_t other = pt.Cell[j].Neighbour;
        if (other <= 0 || other > n) continue;
        const Pixel a = positions[i], b = positions[other];
        lines.emplace_back(a.x, a.y, b.x, b.y);
      }
    }
    drawLines();
  }
}

void nWatch::Impl::DrawPoint(QPainter& p, bool metafile, int32_t i, Pixel at, bool fNoText) {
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

  if (gsize >= 1 && gsize <= 4 && canvas) {
    const QRgb rgb = color.rgb();
    const PixelCanvas& img = *canvas;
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
    GlyphStyle style{true, kBlack.rgb(), pt.Selected ? 2 : 1, true, color.rgb()};
    if (props.PointTransparent) {
      style.pen = color.rgb();
      style.filled = false;
    } else if (metafile && size <= 4) {
      style.outlined = false;
    }
    if (s.Kind == kPixel) {
      p.setPen(color);
      p.drawPoint(x, y);
    } else if (!canvas || !sprites.Put(*canvas, s, style, x, y)) {
      p.setPen(style.Pen());
      p.setBrush(style.Brush());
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

size_t nWatch::GlyphCacheBytes() const { return d_->sprites.Bytes(); }

}  // namespace featureview
