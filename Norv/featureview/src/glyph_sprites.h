#pragma once
// Pictures of the point glyphs, made once per glyph and colour and then copied into the view's
// picture, so that a redraw of tens of thousands of points costs a copy per point instead of a
// shape drawing. The copy gives the same pixels as drawing the glyph at the point: drawing
// without antialiasing does not depend on where a whole-pixel shape lies.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "featureview/watch_model.h"

namespace featureview {

// Draws a glyph of kind 0 to 2 centred at (x, y) with the painter's pen and brush: an ellipse or
// rectangle in the box from vertex 0 to vertex 2 (right and bottom edge excluded), a polygon with
// alternate filling. A box glyph with fewer than three vertices draws nothing.
void DrawGlyph(QPainter& p, const WatchSymbol& s, int32_t x, int32_t y);

class GlyphSprites {
 public:
  // Copies the glyph drawn with `pen` and `brush` at (x, y) into `target` (a 32-bit RGB picture),
  // clipped to the picture. False when the glyph is not cached and cannot be (too many glyphs);
  // the caller then draws it itself.
  bool Put(QImage& target, const WatchSymbol& shape, const QPen& pen, const QBrush& brush, int32_t x, int32_t y);
  void Clear() { entries_.clear(), index_.clear(); }

 private:
  struct Entry {
    int32_t kind;
    QRgb pen;
    int penWidth;
    QRgb brush;
    bool filled;
    std::vector<SymbolVertex> vertices;
    QImage image;
    int32_t left;  // the picture's top left corner relative to the point
    int32_t top;
    // The picture's drawn pixels as runs along its rows: row, first column, length.
    struct Run {
      int32_t row, column, length;
    };
    std::vector<Run> runs;
  };
  static constexpr size_t kLimit = 4096;
  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace featureview
