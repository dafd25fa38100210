#pragma once
// "Multi Level Segmentation": every element of an image to one of up to eleven values.
//
// The user selects up to ten ranges, each closed from above by its threshold and carrying an
// output value; the selected thresholds rise strictly. An element v (read as a double) gets the
// value of the first selected range whose threshold it does not exceed, and the value "max" when
// it lies above the last threshold or is not a number. Values are stored into the output type by
// plain conversion (a BYTE keeps the low 8 bits: -1 becomes 255, 300 becomes 44).
//
//   LevelTable table = params.levels();         // throws the selection and order messages
//   LevelMap<float, BYTE> map(table);
//   map(in, out, n);                             // n elements, planes side by side
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace zodir {

// Input and output BYTE, LONG, float or double (short is refused although the records admit it).
using LevelPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

inline constexpr int kLevelRanges = 10;

// The selected ranges in the order of their numbers: upper[j] closes selected range j from
// above, value[j] is its output value, and value[count] the value above the last threshold.
struct LevelTable {
  int32_t count = 0;  // 1 .. kLevelRanges
  std::array<int32_t, kLevelRanges> upper{};
  std::array<int32_t, kLevelRanges + 1> value{};
};

template <class TIn, class TOut>
class LevelMap {
 public:
  explicit LevelMap(const LevelTable& t) : count_(t.count) {
    // Unused thresholds are NaN, so that the comparisons below never count them.
    upper_.fill(std::numeric_limits<double>::quiet_NaN());
    for (int32_t j = 0; j < t.count; ++j) upper_[j] = t.upper[j];
    for (int32_t j = 0; j <= t.count; ++j) value_[j] = zk::convert<TOut>(t.value[j]);
    if constexpr (std::is_same_v<TIn, BYTE>)
      for (int g = 0; g < 256; ++g) lut_[g] = value_[index(g)];
  }

  void operator()(const TIn* in, TOut* out, size_t n) const {
    if constexpr (std::is_same_v<TIn, BYTE>) {
      for (size_t i = 0; i < n; ++i) out[i] = lut_[in[i]];
    } else {
      for (size_t i = 0; i < n; ++i) out[i] = value_[index(static_cast<double>(in[i]))];
    }
  }

  // The number of selected thresholds below v: the count minus those v does not exceed, so that
  // a v that is not a number, which is below none and equal to none, lands on "max".
  int32_t index(double v) const {
    int32_t notAbove = 0;
#pragma GCC unroll 10
    for (int k = 0; k < kLevelRanges; ++k) notAbove += v <= upper_[k];
    return count_ - notAbove;
  }

 private:
  int32_t count_;
  std::array<double, kLevelRanges> upper_;
  std::array<TOut, kLevelRanges + 1> value_{};
  std::array<TOut, std::is_same_v<TIn, BYTE> ? 256 : 0> lut_{};
};

}  // namespace zodir
