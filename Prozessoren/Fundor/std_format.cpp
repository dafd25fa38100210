// The compute export of "Std Format" and its dispatcher.
#include "std_format.hpp"

#include <algorithm>

#include "std_format_params.hpp"
#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

// Statistics over all input matrices, then one output matrix per input matrix with its geometry,
// name and user data. With the input checks off the matrices may differ in element count: the
// statistics cover the longest, each matrix contributes and is cleaned over its own elements.
template <class TIn, class TOut>
void StdFormat() {
  zkSafety::zkCompareMLength(0, -1);
  zkInterface::zkSetPin(0);
  StdFormatParams params;
  params.Read();
  // A NaN bound would leave no value in range and wipe every position out; an infinite one is
  // an open end of the interval.
  zk::checkNotNaN("DownThreshold", params.DownThreshold);
  zk::checkNotNaN("UpThreshold", params.UpThreshold);
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  zkInfo::zkSetMetaInfo(&meta);

  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  size_t positions = 0;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    positions = std::max(positions, static_cast<size_t>(zkInterface::zkGetVecLength()));
  }
  StdFormatStats stats(positions, params.DownThreshold, params.UpThreshold);
  auto eachMatrix = [count](auto&& take) {
    for (LONG m = 0; m < count; ++m) {
      zkInterface::zkSetMatrix(m);
      const auto in = zkInterface::zkGetIView<TIn>();
      take(in.data, in.size());
    }
  };
  eachMatrix([&](const TIn* in, size_t n) { stats.accumulate(in, n); });
  stats.finish(eachMatrix);
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    stdFormatApply(in.data, out.data, out.size(), stats);
  }
}

}  // namespace

}  // namespace fundor

// Input 0 BYTE, LONG, float or double; output 0 any numeric type. A threshold the kernel cannot
// give ends the call with the kernel's parameter text and leaves the box's list as it is.
ZK_EXPORT_UNDERSCORED(StdFormat) {
  fundor::StdFormatPins::dispatch([](auto in, auto out) {
    fundor::StdFormat<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
