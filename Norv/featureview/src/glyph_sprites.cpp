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

void GlyphSprites::Clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
  full_ = false;
}

bool GlyphSprites::Put(const PixelCanvas& target, const WatchSymbol& shape, const GlyphStyle& style, int32_t x,
                       int32_t y) {
  if (shape.Kind > kPolygon || (shape.Kind != kPolygon && shape.Vertices.size() < 3) || shape.Vertices.empty())
    return false;
  uint64_t h = mix(mix(mix(mix(mix(static_cast<uint64_t>(shape.Kind), style.outlined ? style.pen : 1u << 31),
                               static_cast<uint64_t>(style.penWidth)),
                           style.filled ? style.brush : 1u << 31),
                       style.filled),
                   style.outlined);
  for (const SymbolVertex& v : shape.Vertices)
    h = mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) | static_cast<uint32_t>(v.y));

  const Entry* e = nullptr;
  if (auto it = index_.find(h); it != index_.end()) {
    const Entry& c = entries_[it->second];
    if (c.kind != shape.Kind || !(c.style == style) || c.vertices != shape.Vertices) return false;
    e = &c;
  } else if ((e = make(shape, style)) == nullptr) {
    return false;
  } else {
    index_.emplace(h, static_cast<size_t>(e - entries_.data()));
  }

  const int32_t x0 = x + e->left, y0 = y + e->top;
  const int32_t width = target.width, height = target.height;
  for (const Entry::Run& r : e->runs) {
    const int32_t ty = y0 + r.row;
    if (ty < 0 || ty >= height) continue;
    const int32_t from = std::max(x0 + r.column, 0), to = std::min(x0 + r.column + r.length, width);
    if (from >= to) continue;
    const QRgb* src = e->pixels.data() + r.first + (from - x0 - r.column);
    std::memcpy(target.bits + ty * target.stride + from, src, static_cast<size_t>(to - from) * sizeof(QRgb));
  }
  return true;
}

const GlyphSprites::Entry* GlyphSprites::make(const WatchSymbol& shape, const GlyphStyle& style) {
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const SymbolVertex& v : shape.Vertices) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  const int32_t margin = style.penWidth + 2;
  const int32_t w = maxX - minX + 2 * margin + 1, h = maxY - minY + 2 * margin + 1;
  // The picture is drawn whole before its runs are kept: it must fit as well.
  if (full_ || bytes_ + static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(QRgb) > kByteLimit) return nullptr;
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  Entry made{shape.Kind, style, shape.Vertices, minX - margin, minY - margin, {}, {}};
  {
    QPainter p(&image);
    p.setPen(style.Pen());
    p.setBrush(style.Brush());
    DrawGlyph(p, shape, -made.left, -made.top);
  }
  for (int32_t row = 0; row < h; ++row) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int32_t c = 0; c < w;) {
      if (qAlpha(line[c]) != 255) {
        ++c;
        continue;
      }
      const int32_t start = c;
      while (c < w && qAlpha(line[c]) == 255) ++c;
      made.runs.push_back({row, start, c - start, static_cast<uint32_t>(made.pixels.size())});
      made.pixels.insert(made.pixels.end(), line + start, line + c);
    }
  }
  made.runs.shrink_to_fit();
  made.pixels.shrink_to_fit();
  const size_t madeBytes = made.pixels.size() * sizeof(QRgb) + made.runs.size() * sizeof(Entry::Run) +
                           made.vertices.size() * sizeof(SymbolVertex) + sizeof(Entry);
  if (bytes_ + madeBytes > kByteLimit) {
    full_ = true;  // glyphs met from now on are drawn in place without a try
    return nullptr;
  }
  bytes_ += madeBytes;
  entries_.push_back(std::move(made));
  return &entries_.back();
}

}  // namespace featureview
