#pragma once
// "Kontur Erkennung", grey ranges: the range borders of an image and the range label of every
// pixel. The only step that reads grey values; its rules differ by the image's element type
// only in how a pixel is checked and compared.
//
//   RangeBorders b = withHistogram ? bordersFromHistogram(vector) : bordersFromImage(image);
//   labelRanges(image, b, withHistogram, ranges);
//
// Borders from a histogram vector (`Histogrammvector mit Minima`, minima_vector.hpp): the grey
// values whose row holds the minimum mark, ascending; none marked gives the single fallback
// border 128 with a border count of 0. Borders from the image: every grey value present, the
// grey value of a pixel being the pixel truncated toward zero; a value outside 0 .. 255 (or a
// NaN) ends the run.
//
// Range labels, w the border count and b[0 .. w-1] the borders, each pixel v compared in its own
// type with the whole-number borders (exactly):
//   with a histogram vector  v < 0, v > 256 or NaN ends the run; w = 0: v < 128 gives 1, else 0;
//                            else v < b[0] gives 1, b[k-1] <= v < b[k] gives k + 1, v >= b[w-1]
//                            gives w + 1;
//   without one              v = 0 (also -0.0) gives 0; v >= b[w-1] gives w + 1; else
//                            v <= b[0] gives 1 and b[k-1] < v <= b[k] gives k + 1, so that the
//                            largest grey value takes w + 1 and label w stays empty.
// Both failures throw zkProcEx "Es muß sich um Grauwertbilder handeln.".
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "contour_regions.hpp"
#include "minima_vector.hpp"
#include "zkEx.h"
#include "zkView.h"

namespace zodir {

inline constexpr int32_t kFallbackBorder = 128;

struct RangeBorders {
  std::array<int32_t, 256> border{};  // entries 0 .. count-1, ascending; border[0] is 128 in the fallback
  int32_t count = 0;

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
  if (b.count == 0) b.border[0] = kFallbackBorder;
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
  std::array<uint8_t, 256> present{};
  for (int32_t y = 0; y < image.height; ++y) {
    const TBild* row = image.row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      const int32_t g = greyValue(row[x]);
      if (g < 0) throwNotGrey();
      present[g] = 1;
    }
  }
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
inline int32_t labelWithHistogram(T v, const std::array<int32_t, 257>& atOrBelow, int32_t w) {
  const int32_t g = static_cast<int32_t>(v);  // the borders are whole numbers: floor(v) decides
  if (w == 0) return g < kFallbackBorder ? 1 : 0;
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

// Writes the range label of every pixel into `ranges` (the image's size). Without a histogram
// vector the borders must be those bordersFromImage found in the same image, which has checked
// its grey values.
template <class TBild>
void labelRanges(const zkMatrixView<const TBild>& image, const RangeBorders& b, bool withHistogram,
                 LabelPlane& ranges) {
  const std::array<int32_t, 257> atOrBelow = b.atOrBelow();
  const int32_t w = b.count;
  if constexpr (std::is_integral_v<TBild>) {
    // One label per grey value 0 .. 256; the checks above have limited the pixels to these.
    std::array<int32_t, 257> lut{};
    for (int32_t g = 0; g <= 256; ++g)
      lut[g] = withHistogram ? detail::labelWithHistogram(g, atOrBelow, w)
                             : (g <= 255 ? detail::labelWithoutHistogram(g, atOrBelow, w, b.border[w - 1]) : 0);
    for (int32_t y = 0; y < image.height; ++y) {
      const TBild* in = image.row(y);
      int32_t* out = ranges.row(y);
      if constexpr (!std::is_same_v<TBild, BYTE>)
        if (withHistogram)
          for (int32_t x = 0; x < image.width; ++x)
            if (detail::refusedWithHistogram(in[x])) throwNotGrey();
      for (int32_t x = 0; x < image.width; ++x) out[x] = lut[static_cast<uint32_t>(in[x])];
    }
  } else {
    for (int32_t y = 0; y < image.height; ++y) {
      const TBild* in = image.row(y);
      int32_t* out = ranges.row(y);
      if (withHistogram) {
        for (int32_t x = 0; x < image.width; ++x) {
          if (detail::refusedWithHistogram(in[x])) throwNotGrey();
          out[x] = detail::labelWithHistogram(in[x], atOrBelow, w);
        }
      } else {
        for (int32_t x = 0; x < image.width; ++x)
          out[x] = detail::labelWithoutHistogram(in[x], atOrBelow, w, b.border[w - 1]);
      }
    }
  }
}

}  // namespace zodir
