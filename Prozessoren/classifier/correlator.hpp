#pragma once
// The correlator's template search: a grey-value template laid at every position where it lies
// wholly inside a grey-value image, the sum of squared grey-value differences over the template
// (or over the pixels a mask lets through) at each, and the position with the smallest sum.
//
//   TemplateSearch<TBild, TTemplates> search;
//   search.setImage(image);                 // once per image
//   search.setTemplate(tmpl, mask);         // once per template; mask may be null
//   Match m = search.run([](int32_t i, int32_t j, double s) { ... });
//
// S(i, j), for the template's top-left pixel on image row i and column j, is the double sum over
// the template rows r (outer) and columns c (inner) of the admitted pixels of d * d, with
// d = image(i + r, j + c) - template(r, c) formed in double (a BYTE as its value 0 to 255). run
// takes the rows i = 0 .. H - h and columns j = 0 .. W - w, hands every S(i, j) to its callable
// (rows in bands over the program's threads), and keeps the position that comes first in that
// order whose sum is strictly below all before it and below the largest finite double: ties go
// to the smaller row, then the smaller
// column, a sum that is not a number never wins, and when no sum qualifies the match stays at
// row and column -1.
//
// The positions of one row offset are summed side by side in the lanes of vector registers, each
// lane adding its terms in exactly the order above, so every instruction set gives the same bits:
//   - BYTE images with BYTE templates: the differences and squares are exact integers, summed in
//     32-bit lanes over pairs of neighbouring pixels (at most 16512 pairs at a time, so that no
//     lane can overflow) and then in double; every partial sum is an integer below 2^53, so the
//     result is the double sum above exactly;
//   - every other pair of types: in double lanes, the terms added one after the other.
// The image is copied once into the work form (pairs of 16-bit values, or doubles) with room
// after each row, so that the lanes past the last position read zeros rather than past the
// buffer.
//
// At the end, the writers of the two difference images made from a match (the image section and
// the deviation image).
#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <vector>

#include "Grundel.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace classifier {

// The pins of "Korrelator": inputs "Bilddaten", "GW-Templates", "Maske", outputs "Fehler",
// "Koordinaten", "Differenzbild", each BYTE or double, read in that order.
using ByteOrDouble = zkTypeSet<BYTE, double>;
using KorrelatorPins = zk::Pins<zk::In<0, ByteOrDouble>, zk::In<1, ByteOrDouble>, zk::In<2, ByteOrDouble>,
                                zk::Out<0, ByteOrDouble>, zk::Out<1, ByteOrDouble>, zk::Out<2, ByteOrDouble>>;

// ---- the kernels (correlator_kernels.cpp) ----------------------------------------------------------

// Elements after each row of a prepared image, at least the lanes of one vector.
inline constexpr size_t kSearchPad = 16;

// A pair of neighbouring template pixels (r, c) and (r, c + 1) of a BYTE template: `offset` is
// r * stride + c in the prepared image, `value` the two template values as 16-bit halves (c in
// the low half), `mask` 0xffff in each half whose pixel takes part (used by partial pairs only).
struct PairTap {
  ptrdiff_t offset;
  uint32_t value;
  uint32_t mask;
};

// At most this many pair taps go into one 32-bit sum: 16512 * 2 * 255^2 < 2^31.
inline constexpr size_t kMaxPairTaps = 16512;

// One template pixel of the double search: offset r * stride + c, and its value.
struct DoubleTap {
  ptrdiff_t offset;
  double value;
};

// sums[j] := the sum over the pair taps of the squared 16-bit differences between the pairs at
// origin + j + offset and the tap's values, the `full` taps whole, the `partial` ones only in the
// halves of their mask; for j = 0 .. count - 1. Writes up to kSearchPad - 1 elements beyond count
// and reads up to kSearchPad - 1 pairs beyond the last position, which the caller's buffers hold.
void pairSums(const uint32_t* origin, const PairTap* full, size_t fullCount, const PairTap* partial,
              size_t partialCount, size_t count, int32_t* sums);

// sums[j] := 0 + d_0 * d_0 + d_1 * d_1 + ... in tap order, d_k = origin[j + offset_k] - value_k;
// the same room beyond count as pairSums.
void doubleSums(const double* origin, const DoubleTap* taps, size_t tapCount, size_t count, double* sums);

// ---- the search ----------------------------------------------------------------------------------

