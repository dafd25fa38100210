#pragma once
// A paint device that records what a QPainter draws as a Windows metafile in its placeable form
// (a 22-byte header with the picture's bounding box and its units per inch, then the metafile's
// own header and its records), which other programs open as a vector picture:
//
//   plat::qt::Metafile picture(QSize(420, 420), 96);
//   QPainter painter;
//   if (!painter.begin(&picture)) ...;
//   widget->render(&painter);
//   if (!painter.end()) ...;             // false where the drawing cannot be held (error())
//   const QByteArray& file = picture.bytes();
//
// What it writes:
// - Lines, outlines and filled areas (paths, polygons, polylines, rectangles, ellipses) as
//   POLYLINE, POLYGON, POLYPOLYGON and RECTANGLE records, with curves flattened; a line of one
//   segment as a LINETO (from a MOVETO to its start, unless the segment before ended there),
//   since readers skip a POLYLINE of two points. Pens (solid, dashed and dotted, their width in
//   logical units; end caps and joins where the line is wider than a pixel, a thinner one plain)
//   and brushes (solid and hatched) as objects that are made once and selected again where a
//   later drawing uses them.
// - Texts as EXTTEXTOUT records on their baseline, in a font object of the text's family, size,
//   weight, slant, underline and strike-out, with the advance of every character, so that a
//   reader with another font keeps each character where this one put it. The string is in
//   Windows-1252 (the file's ANSI character set). A text that the code page cannot hold, or
//   that is drawn turned or sheared, is written as the filled outlines of its glyphs instead.
// - Areas filled with a gradient (of any coordinate mode) in the mean colour of its stops.
// - Pictures (pixmaps and images, also the areas that QPainter paints as a picture for this
//   device: texture patterns) as STRETCHDIB records of a 24-bit bitmap.
// - A clip to a rectangle as INTERSECTCLIPRECT inside SAVEDC/RESTOREDC, for the drawings that
//   reach beyond it; a clip of another shape is taken as its bounding rectangle.
// The format knows no transparency: a colour that is partly transparent (or painted with a
// painter's opacity below 1) is mixed with white, as it shows on white paper, and one that is
// wholly transparent draws nothing.
//
// Coordinates are 16-bit logical units: the device's pixels times a scale of up to 16, so that
// the fractions of a pixel at which a painter draws are kept, as long as the larger side stays
// within 16383 units (a larger picture gets a scale below 1). The header's units per inch are the
// device's dots per inch times that scale, so a reader shows the picture at the device's size.
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>
#include <string>

namespace plat::qt {

class MetafileEngine;

class Metafile : public QPaintDevice {
 public:
  // A picture of `size` pixels (each side at least 1) at `dpi` dots per inch (1 to 4096).
  explicit Metafile(QSize size, int dpi = 96);
  ~Metafile() override;
  Metafile(const Metafile&) = delete;
  Metafile& operator=(const Metafile&) = delete;

  QPaintEngine* paintEngine() const override;

  // The file's bytes from the last painter that ended on the device; empty before one has, and
  // after one whose drawing the format could not hold.
  const QByteArray& bytes() const;
  // Why the last painter's end failed ("" when it did not): a polygon of more points than a
  // record takes, or a picture larger than a record takes.
  const std::string& error() const;
  // Logical units per device pixel.
  double scale() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  int dpi_;
  std::unique_ptr<MetafileEngine> engine_;
};

}  // namespace plat::qt
