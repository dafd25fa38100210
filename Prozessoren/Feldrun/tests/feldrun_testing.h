#pragma once
// What Feldrun's tests share: the library under test run through the kernel's harness, the
// refusal texts, and readers of the user data the processors write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "zkTestHarness.h"

namespace feldrun::testing {

using namespace korvund::testing;

inline Harness& feldrun() {
  static Harness harness(FELDRUN_LIBRARY);
  return harness;
}

// Switches the kernel's input checks off while it lives (after the harness, whose start switches
// them on).
struct InputChecksOff {
  InputChecksOff() {
    feldrun();
    vbSafetyOnOff(0);
  }
  ~InputChecksOff() { vbSafetyOnOff(1); }
};

// Sets the kernel's language while it lives (after the harness, whose start resets it), German
// again afterwards.
struct InLanguage {
  explicit InLanguage(zkLanguage language) {
    feldrun();
    vbSetLanguage(&language);
  }
  ~InLanguage() {
    zkLanguage german = 0;
    vbSetLanguage(&german);
  }
};

inline const std::vector<zkType> kServedTypes = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// The long values of items first ... first + n - 1 of a user-data group; -999 for an item that
// holds no long.
inline std::vector<LONG> longItems(const zkUserDatas& u, int32_t group, uint32_t first, uint32_t n) {
  std::vector<LONG> v;
  const zkUserData& g = u[group];
  for (uint32_t i = first; i < first + n; ++i) {
    const zkUserDataItem& item = g[i];
    v.push_back(item.type == zkLONG && item.count >= 1 ? *static_cast<const LONG*>(item.data) : -999);
  }
  return v;
}

// Group 0, items 0 to 3: first column, first row, width and height of a cut region.
inline std::vector<LONG> regionOf(const Matrix& m) { return longItems(m.userdef, 0, 0, 4); }

// A matrix with a name.
inline Matrix named(Matrix m, std::string name) {
  m.name = std::move(name);
  return m;
}

// The values 0, 1, 2, ... of a matrix of x by y pixels with the planes.
inline Matrix counting(zkType type, int32_t x, int32_t y, int32_t planes = 1, double from = 0) {
  std::vector<double> v(static_cast<size_t>(x) * y * planes);
  for (size_t i = 0; i < v.size(); ++i) v[i] = from + static_cast<double>(i);
  return matrix(type, x, y, v, planes);
}

}  // namespace feldrun::testing
