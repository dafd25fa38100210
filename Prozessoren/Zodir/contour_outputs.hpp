#pragma once
// "Kontur Erkennung", the picture outputs: spot images (every pixel of a region) and contour
// images (the contour pixels of a region), either as one colour picture per image or as one
// single-plane picture per region.
//
// A contour pixel of region r is a pixel of r at least one of whose eight neighbours lies outside
// the image or belongs to another region (or to none).
//
//   const std::vector<uint8_t> contour = contourMask(regions);
//   drawColourPicture(regions, contourOnly ? &contour : nullptr, out);   // 3 planes
//   ColourRows<T>().draw(numbers, nullptr, out.row(y), width);          // one row of it
//   RegionPixels pixels(regions, n);
//   drawRegionPicture(pixels, r, contourOnly ? &contour : nullptr, out); // 1 plane
//
// Every element of a picture is written: the drawn pixels as below, all others 0.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "contour_regions.hpp"
#include "zkConvert.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace zodir {

// The colours of the colour picture (planes 0, 1, 2); region r takes entry (r - 1) mod 46. Entry
// 15 is (92, 0, 0); entries 18 and 32 are equal, and so are 35 and 45.
inline constexpr int kContourColourCount = 46;
extern const std::array<std::array<uint8_t, 3>, kContourColourCount> ContourColourTable;

// The value of a drawn pixel in a single-plane picture.
inline constexpr int32_t kRegionValue = 255;

// 1 at every contour pixel, 0 elsewhere, in the layout of the plane. Memory running out throws
// zkKnlEx "Allokation fehlgeschlagen!".
std::vector<uint8_t> contourMask(const LabelPlane& regions);

// The pixels of each region as indices into the plane (y x width + x), in raster order:
// pixels of region r are index[begin(r) .. end(r)).
class RegionPixels {
 public:
  RegionPixels(const LabelPlane& regions, int32_t regionCount);
  size_t begin(int32_t r) const { return start_[r - 1]; }
  size_t end(int32_t r) const { return start_[r]; }
  uint32_t operator[](size_t k) const { return index_[k]; }

 private:
  std::vector<size_t> start_;
  std::vector<uint32_t> index_;
};

// The rows of the colour picture: every region pixel (every contour pixel when a mask row is
// given) in its region's colour, every other element 0, a table lookup without a branch per
// pixel. Entry kContourColourCount of the tables is black, for the pixels not drawn.
template <class TOut>
class ColourRows {
 public:
  ColourRows() {
    for (int k = 0; k < kContourColourCount; ++k)
      for (int p = 0; p < 3; ++p) colours_[k][p] = zk::convert<TOut>(ContourColourTable[k][p]);
    if constexpr (std::is_same_v<TOut, BYTE>)
      for (int k = 0; k < kContourColourCount; ++k)
        packed_[k] = colours_[k][0] | uint32_t{colours_[k][1]} << 8 | uint32_t{colours_[k][2]} << 16;
  }

  // The colour table entry of region number n > 0; kContourColourCount is black.
  static uint32_t entryOf(int32_t n) { return static_cast<uint32_t>(n - 1) % kContourColourCount; }

  // Row o (3 x elements) from the region numbers r of its X pixels and their contour mask m
  // (null: every region pixel is drawn).
  void draw(const int32_t* r, const uint8_t* m, TOut* o, int32_t X) const {
    drawBy(o, X, [&](int32_t x) {
      const bool drawn = r[x] != 0 && (m == nullptr || m[x] != 0);
      return drawn ? entryOf(r[x]) : uint32_t{kContourColourCount};
    });
  }

  // Row o from labels of X pixels, label l > 0 taking colour table entry entries[l], label 0
  // black.
  void drawLabels(const int32_t* labels, const uint32_t* entries, TOut* o, int32_t X) const {
    drawBy(o, X, [&](int32_t x) { return labels[x] != 0 ? entries[labels[x]] : uint32_t{kContourColourCount}; });
  }

 private:
  template <class Entry>
  void drawBy(TOut* o, int32_t X, const Entry& entry) const {
    // Locals, not members: the byte stores below may alias anything the loop would read through
    // `this`.
    const std::array<uint32_t, kContourColourCount + 1> packed = packed_;
    const std::array<std::array<TOut, 3>, kContourColourCount + 1> colours = colours_;
    int32_t x = 0;
    // Byte pictures take a pixel's three bytes as one four-byte store whose last byte the next
    // pixel overwrites; the last pixel of a row, whose fourth byte would be the next row's
    // (another thread's), is stored byte by byte.
    if constexpr (std::is_same_v<TOut, BYTE>)
      for (; x + 1 < X; ++x, o += 3) std::memcpy(o, &packed[entry(x)], 4);
    for (; x < X; ++x, o += 3) {
      const auto& c = colours[entry(x)];
      o[0] = c[0];
      o[1] = c[1];
      o[2] = c[2];
    }
  }

  std::array<std::array<TOut, 3>, kContourColourCount + 1> colours_{};
  std::array<uint32_t, kContourColourCount + 1> packed_{};
};

// The colour picture of the whole plane. `out` has the plane's size and 3 planes.
template <class TOut>
void drawColourPicture(const LabelPlane& regions, const std::vector<uint8_t>* contour, const zkMatrixView<TOut>& out) {
  const ColourRows<TOut> colours;
  const uint8_t* mask = contour != nullptr ? contour->data() : nullptr;
  const int32_t X = regions.width();
  zk::forRowBands(0, regions.height(), 3.0 * X, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y)
      colours.draw(regions.row(y), mask != nullptr ? mask + static_cast<size_t>(y) * X : nullptr, out.row(y), X);
  });
}

// The picture of region r: 255 at its pixels (at its contour pixels when `contour` is given),
// every other element 0. `out` has the plane's size and 1 plane.
template <class TOut>
void drawRegionPicture(const RegionPixels& pixels, int32_t r, const std::vector<uint8_t>* contour,
                       const zkMatrixView<TOut>& out) {
  for (int32_t y = 0; y < out.height; ++y) std::fill_n(out.row(y), out.width, TOut{});
  const TOut value = zk::convert<TOut>(kRegionValue);
  for (size_t k = pixels.begin(r); k < pixels.end(r); ++k) {
    const uint32_t i = pixels[k];
    if (contour == nullptr || (*contour)[i] != 0)
      out.row(static_cast<int32_t>(i / static_cast<uint32_t>(out.width)))[i % static_cast<uint32_t>(out.width)] = value;
  }
}

}  // namespace zodir
