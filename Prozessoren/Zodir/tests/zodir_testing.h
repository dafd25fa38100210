#pragma once
// What Zodir's tests share: the library under test run through the kernel's harness, the
// parameter lists of its processors with their record defaults, ramps, and a place for the
// screenshots of the dialog tests.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "zkTestHarness.h"

namespace zodir::testing {

using namespace korvund::testing;

inline Harness& zodirLib() {
  static Harness harness(ZODIR_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// The element types the processors serve, by code.
inline constexpr zkType kServedTypes[] = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// "Multi Level Segmentation": on1..on10, to1..to10, down1..down10, max, all long.
inline std::vector<Param> levelParams() {
  std::vector<Param> p;
  for (int k = 0; k < 10; ++k) p.push_back(par(LONG{1}));
  for (int k = 1; k <= 10; ++k) p.push_back(par(LONG{25 * k}));
  for (int k = 1; k <= 10; ++k) p.push_back(par(LONG{25 * k}));
  p.push_back(par(LONG{255}));
  return p;
}

// "Histo Segmentation": out, dosmooth, smooth, iteration, minima, down, up.
inline std::vector<Param> histoParams(LONG out = 0, LONG dosmooth = 1, LONG smooth = 10, LONG iteration = 2,
                                      LONG minima = 1, LONG down = 10, LONG up = 10) {
  return {par(out), par(dosmooth), par(smooth), par(iteration), par(minima), par(down), par(up)};
}

// "Zodir Geraden": the nineteen parameters with the record's defaults.
enum ZodirIndex {
  kMinlength, kDeltay, kSolution, kDeltax, kWinkelmin, kWinkelmax, kSchwelle, kRadio1, kRadio3, kBereicheR,
  kBereichePhi, kMinlengthlocal, kGradschwelle, kWhichout, kSolutionR, kCleanaccu, kStatmaxlength, kStatcount,
  kStatcountaftercleanaccu
};
inline std::vector<Param> zodirParams() {
  return {par(LONG{20}), par(5.0),      par(5.0),      par(2.0),      par(0.0),      par(180.0), par(70.0),
          par(LONG{0}),  par(LONG{0}),  par(LONG{10}), par(LONG{10}), par(LONG{20}), par(LONG{10}), par(LONG{0}),
          par(1.0),      par(LONG{1}),  par(LONG{1}),  par(LONG{1}),  par(LONG{1})};
}

// Calls f(std::type_identity<A>{}, std::type_identity<B>{}) for every pair of served types.
template <class F>
void forEachPair(F&& f) {
  auto second = [&](auto a) {
    f(a, std::type_identity<BYTE>{});
    f(a, std::type_identity<LONG>{});
    f(a, std::type_identity<float>{});
    f(a, std::type_identity<double>{});
  };
  second(std::type_identity<BYTE>{});
  second(std::type_identity<LONG>{});
  second(std::type_identity<float>{});
  second(std::type_identity<double>{});
}

// Values offset, offset + step, ... for n elements.
inline std::vector<double> ramp(size_t n, double step = 1, double offset = 0) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = offset + step * static_cast<double>(i);
  return v;
}

// Saves the dialog as build/test-output/<name>.png, for a look at its layout.
inline void screenshot(QDialog* d, const std::string& name) {
  const char* bin = std::getenv("NORVALIS_BIN_DIR");
  if (bin == nullptr) return;
  const std::filesystem::path folder = std::filesystem::path(bin).parent_path() / "test-output";
  std::filesystem::create_directories(folder);
  d->grab().save(QString::fromStdString((folder / (name + ".png")).string()));
}

}  // namespace zodir::testing
