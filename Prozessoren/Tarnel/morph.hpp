#pragma once
// Binary morphology with a square structuring element: the dilation and erosion passes and the
// processors built from them (dilation, erosion, closing = dilation then erosion, opening =
// erosion then dilation).
//
// Source pixels are binary: an element is set when it is not 0 in its own type; 0.0 of either
// sign and NaN are background. Results are 255 and 0 in the target's type. A structuring-element
// cell is active when it equals 1 in its own type (2, 255, 0.5, -1 and NaN are inactive).
//
// With half width h, output pixel (i, c) looks at rows i - h .. i + h and columns c - h .. c + h;
// cell (r, s) pairs with source pixel (i - h + r, c - h + s), unmirrored, and of an even-sized
// element the last row and column take no part. The window is clipped at the image border:
// positions outside take no part, so the outside acts as background for dilation (nothing
// spreads in) and as set for erosion (nothing is eaten from the border). Dilation writes 255
// where an active cell meets a set pixel, else 0; erosion writes 0 where an active cell meets a
// background pixel, else 255. Each plane is decided on its own.
//
// The passes work on byte masks (0x00 / 0xFF): each source row is turned into a mask row once,
// padded on both sides with the value that takes no part, and kept in a ring of 2h + 1 rows.
// Element rows with the same pattern of active columns are first combined across rows, then the
// result across the pattern's columns, so a full 7 x 7 element costs 7 + 7 row operations per
// output row instead of 49. Closing and opening never hold the intermediate image: the two passes
// run together row by row. The output rows are made in bands over the program's threads, each band
// feeding its window from the source rows it needs; every row comes out the same in any band.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zkView.h"
#include "zkWorkPool.h"

namespace tarnel {

// Image and structuring element BYTE, LONG, float or double (SHORT is refused on both although
// the records admit it); the output any numeric type, except for erosion, which refuses SHORT.
using MorphPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::AllNumeric>>;
using ErosionPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

template <class T>
inline bool isSet(T v) {
  if constexpr (std::is_floating_point_v<T>)
    return v == v && v != 0;  // NaN fails the first test
  else
    return v != 0;
}

// The structuring element as it arrived (columns x rows x planes) and its active cells.
class StructuringElement {
 public:
  // No element: fails the shape test.
  StructuringElement() = default;
  // Takes the first `columns` cells of each of the `rows` rows; `stride` elements apart.
  template <class T>
  StructuringElement(const T* cells, ptrdiff_t stride, int32_t columns, int32_t rows, int32_t planes)
      : columns_(columns), rows_(rows), planes_(planes) {
    const size_t size = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (size > kInline) heap_.resize(size);
    uint8_t* active = heap_.empty() ? inline_.data() : heap_.data();
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c)
        active[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
            cells[r * stride + c] == T(1);
  }

  // Square, one plane, at least one cell: the passes need this.
  bool usable() const { return columns_ >= 1 && columns_ == rows_ && planes_ == 1; }
  // h = (columns - 1) / 2, rounded down.
  int32_t half() const { return (columns_ - 1) >> 1; }
  bool active(int32_t r, int32_t s) const {
    const uint8_t* active = heap_.empty() ? inline_.data() : heap_.data();
    return active[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(s)] != 0;
  }

  // The rows 0 .. 2h of a usable element grouped by their pattern of active columns (0 .. 2h);
  // rows without an active cell are left out.
  struct RowGroup {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
  };
  // Written into `groups`, whose vectors are reused: a call like the one before allocates
  // nothing.
  void rowGroups(std::vector<RowGroup>& groups) const {
    const int32_t side = 2 * half() + 1;
    size_t used = 0;
    for (int32_t r = 0; r < side; ++r) {
      auto sameColumns = [&](const RowGroup& g) {
        size_t k = 0;
        for (int32_t s = 0; s < side; ++s)
          if (active(r, s) && (k == g.columns.size() || g.columns[k++] != s)) return false;
        return k == g.columns.size();
      };
      bool any = false;
      for (int32_t s = 0; s < side && !any; ++s) any = active(r, s);
      if (!any) continue;
      auto same = std::find_if(groups.begin(), groups.begin() + static_cast<ptrdiff_t>(used), sameColumns);
      if (same != groups.begin() + static_cast<ptrdiff_t>(used)) {
        same->rows.push_back(r);
        continue;
      }
      if (used == groups.size()) groups.emplace_back();
      RowGroup& g = groups[used++];
      g.columns.clear();
      for (int32_t s = 0; s < side; ++s)
        if (active(r, s)) g.columns.push_back(s);
      g.rows.assign(1, r);
    }
    groups.resize(used);
  }

