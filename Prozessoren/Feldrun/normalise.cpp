// The compute exports of "Normalisierer (T)" and "Normalisierer (R)" and their dispatchers.
#include "normalise.hpp"

#include <vector>

#include "input_texts.hpp"
#include "vector_loop.hpp"
#include "zkEx.h"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

// Writes output matrix k of pin 0 for every input vector k: n scaled features as x 1, y 1,
// n planes, with the input matrix's name and user data. The input vectors must hold n elements.
template <class TF, class TM, class TOut>
void writeScaled(LONG count, LONG n, const TM* maxima, const TM* minima, const char* pins) {
  zkMInfo outInfo;
  outInfo.x = 1;
  outInfo.y = 1;
  outInfo.planes = n;
  mapVectors<TF, TOut>(count, n, outInfo, pins, [=](const auto& in, const auto& out) {
    scaleRow(in.data, maxima, minima, static_cast<size_t>(n), out.data);
  });
}

// The extremes as a stream of element type TM holds them.
template <class TM, class T>
std::vector<TM> asStreamType(const std::vector<T>& extremes) {
  std::vector<TM> v(extremes.size());
  zk::convertRow(extremes.data(), v.data(), extremes.size());
  return v;
}

// The extremes as the MinMax stream (output 2) of element type TM takes them: an integer type
// truncated toward zero with their low bits, through `store`, which warns of the first whose
// whole part it does not hold (300.7 as the BYTE 44); a float type rounded, refusing an extreme
// beyond its range, which would become an infinity.
template <class TM, class T>
std::vector<TM> inMinMaxStream(const std::vector<T>& extremes, zk::WrappingStore<TM>& store) {
  std::vector<TM> v(extremes.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const double e = static_cast<double>(extremes[i]);
    if constexpr (std::is_integral_v<TM>) {
      v[i] = store(e);
    } else {
      if (!zk::holdsValue<TM>(e)) throw new zkProcEx("%s", zk::unheldText(e, 2, "MinMax").c_str());
      v[i] = zk::convert<TM>(extremes[i]);
    }
  }
  return v;
}

// Learns every feature's largest (at least 0) and smallest value over all input vectors, writes
// them as the MinMax stream on output 1 when it is connected (matrix 0 "Extremwertvektor:
// Maximum", matrix 1 "Extremwertvektor: Minimum", each x 1, y 1, one plane per feature), and
// scales every input vector on output 0 by the extremes as gathered, in double, so that every
// feature lies in 0 .. 1: scaled by the extremes as a float stream rounds them, LONG features
// 16777217 ... 16777221 gave 0.25 ... 1.25. An integer MinMax stream takes the extremes truncated
// toward zero with their low bits (300.7 as the BYTE 44, -3.9 as the LONG -3), with one warning
// for the first one whose whole part it does not hold, since the recall then scales by another
// value; a float stream refuses, before anything is written, an extreme beyond its range, which
// would become an infinity.
template <class T, class TOut, class TMinMax>
void NormaliseTrain() {
  zkSafety::zkCompareMLength(0, -1);
  zk::passStreamMeta();
  const auto [count, n] = vectorsOn(0);
  std::vector<T> maxima(static_cast<size_t>(n), T(0));
  std::vector<T> minima(static_cast<size_t>(n), std::numeric_limits<T>::max());
  for (LONG k = 0; k < count; ++k) {
    zkInterface::zkSetMatrix(k);
    const auto in = zkInterface::zkGetIView<T>();
    // Only while the input checks are off can a later vector be shorter than the first.
    if (in.size() < static_cast<size_t>(n)) refuseUnequalLength(kPin1, 1);
    gatherExtremes(in.data, static_cast<size_t>(n), maxima.data(), minima.data());
  }

  const auto gatheredMax = asStreamType<double>(maxima), gatheredMin = asStreamType<double>(minima);
  zkInterface::zkSetPin(1);
  if (!zkPin::zkGetOPinOccupied()) {
    writeScaled<T, double, TOut>(count, n, gatheredMax.data(), gatheredMin.data(), kPin1);
    return;
  }
  // An empty stream has no extremes to write; without the MinMax output it simply gives nothing.
  zk::requireInputMatrices(0, "Es werden Merkmalsvektoren erwartet.");
  zkInterface::zkSetPin(1);
  zk::WrappingStore<TMinMax> store(2, "MinMax");
  const auto mx = inMinMaxStream(maxima, store), mn = inMinMaxStream(minima, store);
  for (LONG k = 0; k < 2; ++k) {
    zkMInfo info;
    info.x = 1;
    info.y = 1;
    info.planes = n;
    info.zkSetName("%s", k == 0 ? "Extremwertvektor: Maximum" : "Extremwertvektor: Minimum");
    zkInterface::zkSetMatrix(k);
    const auto out = zkInterface::zkGetOView<TMinMax>(&info);
    zk::convertRow((k == 0 ? mx : mn).data(), out.data, static_cast<size_t>(n));
  }
  writeScaled<T, double, TOut>(count, n, gatheredMax.data(), gatheredMin.data(), kPin1);
}

// Scales every vector of input 0 with the MinMax stream of input 1 (matrix 0 the maxima, matrix
// 1 the minima).
template <class TF, class TM, class TOut>
void NormaliseRecall() {
  zkSafety::zkCompareMLength(0, 1, -1);
  zk::passStreamMeta();
  const auto [count, n] = vectorsOn(0);
  zkInterface::zkSetPin(1);
  const LONG extremes = zkInterface::zkGetMCount();
  if (extremes < 2) throw new zkProcEx("Am 2. Input-Pin liegen keine Extremwertvektoren an.");
  if (extremes > 2) zkNMessages::zkSetWarning("Am 2. Input-Pin liegen wahrscheinlich keine Extremwertvektoren an.");
  zkInterface::zkSetMatrix(0);
  const auto maxima = zkInterface::zkGetIView<TM>();
  zkInterface::zkSetMatrix(1);
  const auto minima = zkInterface::zkGetIView<TM>();
  if (maxima.size() < static_cast<size_t>(n) || minima.size() < static_cast<size_t>(n)) refuseUnequalLength(kPins12, 2);
  writeScaled<TF, TM, TOut>(count, n, maxima.data, minima.data, kPins12);
}

}  // namespace

}  // namespace feldrun

// Input 0 and outputs 0 and 1 (read whether connected or not): BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(NormaliseTrain) {
  feldrun::NormaliseTrainPins::dispatch([](auto in, auto out, auto minmax) {
    feldrun::NormaliseTrain<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>, zk::TypeOf<decltype(minmax)>>();
  });
  return 1;
}

// Inputs 0 and 1 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(NormaliseRecall) {
  feldrun::NormaliseRecallPins::dispatch([](auto in, auto minmax, auto out) {
    feldrun::NormaliseRecall<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(minmax)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
