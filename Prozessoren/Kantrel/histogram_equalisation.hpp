#pragma once
// "Histo Equ": the grey-value histogram of one image spread over 0 to 255.
//
// The bin of a pixel is its value (BYTE, LONG) or its value truncated toward zero (float,
// double); every bin must lie within 0 to 255. Over the window (left column, top row, right and
// bottom exclusive; the dispatcher passes the whole image) the histogram H and its cumulative
// counts C are taken; with N = y x x (the image's pixel count, a 32-bit product) the mapping is
// M[i] = C[i] x 255 / N truncated toward zero, formed exactly in integers. The bin that completes
// the count therefore always maps to 255: dividing C[i] by the double N / 255 instead fell just
// short of whole numbers for one pixel count in seven (a 100 x 100 image topped out at 254). Every
// pixel of the window becomes M[its bin] in the output type.
//
// The dispatcher checks the stream's range once per call; the body still refuses a bin outside
// 0 to 255 (a NaN, or a value beyond the 32-bit range whose truncation the stream check folded
// back into range) with kRangeText, thrown as a new zkProcEx before anything is written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkEx.h"
#include "zkView.h"

namespace kantrel {

inline constexpr const char* kRangeText = "Der Wertebereich des Input-Datenstroms muß [0, 255] sein.";

namespace histo {

// The bin of a value; outside 0 to 255 for a value the equalisation refuses.
template <class T>
inline int64_t bin(T v) {
  if constexpr (std::is_integral_v<T>)
    return v;
  else
    return plat::truncToInt64(static_cast<double>(v));
}

}  // namespace histo

template <class TIn, class TOut>
void Histo_Ausgleich(const TIn* in, TOut* out, LONG y, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  std::array<uint32_t, 256> counts{};
  for (LONG r = top; r < bottom; ++r) {
    const TIn* row = in + static_cast<ptrdiff_t>(r) * x;
    for (LONG c = left; c < right; ++c) {
      const int64_t b = histo::bin(row[c]);
      if constexpr (!std::is_same_v<TIn, BYTE>)
        if (b < 0 || b > 255) throw new zkProcEx("%s", kRangeText);
      ++counts[static_cast<size_t>(b)];
    }
  }
  const int64_t pixels = plat::wrapTo<int32_t>(static_cast<int64_t>(y) * x);
  std::array<TOut, 256> map{};
  int64_t cumulative = 0;
  for (size_t i = 0; i < 256; ++i) {
    cumulative += counts[i];
    map[i] = zk::convert<TOut>(pixels > 0 ? cumulative * 255 / pixels : 0);
  }
  for (LONG r = top; r < bottom; ++r) {
    const TIn* row = in + static_cast<ptrdiff_t>(r) * x;
    TOut* dst = out + static_cast<ptrdiff_t>(r) * x;
    for (LONG c = left; c < right; ++c) dst[c] = map[static_cast<size_t>(histo::bin(row[c]))];
  }
}

}  // namespace kantrel
