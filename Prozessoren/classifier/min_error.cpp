// The compute export of "MinError Class." and its dispatcher.
#include "min_error.hpp"

#include <algorithm>
#include <type_traits>

#include "class_labels.hpp"
#include "zkConvert.h"
#include "zkFiniteCheck.h"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// One class object per error object on output 1 (x, y and planes 1, no name, no user data),
// converted to the output type (-1 and -2 become 255 and 254 as BYTEs); a class count the output
// type cannot hold apart from them is refused before the first object; the output stream takes
// the name and user data of the input stream. Each rejection adds a protocol line naming the
// object (from 1) and the smallest error or the gap, with two decimals.
template <class TErrors, class TClasses>
void minError() {
  zk::passStreamMeta();
  const LONG count = zkInterface::zkGetMCount();
  MinErrorParams params;
  params.zkGetParams();
  // An infinite bound accepts every error or gap; NaN would pass every test unnoticed. Without
  // rejection the bounds are not read.
  if (params.Rejection != 0) {
    zk::checkNotNaN("MinError", params.MinError);
    zk::checkNotNaN("MinDistance", params.MinDistance);
  }
  // The largest class is the longest error vector's length. A BYTE output writes "no class" (-1)
  // as 255 and, with rejection on, "distance too small" (-2) as 254, so its classes must stay
  // below the values those take: with rejection off no class comes only from errors that are all
  // NaN, which integer errors never are.
  LONG longest = 0;
  for (LONG o = 0; o < count; ++o) {
    zkInterface::zkSetMatrix(o);
    longest = std::max(longest, zkInterface::zkGetVecLength());
  }
  if constexpr (std::is_same_v<TClasses, BYTE>) {
    const LONG firstTaken = params.Rejection != 0 ? 254 : std::is_floating_point_v<TErrors> ? 255 : 256;
    if (longest >= firstTaken) throw new zkProcEx("%s", zk::unheldText(longest, 1, "Classes").c_str());
  }
  zk::refuseUnheld<TClasses>(longest, 1, "Classes");
  zkMInfo record = rowRecord(1);
  for (LONG o = 0; o < count; ++o) {
    zkInterface::zkSetMatrix(o);
    const LONG n = zkInterface::zkGetVecLength();
    const TErrors* errors = n > 0 ? zkInterface::zkGetIView<TErrors>().data : nullptr;
    TClasses* out = zkInterface::zkGetOView<TClasses>(&record).data;
    const MinErrorDecision d = minErrorDecision(errors, n, params);
    if (d.value == kErrorTooLarge)
      zkNMessages::zkWriteProtocol("Object %i: Rejection. Error too large. (%.2f)\r\n", o + 1, d.reported);
    else if (d.value == kDistanceTooSmall)
      zkNMessages::zkWriteProtocol("Object %i: Rejection. Distance too small.(%.2f)\r\n", o + 1, d.reported);
    out[0] = zk::convert<TClasses>(d.value);
  }
}

}  // namespace

}  // namespace classifier

// Input 1 ("Errors") and output 1 ("Classes") BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(MinError) {
  classifier::MinErrorPins::dispatch([](auto in, auto out) {
    classifier::minError<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
