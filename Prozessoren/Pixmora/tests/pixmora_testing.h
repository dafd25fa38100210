#pragma once
// What Pixmora's tests share: the library under test run through the kernel's harness, the
// refusal texts, and the element types, sizes and data that body tests loop over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "KorvundEntry.h"
#include "point_map.hpp"
#include "zkTestHarness.h"

namespace pixmora::testing {

using namespace korvund::testing;

inline Harness& pixmora() {
  static Harness harness(PIXMORA_LIBRARY);
  return harness;
}

// Switches the kernel's input checks off while it lives (after the harness, whose start switches
// them on).
struct InputChecksOff {
  InputChecksOff() {
    pixmora();
    vbSafetyOnOff(0);
  }
  ~InputChecksOff() { vbSafetyOnOff(1); }
};

inline const std::vector<zkType> kImageTypes = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// Element counts that break loops: one element, fewer and more than a vector or a table holds,
// odd lengths.
inline const std::vector<size_t> kLengths = {1, 3, 17, 255, 257, 1001};

// Calls f.operator()<TIn, TOut>() for each of the 16 pairs of BYTE, LONG, float and double.
template <class F>
void forEachPair(F&& f) {
  for (zkType in : kImageTypes)
    for (zkType out : kImageTypes) {
      SCOPED_TRACE("types " + std::to_string(in) + " -> " + std::to_string(out));
      ImagePins::dispatchWith([&](zkPinSide side, int) { return side == zkPinSide::Input ? in : out; },
                              [&](auto i, auto o) {
                                f.template operator()<zk::TypeOf<decltype(i)>, zk::TypeOf<decltype(o)>>();
                              });
    }
}

// n elements over the type's interesting range: negative values, values beyond 255, fractions.
template <class T>
std::vector<T> randomElements(size_t n, std::mt19937& rng) {
  std::vector<T> v(n);
  if constexpr (std::is_same_v<T, BYTE>) {
    std::uniform_int_distribution<int> d(0, 255);
    for (auto& e : v) e = static_cast<T>(d(rng));
  } else if constexpr (std::is_same_v<T, LONG>) {
    std::uniform_int_distribution<int32_t> d(-70000, 70000);
    for (auto& e : v) e = d(rng);
    if (n > 2) v[1] = INT32_MAX, v[2] = INT32_MIN;
  } else {
    std::uniform_real_distribution<double> d(-400.0, 400.0);
    for (auto& e : v) e = static_cast<T>(d(rng));
  }
  return v;
}

// Reference stores written out: an integer result keeps its low bits; a floating result is
// truncated toward zero through 64 bits first (0 beyond that range and for NaN).
template <class T>
T refStoreInt(int64_t v) {
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<uint64_t>(v)));
  else
    return static_cast<T>(v);
}
template <class T>
T refStore(double v) {
  if constexpr (std::is_integral_v<T>) {
    if (!(std::fabs(v) < 9223372036854775808.0)) return 0;
    return refStoreInt<T>(static_cast<int64_t>(std::trunc(v)));
  } else {
    return static_cast<T>(v);
  }
}

// Bit-exact equality, NaN equal to NaN.
template <class T>
bool same(T a, T b) {
  if constexpr (std::is_floating_point_v<T>)
    if (std::isnan(a) && std::isnan(b)) return true;
  return a == b;
}

// Runs mapElements with a rule over random data of every length and compares each element with
// ref(input element).
template <class TIn, class TOut, class MakeRule, class Ref>
void checkRule(MakeRule makeRule, Ref ref, std::mt19937& rng) {
  for (size_t n : kLengths) {
    const std::vector<TIn> in = randomElements<TIn>(n, rng);
    std::vector<TOut> out(n);
    auto rule = makeRule();
    mapElements(in.data(), out.data(), n, rule);
    for (size_t j = 0; j < n; ++j)
      if (!same(out[j], ref(in[j]))) {
        ADD_FAILURE() << "length " << n << ", element " << j << ": input " << +in[j] << " gives " << +out[j]
                      << ", expected " << +ref(in[j]);
        break;
      }
  }
}

}  // namespace pixmora::testing
