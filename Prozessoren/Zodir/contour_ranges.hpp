#pragma once
// "Kontur Erkennung", grey ranges: the range borders of an image and the range label of every
// pixel. The only step that reads grey values; its rules differ by the image's element type
// only in how a pixel is checked and compared.
//
//   RangeBorders b = withHistogram ? bordersFromHistogram(vector) : bordersFromImage(image);
//   labelRanges(image, b, withHistogram, ranges);           // a plane of range labels, or
//   RangeLabeller<T> labeller(image, b, withHistogram);      // the labels row by row:
//   const int32_t n = labelRegions(labeller.rows(), regions); // -1 when a pixel is refused
//
// Borders from a histogram vector (`Histogrammvector mit Minima`, minima_vector.hpp): the grey
// values whose row holds the minimum mark, ascending; none marked gives the single fallback
// border 128 (fallback set), which splits the grey scale as a mark at 128 would. Borders from
// the image: every grey value present, the grey value of a pixel being the pixel truncated
// toward zero; a value outside 0 .. 255 (or a NaN) ends the run.
//
// Range labels, w the border count and b[0 .. w-1] the borders, each pixel v compared in its own
// type with the whole-number borders (exactly):
//   with a histogram vector  v < 0, v > 256 or NaN ends the run; v < b[0] gives 1,
//                            b[k-1] <= v < b[k] gives k + 1, v >= b[w-1] gives w + 1, so that
//                            every pixel lies in a range;
//   without one              v = 0 (also -0.0) gives 0; v >= b[w-1] gives w + 1; else
//                            v <= b[0] gives 1 and b[k-1] < v <= b[k] gives k + 1, so that the
//                            largest grey value takes w + 1 and label w stays empty.
// Both failures throw zkProcEx "Es muß sich um Grauwertbilder handeln.".
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>

#include "contour_regions.hpp"
#include "minima_vector.hpp"
#include "zkEx.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace zodir {

inline constexpr int32_t kFallbackBorder = 128;

struct RangeBorders {
  std::array<int32_t, 256> border{};  // entries 0 .. count-1, ascending
  int32_t count = 0;
  bool fallback = false;  // no mark in the vector: the one border is kFallbackBorder

  // at[g]: the number of borders <= g, for g = 0 .. 256.
  std::array<int32_t, 257> atOrBelow() const {
    std::array<int32_t, 257> n{};
    for (int32_t k = 0; k < count; ++k) ++n[border[k]];
    for (int g = 1; g <= 256; ++g) n[g] += n[g - 1];
    return n;
  }
};

[[noreturn]] inline void throwNotGrey() { throw new zkProcEx("Es muß sich um Grauwertbilder handeln."); }

// The borders marked in a vector of 256 rows.
template <class THisto>
RangeBorders bordersFromHistogram(const zkMatrixView<const THisto>& vector) {
  RangeBorders b;
  for (int32_t g = 0; g < 256; ++g)
    if (isMinimumMark(vector.row(g)[0])) b.border[b.count++] = g;
  if (b.count == 0) {
    b.border[b.count++] = kFallbackBorder;
    b.fallback = true;
  }
  return b;
}

// The grey value of a pixel for the presence table: 0 .. 255, or -1 when refused.
template <class T>
inline int32_t greyValue(T v) {
  if constexpr (std::is_same_v<T, BYTE>) {
    return v;
  } else if constexpr (std::is_integral_v<T>) {
    return v >= 0 && v <= 255 ? static_cast<int32_t>(v) : -1;
  } else {
    return v > T(-1) && v < T(256) ? static_cast<int32_t>(v) : -1;
  }
}

// The grey values present in the image, ascending. An image without pixels has none and throws
// zkProcEx "Es müssen mindestens zwei Bereiche unterschiedlicher Grauwerte im Bild vorliegen.".
template <class TBild>
RangeBorders bordersFromImage(const zkMatrixView<const TBild>& image) {
  // Each band marks the values it meets; the marks of all bands are or-ed together, which gives
  // the same table whatever the split.
  std::array<uint8_t, 256> present{};
  bool refused = false;
  std::mutex merge;
  zk::forRowBands(0, image.height, image.width, [&](ptrdiff_t y0, ptrdiff_t y1) {
    std::array<uint8_t, 256> seen{};
    bool bad = false;
    for (auto y = static_cast<int32_t>(y0); y < y1 && !bad; ++y) {
      const TBild* row = image.row(y);
      int32_t x = 0;
      if constexpr (std::is_same_v<TBild, BYTE>) {
        // Eight pixels at a time where they repeat the last value seen (the runs of most
        // pictures), one by one where they do not.
        uint64_t same = image.width >= 8 ? ~uint64_t{0} / 255 * row[0] : 0;
        if (image.width >= 8) seen[row[0]] = 1;
        for (; x + 8 <= image.width; x += 8) {
          uint64_t word;
          std::memcpy(&word, row + x, 8);
          if (word == same) continue;
          for (int k = 0; k < 8; ++k) seen[row[x + k]] = 1;
          same = ~uint64_t{0} / 255 * row[x + 7];
        }
      }
      for (; x < image.width; ++x) {
        const int32_t g = greyValue(row[x]);
        if (g < 0) {
          bad = true;
          break;
        }
        seen[g] = 1;
      }
    }
    const std::lock_guard<std::mutex> guard(merge);
    for (int g = 0; g < 256; ++g) present[g] |= seen[g];
    refused = refused || bad;
  });
  if (refused) throwNotGrey();
  RangeBorders b;
  for (int32_t g = 0; g < 256; ++g)
    if (present[g] != 0) b.border[b.count++] = g;
  if (b.count < 1)
    throw new zkProcEx("Es müssen mindestens zwei Bereiche unterschiedlicher Grauwerte im Bild vorliegen.");
  return b;
}

