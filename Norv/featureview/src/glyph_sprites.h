#pragma once
// Pictures of the point glyphs, made once per glyph and colour and then copied into the view's
// picture, so that a redraw of tens of thousands of points costs a copy per point instead of a
// shape drawing. The copy gives the same pixels as drawing the glyph at the point: drawing
// without antialiasing does not depend on where a whole-pixel shape lies.
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cell_raster.h"
#include "featureview/watch_model.h"

namespace featureview {

// Draws a glyph of kind 0 to 2 centred at (x, y) with the painter's pen and brush: an ellipse or
// rectangle in the box from vertex 0 to vertex 2 (right and bottom edge excluded), a polygon with
// alternate filling. A box glyph with fewer than three vertices draws nothing.
void DrawGlyph(QPainter& p, const WatchSymbol& s, int32_t x, int32_t y);

// How a glyph is drawn: a solid outline of a width (or none) and a solid fill (or none).
struct GlyphStyle {
  bool outlined = true;
  QRgb pen = 0;
  int penWidth = 1;
  bool filled = true;
  QRgb brush = 0;

  QPen Pen() const { return outlined ? QPen(QColor::fromRgba(pen), penWidth) : QPen(Qt::NoPen); }
  QBrush Brush() const { return filled ? QBrush(QColor::fromRgba(brush)) : QBrush(Qt::NoBrush); }
  bool operator==(const GlyphStyle&) const = default;
};

// The pictures of one view. They take at most kByteLimit bytes; a glyph met after that is drawn
// in place. The view empties the cache whenever the glyphs are made anew.
class GlyphSprites {
 public:
  static constexpr size_t kByteLimit = size_t{32} << 20;

  // Copies the glyph drawn in `style` at (x, y) into `target`, clipped to the picture. False
  // when the glyph is not cached and cannot be (the cache is full); the caller then draws it
  // itself.
  bool Put(const PixelCanvas& target, const WatchSymbol& shape, const GlyphStyle& style, int32_t x, int32_t y);
  // Drops every picture.
  void Clear();
  // The bytes the pictures and their runs take.
  size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    int32_t kind;
    GlyphStyle style;
    std::vector<SymbolVertex> vertices;
    int32_t left;  // the picture's top left corner relative to the point
    int32_t top;
    // The picture's drawn pixels as runs along its rows: row, first column, length, and where
    // the run's pixels start in `pixels`.
    struct Run {
      int32_t row, column, length;
      uint32_t first;
    };
    std::vector<Run> runs;
    std::vector<QRgb> pixels;
  };
  const Entry* make(const WatchSymbol& shape, const GlyphStyle& style);

  std::vector<Entry> entries_;
  size_t bytes_ = 0;
  bool full_ = false;
  std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace featureview
