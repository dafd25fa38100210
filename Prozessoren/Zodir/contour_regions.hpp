#pragma once
// "Kontur Erkennung", the steps between grey values and outputs, on label planes alone:
// morphological smoothing of the range labels and region labelling.
//
//   LabelPlane ranges(x, y), regions(x, y);
//   labelRanges(image, borders, withHistogram, ranges);      // contour_ranges.hpp
//   smoothRanges(ranges, halfWidth, ContourSmoothing::Opening, regions);
//   const int32_t n = labelRegions(ranges, regions);         // regions 1 .. n
//
// Without smoothing the range labels need no plane: labelRegions takes them row by row
// (RangeLabeller::rows, contour_ranges.hpp).
//
// Range label 0 marks a pixel in no range; range labels 1, 2, ... name grey ranges. A region is a
// maximal set of pixels with one range label above 0 joined through their left, right, upper and
// lower neighbours (pixels touching at a corner only are not joined).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "zkEx.h"
#include "zkScratch.h"

namespace zodir {

// Runs make() and returns its result; memory running out in it (or a size the standard
// containers refuse) throws zkKnlEx "Allokation fehlgeschlagen!" instead.
template <class F>
auto allocating(F&& make) {
  try {
    return make();
  } catch (const std::exception&) {
    throw new zkKnlEx("Allokation fehlgeschlagen!");
  }
}

// y rows of x 32-bit labels, row after row. Made with every label 0; a size that cannot be
// allocated throws zkKnlEx "Allokation fehlgeschlagen!". The cells are the library's scratch
// memory (zkScratch.h), so the planes of a call of the same size as the last reuse its blocks.
class LabelPlane {
 public:
  LabelPlane(int32_t width, int32_t height);
  // The cells left as the scratch memory holds them, for a caller that writes every cell before
  // it reads one (labelRanges, labelRegions and smoothRanges write all of theirs).
  struct Unset {};
  LabelPlane(int32_t width, int32_t height, Unset);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  size_t size() const { return cells_.size(); }
  int32_t* data() { return cells_.get(); }
  const int32_t* data() const { return cells_.get(); }
  int32_t* row(int32_t y) { return cells_.get() + static_cast<ptrdiff_t>(y) * width_; }
  const int32_t* row(int32_t y) const { return cells_.get() + static_cast<ptrdiff_t>(y) * width_; }
  int32_t& at(int32_t x, int32_t y) { return row(y)[x]; }
  int32_t at(int32_t x, int32_t y) const { return row(y)[x]; }

 private:
  int32_t width_;
  int32_t height_;
  zk::Scratch<int32_t> cells_;
};

enum class ContourSmoothing { Opening, Erosion };

// Smooths the range labels range by range with the square window of 2h + 1 by 2h + 1 pixels
// centred on a pixel; window cells outside the image are left out (the window shrinks at the
// edges). A core pixel of range F (F > 0) is one whose window holds F in every cell.
//   Erosion: a pixel keeps its label when it is a core pixel, else it becomes 0.
//   Opening: a pixel keeps its label when it lies in the window of a core pixel, else it
//            becomes 0 (that core pixel is then of its own range: no label ever changes range).
// Label 0 is never a core label and counts against its neighbours like any other range. h below 1
// leaves the labels as they are. `scratch` is a plane of the same size whose labels are
// overwritten.
void smoothRanges(LabelPlane& ranges, int32_t h, ContourSmoothing kind, LabelPlane& scratch);

// Labels the regions of `ranges` into `regions` (same size): 0 where the range label is 0 or
// less, else the region number. Regions are numbered 1 to n, without gaps, in the raster order
// of their first pixel (top row first, each row from the left). Returns n. Memory running out
// throws zkKnlEx "Allokation fehlgeschlagen!".
int32_t labelRegions(const LabelPlane& ranges, LabelPlane& regions);

// The range labels of a picture handed out row by row, for a labelling that needs no plane of
// them: row(context, y, buffer) gives the width labels of row y, written into buffer (room for
// width labels) or held elsewhere, or null when a pixel of the row is refused. Rows are asked
// for from several threads at once.
struct RangeRows {
  int32_t width, height;
  const void* context;
  const int32_t* (*row)(const void* context, int32_t y, int32_t* buffer);
};

// Takes the result of a labelling row by row instead of as a plane of region numbers:
// begin(context, n, numbers, count) once the labelling can no longer fail, with the number of
// regions and the table of the labelling's own labels (count of them; numbers[l] is the region
// number of label l), then row(context, y, labels, first) for every row, from several threads at
// once: the width labels of row y, label 0 for a pixel of no region and label l > 0 for one of
// region numbers[first + l]. The plane is left holding the labels, and the pass that would turn
// them into numbers is saved.
struct RegionSink {
  void* context;
  void (*begin)(void* context, int32_t regionCount, const int32_t* numbers, size_t count);
  void (*row)(void* context, int32_t y, const int32_t* labels, int32_t first);
};

// labelRegions over the rows `rows` hands out (regions of their size); -1, the regions left
// undefined, when a row is refused. With a sink, the result goes there instead of into `regions`.
int32_t labelRegions(const RangeRows& rows, LabelPlane& regions, const RegionSink* sink = nullptr);

}  // namespace zodir