namespace detail {

// With a histogram vector: the label of a checked pixel v in [0, 256].
template <class T>
inline int32_t labelWithHistogram(T v, const std::array<int32_t, 257>& atOrBelow) {
  const int32_t g = static_cast<int32_t>(v);  // the borders are whole numbers: floor(v) decides
  return 1 + atOrBelow[g];
}

// Without one: the label of a pixel v of the image the borders came from (-1 < v < 256).
template <class T>
inline int32_t labelWithoutHistogram(T v, const std::array<int32_t, 257>& atOrBelow, int32_t w, int32_t top) {
  if (v == T(0)) return 0;
  if (v >= T(top)) return w + 1;
  if constexpr (std::is_integral_v<T>) {
    return 1 + atOrBelow[static_cast<int32_t>(v) - 1];  // the borders below v
  } else {
    if (v < T(0)) return 1;
    const int32_t t = static_cast<int32_t>(v);
    return 1 + atOrBelow[static_cast<T>(t) == v ? t - 1 : t];
  }
}

template <class T>
inline bool refusedWithHistogram(T v) {
  if constexpr (std::is_same_v<T, BYTE>)
    return false;
  else
    return !(v >= T(0) && v <= T(256));
}

}  // namespace detail

// The range labels of the rows of one image, row by row. Without a histogram vector the borders
// must be those bordersFromImage found in the same image, which has checked its grey values.
template <class TBild>
class RangeLabeller {
 public:
  RangeLabeller(const zkMatrixView<const TBild>& image, const RangeBorders& b, bool withHistogram)
      : image_(image), atOrBelow_(b.atOrBelow()), count_(b.count), top_(b.border[b.count > 0 ? b.count - 1 : 0]),
        withHistogram_(withHistogram) {
    if constexpr (std::is_integral_v<TBild>) {
      // One label per grey value 0 .. 256; the pixels are checked against these before they are
      // looked up.
      for (int32_t g = 0; g <= 256; ++g)
        lut_[g] = withHistogram ? detail::labelWithHistogram(g, atOrBelow_)
                                : (g <= 255 ? detail::labelWithoutHistogram(g, atOrBelow_, count_, top_) : 0);
    }
  }

  // The labels of row y into out (the image's width); false when a pixel of the row is refused.
  bool row(int32_t y, int32_t* out) const {
    const TBild* in = image_.row(y);
    const int32_t width = image_.width;
    if constexpr (std::is_same_v<TBild, BYTE>) {
      // Eight pixels of one value at a time, where they are.
      int32_t x = 0;
      for (; x + 8 <= width; x += 8) {
        uint64_t word;
        std::memcpy(&word, in + x, 8);
        if (word == ~uint64_t{0} / 255 * in[x]) {
          const int32_t label = lut_[in[x]];
          for (int k = 0; k < 8; ++k) out[x + k] = label;
        } else {
          for (int k = 0; k < 8; ++k) out[x + k] = lut_[in[x + k]];
        }
      }
      for (; x < width; ++x) out[x] = lut_[in[x]];
    } else if constexpr (std::is_integral_v<TBild>) {
      if (withHistogram_)
        for (int32_t x = 0; x < width; ++x)
          if (detail::refusedWithHistogram(in[x])) return false;
      for (int32_t x = 0; x < width; ++x) out[x] = lut_[static_cast<uint32_t>(in[x])];
    } else if (withHistogram_) {
      for (int32_t x = 0; x < width; ++x) {
        if (detail::refusedWithHistogram(in[x])) return false;
        out[x] = detail::labelWithHistogram(in[x], atOrBelow_);
      }
    } else {
      for (int32_t x = 0; x < width; ++x) out[x] = detail::labelWithoutHistogram(in[x], atOrBelow_, count_, top_);
    }
    return true;
  }

  // The rows for labelRegions, computed as the labelling asks for them: no plane of range labels.
  RangeRows rows() const {
    return {image_.width, image_.height, this, [](const void* self, int32_t y, int32_t* buffer) -> const int32_t* {
              return static_cast<const RangeLabeller*>(self)->row(y, buffer) ? buffer : nullptr;
            }};
  }

 private:
  zkMatrixView<const TBild> image_;
  std::array<int32_t, 257> atOrBelow_;
  std::array<int32_t, 257> lut_{};
  int32_t count_, top_;
  bool withHistogram_;
};

// Writes the range label of every pixel into `ranges` (the image's size), with the borders as
// RangeLabeller takes them.
template <class TBild>
void labelRanges(const zkMatrixView<const TBild>& image, const RangeBorders& b, bool withHistogram,
                 LabelPlane& ranges) {
  const RangeLabeller<TBild> labeller(image, b, withHistogram);
  // A band that meets a refused value stops; the failure is thrown once every band has ended.
  std::atomic<bool> refused = false;
  zk::forRowBands(0, image.height, (std::is_integral_v<TBild> ? 1.0 : 4.0) * image.width, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y)
      if (!labeller.row(y, ranges.row(y))) return refused.store(true);
  });
  if (refused) throwNotGrey();
}

}  // namespace zodir
