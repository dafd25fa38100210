// The compute exports of "Mittelwert" and "Mittel Sigma" and their dispatchers.
#include "mean.hpp"

#include "mean_params.hpp"
#include "pass_through.hpp"
#include "zkEx.h"
#include "zkInputPresent.h"
#include "zkProcExports.h"
#include "zkSwitchCheck.h"

namespace pixmora {

namespace {

constexpr const char* kMatrices = "Es werden Matrizen (Vektoren) erwartet (x>0, y>0, Planes>0).";

void checkSizes(const zkMInfo& m) {
  if (m.x < 1 || m.y < 1 || m.planes < 1)
    throw new zkProcEx("%s", kMatrices);
}

// Mode 2: one output matrix, shaped, named and labelled like the first input matrix. Every matrix
// must have the dimensions of the first: with the input checks off a larger one would overrun the
// sums, so all are tested before anything is written.
template <class TIn, class TOut>
void meanImage(LONG count) {
  zkMInfo first;
  zkInterface::zkSetMatrix(0);
  zkInfo::zkGetMInfo(&first);
  checkSizes(first);
  for (LONG i = 1; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    const zkMInfo m = zkInfo::zkGetMInfo();
    if (m.x != first.x || m.y != first.y || m.planes != first.planes)
      throw new zkProcEx("Die Matrix %d ist anders dimensioniert als die erste Matrix.", static_cast<int>(i));
  }
  MeanImage<TIn, TOut> mean(static_cast<size_t>(first.size));
  zkInterface::zkSetMatrix(0);
  const zkMatrixView<TOut> out = zkInterface::zkGetOView<TOut>(&first);
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    mean.add(zkInterface::zkGetIView<TIn>().data);
  }
  mean.store(out.data, static_cast<int32_t>(count));
}

template <class TIn, class TOut>
void MittelWert() {
  MeanParams params;
  params.zkGetParams();
  const int32_t mode = params.Mittelwerttyp;
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  // Another mode would leave the output sizes 0 and be refused as a size at the first matrix, not
  // as the mode given; an empty stream asks for no output and goes through in any mode.
  if (count > 0) zk::checkSwitch("Mittelwerttyp", mode, 2);
  // The kernel's comparison would add an empty first matrix to an empty stream.
  if (mode == 2 && count > 0) zkSafety::zkCompareStreams(0, -1);
  zk::passStreamMeta();
  if (mode == 2) {
    if (count > 0) meanImage<TIn, TOut>(count);
    return;
  }
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    const zkMInfo m = zkInfo::zkGetMInfo();
    checkSizes(m);
    const LONG run = mode == 0 ? 1 : m.planes;
    zkMInfo outInfo;
    outInfo.x = 1;
    outInfo.y = 1;
    outInfo.planes = run;
    m.CopyName(&outInfo);
    m.CopyUserDef(&outInfo);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    meanOfRuns(in.data, in.size(), static_cast<size_t>(run), out.data, mode == 0 ? m.size : m.x * m.y);
  }
}

// Output matrix i: x 2, y 1 and the planes of the first matrix. A later matrix with no elements
// or with another number of planes is refused before its output is made.
template <class TIn, class TOut>
void MittelSigma() {
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zk::requireInputMatrices(0, kMatrices);
  zkMInfo outInfo = zkInfo::zkGetMInfo();
  checkSizes(outInfo);
  const LONG planes = outInfo.planes;
  outInfo.x = 2;
  outInfo.y = 1;
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    const zkMInfo m = zkInfo::zkGetMInfo();
    checkSizes(m);
    if (m.planes != planes)
      throw new zkProcEx("Die Matrix %d hat %d Planes, die erste Matrix %d.", static_cast<int>(i),
                         static_cast<int>(m.planes), static_cast<int>(planes));
    m.CopyName(&outInfo);
    m.CopyUserDef(&outInfo);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    meanSigma(in.data, static_cast<size_t>(m.x) * static_cast<size_t>(m.y), static_cast<size_t>(planes), out.data);
  }
}

}  // namespace

}  // namespace pixmora

ZK_EXPORT_UNDERSCORED(MittelWert) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() { pixmora::MittelWert<TIn, TOut>(); });
}

ZK_EXPORT_UNDERSCORED(MittelSigma) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() { pixmora::MittelSigma<TIn, TOut>(); });
}
