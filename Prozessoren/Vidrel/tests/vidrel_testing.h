#pragma once
// What Vidrel's tests share: the library under test run through the kernel's harness, the
// refusal texts, and a table of element types for the body tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zkConvert.h"
#include "zkTestHarness.h"
#include "zkView.h"

namespace vidrel::testing {

using namespace korvund::testing;

inline Harness& vidrel() {
  static Harness harness(VIDREL_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// The outcome of runWithEmptyMatrix: the export's result and error text, and the number of
// matrices on every output stream (-1 for an unconnected pin).
struct EmptyRun {
  int32_t returned = 0;
  std::string error;
  std::vector<int32_t> outputCounts;
};

// Runs an export after matrix `empty` of input pin 0's stream was made empty: the kernel extends a
// stream with empty matrices up to a matrix asked for past its end.
inline EmptyRun runWithEmptyMatrix(const char* name, const std::vector<InputPin>& inputs,
                                   const std::vector<OutputPin>& outputs, const std::vector<Param>& params, LONG empty) {
  resetKernel();
  const std::vector<int32_t> inStreams = writeStreams(inputs);
  int32_t next = 0;
  for (int32_t s : inStreams) next = std::max(next, s + 1);
  std::vector<std::pair<int32_t, int32_t>> inPins, outPins, outAsIn;
  for (size_t i = 0; i < inputs.size(); ++i) inPins.emplace_back(inStreams[i], inputs[i].type);
  for (const OutputPin& o : outputs) {
    outPins.emplace_back(o.connected ? next++ : -1, o.type);
    outAsIn.push_back(outPins.back());
  }
  EmptyRun r;
  ParameterSet set(params);
  {
    PinTable table(inPins, outPins);
    vbPutData(nullptr, set.arrays(), table.get());
    vbSetPin(0);
    vbSetMatrix(empty);
    zkMInfoVB info{};
    vbGetMInfo(&info);
    SysFreeString(info.name);
    SysFreeString(info.path);
    plat::HMODULE module = nullptr;
    const zkProcFn fn = vbGetFnPtr(VIDREL_LIBRARY, name, &module);
    r.returned = vbCallFnPtr(&fn, VIDREL_LIBRARY, name);
    vbFreeLib(&module);
    r.error = takeText(vbGetError);
  }
  PinTable reading(outAsIn, {});
  vbPutData(nullptr, nullptr, reading.get());
  for (size_t k = 0; k < outputs.size(); ++k) {
    vbSetPin(static_cast<LONG>(k));
    r.outputCounts.push_back(outAsIn[k].first < 0 ? -1 : vbGetMCount());
  }
  vbPutData(nullptr, nullptr, nullptr);
  return r;
}

// Sizes that break loops: 1x1, 1xN, Nx1, odd widths past an unrolled tail.
struct Size {
  int32_t x, y;
};
inline const std::vector<Size> kSizes = {{1, 1}, {1, 9}, {9, 1}, {7, 3}, {33, 5}};

// Deterministic element values spread over and beyond 0..255 (negative and large ones where the
// type holds them).
template <class T>
std::vector<T> pattern(size_t n, unsigned seed) {
  std::vector<T> v(n);
  unsigned s = seed * 2654435761u + 12345u;
  for (size_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    const double d = static_cast<double>((s >> 8) % 700) - 200.0 + ((s >> 4) % 8) / 8.0;
    v[i] = zk::convert<T>(d);
  }
  return v;
}

template <class T>
zkMatrixView<const T> view(const std::vector<T>& v, Size s, int32_t planes) {
  return zkMatrixView<const T>(v.data(), static_cast<ptrdiff_t>(s.x) * planes, s.x, s.y, planes);
}

// Calls f(std::type_identity<T>{}) for BYTE, LONG, float and double.
template <class F>
void forEachType(F&& f) {
  f(std::type_identity<BYTE>{});
  f(std::type_identity<LONG>{});
  f(std::type_identity<float>{});
  f(std::type_identity<double>{});
}

}  // namespace vidrel::testing
