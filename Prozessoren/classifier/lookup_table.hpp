#pragma once
// "Lookup Table": every element of every object of input 1 replaced through a table of
// (from, to) pairs that arrives on input 2, one pair per object (its elements 0 and 1). The first
// pair in stream order whose from-value equals the element wins; an element that matches no pair
// (every element, when there are no pairs) is passed on. Either way the value is converted to
// the output type plainly (zk::convert: no clamping, 300 becomes 44 as a BYTE).
//
// Element and from-value are compared exactly in the type DiffType gives the pair of element
// types: as integers when both are BYTE or LONG, as float when a float meets a BYTE, LONG or
// float (a LONG rounded to the nearest float), as double when either side is a double. NaN
// matches nothing.
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "distance.hpp"
#include "pins.hpp"
#include "zkConvert.h"

namespace classifier {

// "Klassen" and "Lookuptable" in, "Klassen" out: BYTE, LONG, float or double each.
using LookupTablePins = TwoInOnePins;

template <class TKlassen, class TLookuptable, class TOut>
class LookupTable {
 public:
  using Compared = DiffType<TKlassen, TLookuptable>;

  // The pairs: pair j is pairs[j][0] -> pairs[j][1]. Nothing is kept of the buffers.
  LookupTable(const TLookuptable* const* pairs, size_t count) {
    pairs_.reserve(count);
    for (size_t j = 0; j < count; ++j)
      pairs_.emplace_back(static_cast<Compared>(pairs[j][0]), zk::convert<TOut>(pairs[j][1]));
    // A BYTE input has 256 values: each is looked up once here, and every element after that in
    // this table.
    if constexpr (kByteInput)
      for (size_t v = 0; v < 256; ++v) byteTable_[v] = lookUp(static_cast<TKlassen>(v));
  }

  // Maps n elements of `in` to `out` (they may not overlap).
  void map(const TKlassen* in, TOut* out, size_t n) const {
    if constexpr (kByteInput) {
#pragma GCC unroll 8
      for (size_t k = 0; k < n; ++k) out[k] = byteTable_[in[k]];
    } else {
      for (size_t k = 0; k < n; ++k) out[k] = lookUp(in[k]);
    }
  }

 private:
  static constexpr bool kByteInput = std::is_same_v<TKlassen, BYTE>;

  TOut lookUp(TKlassen value) const {
    const auto compared = static_cast<Compared>(value);
    for (const auto& [from, to] : pairs_)
      if (from == compared) return to;
    return zk::convert<TOut>(value);
  }

  std::vector<std::pair<Compared, TOut>> pairs_;
  std::array<TOut, kByteInput ? 256 : 1> byteTable_{};
};

}  // namespace classifier