// One grey-value matrix: element (row r, column c) at data[r * stride + c].
template <class T>
struct GreyPlane {
  const T* data = nullptr;
  ptrdiff_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;

  T at(int32_t r, int32_t c) const { return data[static_cast<ptrdiff_t>(r) * stride + c]; }
};

// Whether a mask element lets its pixel take part: a BYTE when not 0, a double when less or
// greater than 0 (0.0, -0.0 and NaN leave it out).
template <class T>
inline bool admits(T m) {
  if constexpr (std::is_integral_v<T>)
    return m != 0;
  else
    return m < 0 || m > 0;
}

struct Match {
  double sum = DBL_MAX;  // the best sum, or the largest finite double when none qualified
  int32_t row = -1;      // R, the best row offset
  int32_t col = -1;      // C, the best column offset
};

template <class TBild, class TTemplates>
class TemplateSearch {
 public:
  // BYTE with BYTE goes through the integer pairs; every other pair of types through doubles.
  static constexpr bool kPairs = std::is_same_v<TBild, BYTE> && std::is_same_v<TTemplates, BYTE>;
  using Work = std::conditional_t<kPairs, uint32_t, double>;

  // Copies the image into the work form. The image stays the caller's and may change afterwards.
  void setImage(const GreyPlane<TBild>& image) {
    width_ = image.width;
    height_ = image.height;
    stride_ = static_cast<ptrdiff_t>(width_) + static_cast<ptrdiff_t>(kSearchPad);
    image_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(std::max(height_, 0)), Work(0));
    for (int32_t r = 0; r < height_; ++r) {
      const TBild* src = image.data + static_cast<ptrdiff_t>(r) * image.stride;
      Work* dst = image_.data() + static_cast<ptrdiff_t>(r) * stride_;
      if constexpr (kPairs) {
        for (int32_t c = 0; c + 1 < width_; ++c) dst[c] = src[c] | static_cast<uint32_t>(src[c + 1]) << 16;
        if (width_ > 0) dst[width_ - 1] = src[width_ - 1];
      } else {
        for (int32_t c = 0; c < width_; ++c) dst[c] = static_cast<double>(src[c]);
      }
    }
  }

  // Takes the template's admitted pixels in row-major order (all of them without a mask; with
  // one, those whose mask element at the same row and column admits them). The image must be set
  // first; template and mask are read here only.
  template <class TMaske>
  void setTemplate(const GreyPlane<TTemplates>& t, const GreyPlane<TMaske>* mask) {
    w_ = t.width;
    h_ = t.height;
    auto taking = [&](int32_t r, int32_t c) { return mask == nullptr || admits(mask->at(r, c)); };
    full_.clear();
    partial_.clear();
    taps_.clear();
    for (int32_t r = 0; r < h_; ++r) {
      const ptrdiff_t rowOffset = static_cast<ptrdiff_t>(r) * stride_;
      if constexpr (kPairs) {
        for (int32_t c = 0; c < w_; c += 2) {
          const bool first = taking(r, c), second = c + 1 < w_ && taking(r, c + 1);
          if (!first && !second) continue;
          const uint32_t value = (first ? t.at(r, c) : 0u) | (second ? static_cast<uint32_t>(t.at(r, c + 1)) << 16 : 0u);
          const uint32_t halves = (first ? 0xffffu : 0u) | (second ? 0xffff0000u : 0u);
          (first && second ? full_ : partial_).push_back({rowOffset + c, value, halves});
        }
      } else {
        for (int32_t c = 0; c < w_; ++c)
          if (taking(r, c)) taps_.push_back({rowOffset + c, static_cast<double>(t.at(r, c))});
      }
    }
  }

  // The search described at the top; onSum(i, j, S(i, j)) once for every position, from several
  // threads at once: the rows of positions are summed in bands over the program's threads, each
  // band keeping its own best, and the best of the bands is the one of the smallest sum, at the
  // smallest row and column among equal sums, as the search in order finds it. The template must
  // fit into the image (w <= W, h <= H).
  template <class OnSum>
  Match run(OnSum&& onSum) {
    const int32_t rows = height_ - h_ + 1, cols = width_ - w_ + 1;
    const size_t count = static_cast<size_t>(std::max(cols, 0));
    const double rowWork = static_cast<double>(count) * static_cast<double>(kPairs ? full_.size() + partial_.size() : taps_.size());
    std::mutex lock;
    Match best;
    zk::forRowBands(0, rows, rowWork, [&](ptrdiff_t i0, ptrdiff_t i1) {
      std::vector<double> sums(count + kSearchPad);
      std::vector<int32_t> pairPart;
      Match bandBest;
      for (auto i = static_cast<int32_t>(i0); i < i1; ++i) {
        sumRow(image_.data() + static_cast<ptrdiff_t>(i) * stride_, count, sums, pairPart);
        for (int32_t j = 0; j < cols; ++j) {
          const double s = sums[static_cast<size_t>(j)];
          onSum(i, j, s);
          if (s < bandBest.sum) bandBest = {s, i, j};
        }
      }
      const std::lock_guard<std::mutex> guard(lock);
      if (bandBest.row >= 0 &&
          (bandBest.sum < best.sum || (bandBest.sum == best.sum && (best.row < 0 || bandBest.row < best.row))))
        best = bandBest;
    });
    return best;
  }

 private:
  // The sums of the positions of one row offset into sums (count + kSearchPad doubles).
  void sumRow(const Work* origin, size_t count, std::vector<double>& sums, std::vector<int32_t>& pairPart) const {
    if constexpr (kPairs) {
      pairPart.resize(sums.size());
      if (full_.size() + partial_.size() <= kMaxPairTaps) {
        pairSums(origin, full_.data(), full_.size(), partial_.data(), partial_.size(), count, pairPart.data());
        std::copy_n(pairPart.begin(), count, sums.begin());
        return;
      }
      std::fill_n(sums.begin(), count, 0.0);
      for (const std::vector<PairTap>* list : {&full_, &partial_})
        for (size_t k = 0; k < list->size(); k += kMaxPairTaps) {
          const size_t n = std::min(kMaxPairTaps, list->size() - k);
          const bool isFull = list == &full_;
          pairSums(origin, isFull ? list->data() + k : nullptr, isFull ? n : 0, isFull ? nullptr : list->data() + k,
                   isFull ? 0 : n, count, pairPart.data());
          for (size_t j = 0; j < count; ++j) sums[j] += pairPart[j];
        }
    } else {
      doubleSums(origin, taps_.data(), taps_.size(), count, sums.data());
    }
  }

  int32_t width_ = 0, height_ = 0, w_ = 0, h_ = 0;
  ptrdiff_t stride_ = 0;
  std::vector<Work> image_;
  std::vector<PairTap> full_, partial_;
  std::vector<DoubleTap> taps_;
};

