// The seven compute exports of Kantrel and their dispatcher.
#include "filter.hpp"

#include <cstring>

#include "edge.hpp"
#include "histogram_equalisation.hpp"
#include "laplace_params.hpp"
#include "rank.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"
#include "zkRowBands.h"

namespace kantrel {

namespace {

enum class Filter { Sobel, Laplace, Roberts, Median, Minimum, Maximum, HistoAusgleich, None };

Filter filterNamed(const char* name) {
  static const char* const kNames[] = {"Sobel",   "Laplace", "Roberts",        "Median",
                                       "Minimum", "Maximum", "Histo_Ausgleich"};
  for (int i = 0; i < 7; ++i)
    if (std::strcmp(name, kNames[i]) == 0) return static_cast<Filter>(i);
  return Filter::None;
}

// The byte size of one element of a pin's type code (0 to 4, as the kernel has checked).
size_t elementSize(LONG code) {
  static const size_t kSizes[] = {sizeof(BYTE), sizeof(SHORT), sizeof(LONG), sizeof(float), sizeof(double)};
  return kSizes[code];
}

// Output matrix `info` of pin 0, sized from the record and set to 0 in every element.
void clearedOutput(zkMInfo* info) {
  void* out = zkInterface::zkGetOVector(info);
  std::memset(out, 0, static_cast<size_t>(info->size) * elementSize(zkPin::zkGetOPinType()));
}

// Every matrix the filters read must be a grey image: a later matrix of several planes would
// otherwise be filtered as though its interleaved planes were one picture.
constexpr const char* kGreyImages = "Es werden Grauwertbilder erwartet (x>0, y>0, Planes=1).";

void requireGreyImage(const zkMInfo& info) {
  if (info.planes != 1 || info.x < 1 || info.y < 1) throw new zkProcEx("%s", kGreyImages);
}

void checkStreamRange() {
  LONG hi = 0, lo = 0;
  zkClasses::zkGetClassMax(&hi);
  zkClasses::zkGetClassMin(&lo);
  if (hi > 255 || lo < 0) throw new zkProcEx("%s", kRangeText);
}

// body(top, bottom) over windows of whole rows whose interiors (rows top + 1 to bottom - 2) cover
// the image's interior once, in bands over the program's threads: each output row of the window
// filters depends on the input alone.
template <class Body>
void interiorBands(LONG y, LONG x, Body&& body) {
  zk::forRowBands(1, y - 1, 16.0 * x, [&](ptrdiff_t r0, ptrdiff_t r1) {
    body(static_cast<LONG>(r0 - 1), static_cast<LONG>(r1 + 1));
  });
}

template <class TIn, class TOut>
void run(Filter filter, const TIn* in, TOut* out, LONG y, LONG x, double threshold) {
  switch (filter) {
    case Filter::Sobel:
      interiorBands(y, x, [&](LONG top, LONG bottom) { Sobel(in, out, y, x, 0, top, x, bottom); });
      break;
    case Filter::Laplace:
      Laplace(in, out, y, x, 0, 0, x, y, threshold);
      break;
    case Filter::Roberts:
      interiorBands(y, x, [&](LONG top, LONG bottom) { Roberts(in, out, y, x, 0, top, x, bottom); });
      break;
    case Filter::Median:
      interiorBands(y, x, [&](LONG top, LONG bottom) { Median(in, out, y, x, 0, top, x, bottom); });
      break;
    case Filter::Minimum:
      interiorBands(y, x, [&](LONG top, LONG bottom) { Minimum(in, out, y, x, 0, top, x, bottom); });
      break;
    case Filter::Maximum:
      interiorBands(y, x, [&](LONG top, LONG bottom) { Maximum(in, out, y, x, 0, top, x, bottom); });
      break;
    case Filter::HistoAusgleich:
      Histo_Ausgleich(in, out, y, x, 0, 0, x, y);
      break;
    case Filter::None:
      break;
  }
}

}  // namespace

int FilterFkt(const char* name) {
  const Filter filter = filterNamed(name);
  zk::passStreamMeta();
  zk::requireInputMatrices(0, kGreyImages);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zkMInfo info;
  zkInfo::zkGetMInfo(&info);
  requireGreyImage(info);
  LaplaceParams laplace;
  if (filter == Filter::Laplace) {
    laplace.zkGetParams();
    // NaN chooses none of the three modes; the infinities are thresholds (+inf marks no zero
    // crossing, -inf is negative and gives the offset picture).
    zk::checkNotNaN("threshold", laplace.threshold);
  }

  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    zkInfo::zkGetMInfo(&info);
    requireGreyImage(info);
    clearedOutput(&info);
    FilterPins::dispatch([&](auto inTag, auto outTag) {
      using TIn = zk::TypeOf<decltype(inTag)>;
      using TOut = zk::TypeOf<decltype(outTag)>;
      zkInterface::zkSetPin(0);
      if constexpr (!std::is_same_v<TIn, BYTE>)
        if (filter == Filter::HistoAusgleich && i == 0) checkStreamRange();
      const auto in = zkInterface::zkGetIView<TIn>();
      const auto out = zkInterface::zkGetOViewP<TOut>();
      run(filter, in.data, out.data, info.y, info.x, laplace.threshold);
    });
  }
  return 1;
}

}  // namespace kantrel

// Each filter through the dispatcher, by its own name; 1 on success.
ZK_EXPORT(Sobel) { return kantrel::FilterFkt("Sobel") != 0 ? 1 : 0; }
ZK_EXPORT(Laplace) { return kantrel::FilterFkt("Laplace") != 0 ? 1 : 0; }
ZK_EXPORT(Roberts) { return kantrel::FilterFkt("Roberts") != 0 ? 1 : 0; }
ZK_EXPORT(Median) { return kantrel::FilterFkt("Median") != 0 ? 1 : 0; }
ZK_EXPORT(Minimum) { return kantrel::FilterFkt("Minimum") != 0 ? 1 : 0; }
ZK_EXPORT(Maximum) { return kantrel::FilterFkt("Maximum") != 0 ? 1 : 0; }
ZK_EXPORT(Histo_Ausgleich) { return kantrel::FilterFkt("Histo_Ausgleich") != 0 ? 1 : 0; }
