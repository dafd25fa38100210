// The glyph pictures and their copying.
#include "glyph_sprites.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstring>

namespace featureview {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

void DrawGlyph(QPainter& p, const WatchSymbol& s, int32_t x, int32_t y) {
  const auto& v = s.Vertices;
  if (s.Kind == kPolygon) {
    QPolygon poly(static_cast<int>(v.size()));
    for (size_t k = 0; k < v.size(); ++k) poly.setPoint(static_cast<int>(k), v[k].x + x, v[k].y + y);
    p.drawPolygon(poly, Qt::OddEvenFill);
    return;
  }
  if (v.size() < 3) return;
  const int32_t l = std::min(v[0].x, v[2].x) + x, r = std::max(v[0].x, v[2].x) + x;
  const int32_t t = std::min(v[0].y, v[2].y) + y, b = std::max(v[0].y, v[2].y) + y;
  const QRect box(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
  if (s.Kind == kEllipse)
    p.drawEllipse(box);
  else
    p.drawRect(box);
}

bool GlyphSprites::Put(QImage& target, const WatchSymbol& shape, const QPen& pen, const QBrush& brush, int32_t x,
                       int32_t y) {
  if (shape.Kind > kPolygon || (shape.Kind != kPolygon && shape.Vertices.size() < 3) || shape.Vertices.empty())
    return false;
  const QRgb penColor = pen.style() == Qt::NoPen ? 0 : pen.color().rgba();
  const bool filled = brush.style() != Qt::NoBrush;
  const QRgb brushColor = filled ? brush.color().rgba() : 0;
  uint64_t h = mix(mix(mix(mix(static_cast<uint64_t>(shape.Kind), penColor), static_cast<uint64_t>(pen.width())), brushColor),
                   filled);
  for (const SymbolVertex& v : shape.Vertices) h = mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) | static_cast<uint32_t>(v.y));

  const Entry* e = nullptr;
  if (auto it = index_.find(h); it != index_.end()) {
    const Entry& c = entries_[it->second];
    if (c.kind != shape.Kind || c.pen != penColor || c.penWidth != pen.width() || c.brush != brushColor ||
        c.filled != filled || c.vertices != shape.Vertices)
      return false;
    e = &c;
  } else {
    if (entries_.size() >= kLimit) return false;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const SymbolVertex& v : shape.Vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    const int32_t margin = pen.width() + 2;
    Entry made{shape.Kind, penColor, pen.width(), brushColor, filled, shape.Vertices, QImage(), minX - margin, minY - margin, {}};
    made.image = QImage(maxX - minX + 2 * margin + 1, maxY - minY + 2 * margin + 1, QImage::Format_ARGB32);
    made.image.fill(Qt::transparent);
    {
      QPainter p(&made.image);
      p.setPen(pen);
      p.setBrush(brush);
      DrawGlyph(p, shape, -made.left, -made.top);
    }
    for (int32_t row = 0; row < made.image.height(); ++row) {
      const QRgb* line = reinterpret_cast<const QRgb*>(made.image.constScanLine(row));
      for (int32_t c = 0; c < made.image.width();) {
        if (qAlpha(line[c]) != 255) {
          ++c;
          continue;
        }
        const int32_t start = c;
        while (c < made.image.width() && qAlpha(line[c]) == 255) ++c;
        made.runs.push_back({row, start, c - start});
      }
    }
    index_.emplace(h, entries_.size());
    entries_.push_back(std::move(made));
    e = &entries_.back();
  }

  const int32_t x0 = x + e->left, y0 = y + e->top;
  const int32_t width = target.width(), height = target.height();
  for (const Entry::Run& r : e->runs) {
    const int32_t ty = y0 + r.row;
    if (ty < 0 || ty >= height) continue;
    const int32_t from = std::max(x0 + r.column, 0), to = std::min(x0 + r.column + r.length, width);
    if (from >= to) continue;
    const QRgb* src = reinterpret_cast<const QRgb*>(e->image.constScanLine(r.row)) + (from - x0);
    std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(ty)) + from, src, static_cast<size_t>(to - from) * sizeof(QRgb));
  }
  return true;
}

}  // namespace featureview