// ---- the difference images of a match ------------------------------------------------------------

// The section of the image under the template at the match: out (w x h) element (r, c) :=
// image(R + r, C + c), converted to TD (zkConvert.h). Without a match (row -1) every element is 0.
template <class TD, class TB>
void writeSection(const GreyPlane<TB>& image, const Match& m, const zkMatrixView<TD>& out) {
  if (m.row < 0) {
    std::fill_n(out.data, out.size(), TD(0));
    return;
  }
  for (int32_t r = 0; r < out.height; ++r)
    for (int32_t c = 0; c < out.width; ++c) out(c, r) = zk::convert<TD>(image.at(m.row + r, m.col + c));
}

// The deviation image at the match, into out (W x H, all 0 before): over the w x h template area
// at (R, C), |image - template| in double where the mask (when given) admits the pixel, and 255
// on the area's border when `frame` is set, whatever the mask says there; everything else stays.
// A deviation goes into an integer type as a measure (zk::convertMeasure: an infinite one is its
// largest value, not 0). Nothing is written without a match.
template <class TD, class TB, class TT, class TM>
void writeDeviation(const GreyPlane<TB>& image, const GreyPlane<TT>& t, const GreyPlane<TM>* mask, const Match& m,
                    bool frame, const zkMatrixView<TD>& out) {
  if (m.row < 0) return;
  for (int32_t r = 0; r < t.height; ++r)
    for (int32_t c = 0; c < t.width; ++c) {
      const int32_t Y = m.row + r, X = m.col + c;
      assert(X < out.width && Y < out.height);
      if (frame && (r == 0 || c == 0 || c == t.width - 1 || r == t.height - 1)) {
        out(X, Y) = TD(255);
      } else if (mask == nullptr || admits(mask->at(r, c))) {
        const double d = static_cast<double>(image.at(Y, X)) - static_cast<double>(t.at(r, c));
        out(X, Y) = zk::convertMeasure<TD>(std::sqrt(d * d));
      }
    }
}

}  // namespace classifier