 private:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t planes_ = 0;
  // The active cells row by row: elements up to the 7 x 7 of "Morphkernel" (and a little more) in
  // the object itself, so that making one allocates nothing; larger ones on the heap.
  static constexpr size_t kInline = 64;
  std::array<uint8_t, kInline> inline_{};
  std::vector<uint8_t> heap_;
};

// The rule of a pass on mask bytes: the value that takes no part, and how a mask is combined into
// another (the vector kernels combine alike: morph_kernels.cpp).
struct Dilate {
  static constexpr uint8_t kNeutral = 0x00;
  template <class V>
  [[gnu::always_inline]] static void combine(V& a, const V& b) { a |= b; }
};
struct Erode {
  static constexpr uint8_t kNeutral = 0xFF;
  template <class V>
  [[gnu::always_inline]] static void combine(V& a, const V& b) { a &= b; }
};

namespace detail {

// The vector parts of the row kernels (morph_kernels.cpp), for every instruction set with the
// same bytes (byte operations are exact). Each covers a leading part of its n elements and
// returns its length.
template <class Rule>
size_t combineVector(uint8_t* dst, const uint8_t* const* srcs, size_t count, size_t n);
template <class T>
size_t binariseVector(const T* src, uint8_t* mask, size_t n);

// dst[i] = combine(srcs[0][i], ..., srcs[count - 1][i]) for i < n; dst may be one of the sources
// at the same position.
template <class Rule>
inline void combineMany(uint8_t* dst, const uint8_t* const* srcs, size_t count, size_t n) {
  for (size_t i = combineVector<Rule>(dst, srcs, count, n); i < n; ++i) {
    uint8_t v = srcs[0][i];
    for (size_t k = 1; k < count; ++k) Rule::combine(v, srcs[k][i]);
    dst[i] = v;
  }
}

// mask[i] = 0xFF where src[i] is set, else 0.
template <class T>
inline void binariseRow(const T* src, uint8_t* mask, size_t n) {
  for (size_t i = binariseVector(src, mask, n); i < n; ++i) mask[i] = isSet(src[i]) ? 0xFF : 0x00;
}

}  // namespace detail

// The working memory of a pass, kept by its caller from call to call (one per pass alive at a
// time), so that a pass like the one before allocates nothing.
struct PassMemory {
  std::vector<StructuringElement::RowGroup> groups;
  std::vector<uint8_t> ring;
  std::vector<int32_t> pairedFor;
  std::vector<const uint8_t*> srcs;
};

// One pass over an image of masks, row by row: source rows go in as masks (feed, or written
// straight into nextRow and committed with advance), output rows come out as masks once the
// source rows up to i + h are in. Holds the rows of one window: about (2h + 3) rows.
template <class Rule>
class MaskPass {
 public:
  // A usable element; an image of at least one row. Source rows are fed from firstRow on, which
  // serves output rows from firstRow + h on (from 0 when firstRow is 0).
  MaskPass(const StructuringElement& element, int32_t width, int32_t height, int32_t planes, PassMemory& memory,
           int32_t firstRow = 0)
      : half_(element.half()), side_(2 * half_ + 1), height_(height),
        planes_(static_cast<size_t>(planes)),
        len_(static_cast<size_t>(width) * planes_),
        pad_(static_cast<size_t>(half_) * planes_),
        lead_(roundUp(pad_)),
        stride_(roundUp(lead_ + len_ + pad_)),
        groups_(memory.groups),
        ring_(memory.ring),
        pairedFor_(memory.pairedFor),
        srcs_(memory.srcs),
        fed_(firstRow) {
    element.rowGroups(groups_);
    ring_.assign((static_cast<size_t>(side_) + 1 + groups_.size()) * stride_ + kAlign - 1, Rule::kNeutral);
    ringStart_ = aligned(ring_.data());
    merged_ = ringStart_ + static_cast<size_t>(side_) * stride_;
    pairedFor_.assign(groups_.size(), -1);
    srcs_.resize(static_cast<size_t>(side_) + 1);
  }

