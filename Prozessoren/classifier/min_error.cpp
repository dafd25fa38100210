// The compute export of "MinError Class." and its dispatcher.
#include "min_error.hpp"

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
// converted to the output type (-1 and -2 become 255 and 254 as BYTEs); the output stream takes
// the name and user data of the input stream. A class the output type does not hold keeps its
// low bits (class 300 as the BYTE 44) with one warning; a class a BYTE output writes as the value
// of a rejection (254 or 255, or a wrapped 510 or 511) that may occur gives one warning too. Each
// rejection adds a protocol line naming the object (from 1) and the smallest error or the gap,
// with two decimals.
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
  // A BYTE output writes "no class" (-1) as 255 and, with rejection on, "distance too small" (-2)
  // as 254: with rejection off no class comes only from errors that are all NaN, which integer
  // errors never are.
  const LONG firstTaken = params.Rejection != 0 ? 254 : std::is_floating_point_v<TErrors> ? 255 : 256;
  bool sharedWarned = false;
  zk::WrappingStore<TClasses> store(1, "Classes");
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
    if (d.value < 1) {
      out[0] = zk::convert<TClasses>(d.value);
      continue;
    }
    out[0] = store(d.value);
    if constexpr (std::is_same_v<TClasses, BYTE>) {
      if (!sharedWarned && out[0] >= firstTaken) {
        sharedWarned = true;
        zkNMessages::zkSetWarning("Der 1. Output-Pin (\"Classes\") kann die Klasse %d in seinem Datentyp nicht von der "
                                  "Rückweisung %d unterscheiden; sie wird als %d geschrieben.",
                                  static_cast<int>(d.value), out[0] == 255 ? -1 : -2, static_cast<int>(out[0]));
      }
    }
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
