// The compute export "PConvert" (no processor record: hosts call it by name) and its dispatcher.
#include "convert.hpp"

#include <algorithm>

#include "zkConvert.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

// Each matrix is converted over its own elements, whatever the first matrix holds.
template <class TIn, class TOut>
void PConvert(LONG count) {
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    zk::convertRow(in.data, out.data, std::min(in.size(), out.size()));
  }
}

}  // namespace

}  // namespace fundor

// Input 0 and output 0 of any numeric type. A stream without matrices converts nothing and never
// fails; otherwise a type outside 0 to 4 fails with the kernel's text for it.
ZK_EXPORT(PConvert) {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  if (count < 1) return 1;
  fundor::ConvertPins::dispatchWith(
      [](zkPinSide side, int pin) {
        const int32_t type = zk::readPinType(side, pin);
        if (!zk::AllNumeric::contains(type))
          throw new zkProcEx("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
        return type;
      },
      [count](auto in, auto out) {
        zkInterface::zkSetPin(0);
        fundor::PConvert<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(count);
      });
  return 1;
}