  size_t rowLength() const { return len_; }
  // Source rows taken so far; output row i needs min(i + h + 1, height) of them.
  int32_t fed() const { return fed_; }
  bool ready(int32_t i) const { return fed_ >= std::min(i + half_ + 1, height_); }

  // Where the next source row's mask goes, and taking it.
  uint8_t* nextRow() { return ringRow(fed_) + lead_; }
  void advance() { ++fed_; }
  template <class T>
  void feed(const T* row) {
    detail::binariseRow(row, nextRow(), len_);
    advance();
  }

  // The mask of output row i into out (rowLength() bytes); requires ready(i).
  void produce(int32_t i, uint8_t* out) {
    bool first = true;
    for (size_t g = 0; g < groups_.size(); ++g) {
      const auto& group = groups_[g];
      const uint8_t* across = acrossRows(g, i);
      if (across == nullptr) continue;
      // Element column s pairs with position c + s of the row padded by h pixels on the left.
      size_t count = 0;
      for (int32_t s : group.columns) srcs_[count++] = across + (lead_ - pad_) + static_cast<size_t>(s) * planes_;
      if (!first) srcs_[count++] = out;
      detail::combineMany<Rule>(out, srcs_.data(), count, len_);
      first = false;
    }
    if (first) std::fill(out, out + len_, Rule::kNeutral);
  }

