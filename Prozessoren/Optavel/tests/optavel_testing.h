#pragma once
// What Optavel's tests share: the library under test run through the kernel's harness, a dialog
// call that shows the parameters' VARIANT tags, and small image makers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/testing/dialog_driver.h"
#include "zkTestHarness.h"

namespace optavel::testing {

using namespace korvund::testing;

inline Harness& optavel() {
  static Harness harness(OPTAVEL_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// A dialog call whose parameters' VARIANT tags are cleared (VT_EMPTY, value words kept) before the
// export runs, so that the tags afterwards show what the dialog wrote: VT_EMPTY where it wrote
// nothing. `act` runs on the open dialog.
struct DialogOutcome {
  int32_t returned = 0;
  std::vector<VARTYPE> tags;
  std::vector<double> values;  // by the tag written; the value word as a long (VT_EMPTY) or
                               // double (VT_EMPTY, code 4) otherwise
};

inline DialogOutcome runDialog(const char* name, const std::vector<Param>& params, std::function<void(QDialog*)> act) {
  resetKernel();
  ParameterSet set(params);
  auto* values = static_cast<VARIANT*>(set.arrays()->Values->pvData);
  for (size_t i = 0; i < params.size(); ++i) values[i].vt = VT_EMPTY;
  plat::qt::testing::whenOpen(std::move(act));
  DialogOutcome r;
  vbPutPar(set.arrays());
  r.returned = vbCallFn(OPTAVEL_LIBRARY, name);
  vbGetPar(set.arrays());
  vbPutData(nullptr, nullptr, nullptr);
  values = static_cast<VARIANT*>(set.arrays()->Values->pvData);
  for (size_t i = 0; i < params.size(); ++i) {
    r.tags.push_back(values[i].vt);
    const bool real = values[i].vt == VT_R8 || (values[i].vt == VT_EMPTY && params[i].type == zkDOUBLE);
    r.values.push_back(real ? values[i].dblVal : values[i].lVal);
  }
  return r;
}

// Switches the kernel's input checks off while it lives (after the harness, whose start switches
// them on).
struct InputChecksOff {
  InputChecksOff() {
    optavel();
    vbSafetyOnOff(0);
  }
  ~InputChecksOff() { vbSafetyOnOff(1); }
};

// A one-plane image of x by y pixels whose value at (c, r) is f(c, r).
inline Matrix image(zkType type, int32_t x, int32_t y, const std::function<double(int32_t, int32_t)>& f,
                    int32_t planes = 1) {
  std::vector<double> v;
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c)
      for (int32_t p = 0; p < planes; ++p) v.push_back(f(c, r) + p);
  return matrix(type, x, y, v, planes);
}

// Element (c, r) of plane p of a result matrix.
inline double at(const Matrix& m, int32_t c, int32_t r, int32_t p = 0) {
  return m.values[(static_cast<size_t>(r) * m.x + c) * m.planes + p];
}

}  // namespace optavel::testing