 private:
  // A row of masks starts lead_ bytes into its slot, on a whole vector (of any instruction set),
  // with the neutral value before and after it: rows are combined over whole slots with aligned
  // loads, which meet the stores of a row's masks at the alignment they were made with.
  static constexpr size_t kAlign = 64;
  static size_t roundUp(size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
  static uint8_t* aligned(uint8_t* p) {
    return p + (kAlign - reinterpret_cast<uintptr_t>(p) % kAlign) % kAlign;
  }
  uint8_t* ringRow(int32_t k) { return ringStart_ + static_cast<size_t>(k % side_) * stride_; }

  // The source rows lo .. hi that lie in the image, into srcs_; returns their count.
  size_t gather(int32_t lo, int32_t hi) {
    size_t count = 0;
    for (int32_t k = std::max(lo, 0); k <= std::min(hi, height_ - 1); ++k) srcs_[count++] = ringRow(k);
    return count;
  }

  // The source rows that group g's element rows pair with at output row i, combined; null when
  // none lies in the image. A run of four or more consecutive element rows serves two output rows
  // at once: the rows both of them take are combined for the first, and each adds its own row.
  const uint8_t* acrossRows(size_t g, int32_t i) {
    const std::vector<int32_t>& rows = groups_[g].rows;
    const int32_t top = rows.front() - half_, bottom = rows.back() - half_;
    if (rows.size() >= 4 && static_cast<size_t>(bottom - top + 1) == rows.size()) {
      uint8_t* shared = ringStart_ + (static_cast<size_t>(side_) + 1 + g) * stride_;
      int32_t own;
      if (pairedFor_[g] == i) {
        own = i + bottom;
        pairedFor_[g] = -1;
      } else {
        const size_t count = gather(i + top + 1, i + bottom);
        if (count == 0)
          std::fill(shared, shared + stride_, Rule::kNeutral);
        else
          detail::combineMany<Rule>(shared, srcs_.data(), count, stride_);
        own = i + top;
        pairedFor_[g] = i + 1;
      }
      if (own < 0 || own >= height_) return shared;
      srcs_[0] = shared;
      srcs_[1] = ringRow(own);
      detail::combineMany<Rule>(merged_, srcs_.data(), 2, stride_);
      return merged_;
    }
    size_t count = 0;
    for (int32_t r : rows) {
      const int32_t k = i - half_ + r;
      if (k >= 0 && k < height_) srcs_[count++] = ringRow(k);
    }
    if (count == 0) return nullptr;
    if (count == 1) return srcs_[0];
    detail::combineMany<Rule>(merged_, srcs_.data(), count, stride_);
    return merged_;
  }

  int32_t half_, side_, height_;
  size_t planes_, len_, pad_, lead_, stride_;
  std::vector<StructuringElement::RowGroup>& groups_;
  // The 2h + 1 rows of the window, the row combined across rows, and per group the rows shared by
  // a pair of output rows.
  std::vector<uint8_t>& ring_;
  uint8_t* ringStart_ = nullptr;
  uint8_t* merged_ = nullptr;
  std::vector<int32_t>& pairedFor_;  // per group: the output row its shared rows serve next, or -1
  std::vector<const uint8_t*>& srcs_;
  int32_t fed_;
};

namespace detail {

// Output row i from its mask: a BYTE target is the mask itself (0xFF is 255), so the mask is
// produced straight into it.
template <class Rule, class TOut>
void produceRow(MaskPass<Rule>& pass, int32_t i, zkMatrixView<TOut> dst, std::vector<uint8_t>& mask) {
  if constexpr (std::is_same_v<TOut, BYTE>) {
    pass.produce(i, dst.row(i));
  } else {
    pass.produce(i, mask.data());
    TOut* out = dst.row(i);
    for (size_t c = 0; c < mask.size(); ++c) out[c] = mask[c] != 0 ? TOut(255) : TOut(0);
  }
}

}  // namespace detail

// The two window passes the processors are made of: a dilation pass sets an output position where
// the element placed there meets a set source position, an erosion pass where all of them are set.
using DilationPass = MaskPass<Dilate>;
using ErosionPass = MaskPass<Erode>;

// A processor as its sequence of passes over src into dst (the same width, height and planes;
// different buffers), with a usable element no larger than the image: Morphology::run makes every
// output row, in bands, and MorphologyRows::run output rows y0 .. y1 - 1. Two passes run row by row together: the
// first one's output rows go straight into the second one's window.
template <class... Passes>
struct MorphologyRows;

// The working memory of a band of MorphologyRows: its passes' memories (the second for two
// passes) and a mask row, kept by the library from call to call (zkWorkPool.h).
struct RowsMemory {
  PassMemory first, second;
  std::vector<uint8_t> mask;
};

template <class Pass>
struct MorphologyRows<Pass> {
  template <class TIn, class TOut>
  static void run(zkMatrixView<const TIn> src, zkMatrixView<TOut> dst, const StructuringElement& element, int32_t y0,
                  int32_t y1) {
    const auto work = zk::workPool<RowsMemory>().take();
    std::vector<uint8_t>& mask = work->mask;
    Pass pass(element, src.width, src.height, src.planes, work->first, std::max(0, y0 - element.half()));
    mask.resize(pass.rowLength());
    for (int32_t i = y0; i < y1; ++i) {
      while (!pass.ready(i)) pass.feed(src.row(pass.fed()));
      detail::produceRow(pass, i, dst, mask);
    }
  }
};

template <class First, class Second>
struct MorphologyRows<First, Second> {
  template <class TIn, class TOut>
  static void run(zkMatrixView<const TIn> src, zkMatrixView<TOut> dst, const StructuringElement& element, int32_t y0,
                  int32_t y1) {
    const int32_t h = element.half();
    const auto work = zk::workPool<RowsMemory>().take();
    std::vector<uint8_t>& mask = work->mask;
    First first(element, src.width, src.height, src.planes, work->first, std::max(0, y0 - 2 * h));
    Second second(element, src.width, src.height, src.planes, work->second, std::max(0, y0 - h));
    mask.resize(first.rowLength());
    for (int32_t i = y0; i < y1; ++i) {
      while (!second.ready(i)) {
        const int32_t j = second.fed();
        while (!first.ready(j)) first.feed(src.row(first.fed()));
        first.produce(j, second.nextRow());
        second.advance();
      }
      detail::produceRow(second, i, dst, mask);
    }
  }
};

template <class... Passes>
struct Morphology {
  template <class TIn, class TOut>
  static void run(zkMatrixView<const TIn> src, zkMatrixView<TOut> dst, const StructuringElement& element) {
    const ptrdiff_t side = 2 * element.half() + 1, passes = sizeof...(Passes);
    // A band first feeds each pass the window rows above it (side - 1 rows per pass) and sets up
    // its ring: bands of at least 64 rows keep that a small part of their work.
    zk::forRowBands(
        0, src.height, static_cast<double>(src.width) * src.planes * static_cast<double>(side * passes),
        [&](ptrdiff_t y0, ptrdiff_t y1) {
          MorphologyRows<Passes...>::run(src, dst, element, static_cast<int32_t>(y0), static_cast<int32_t>(y1));
        },
        std::max<ptrdiff_t>(64, 4 * side * passes));
  }
};

using Dilation = Morphology<DilationPass>;
using Erosion = Morphology<ErosionPass>;
using Closing = Morphology<DilationPass, ErosionPass>;
using Opening = Morphology<ErosionPass, DilationPass>;

}  // namespace tarnel
