// The compute export of "Fovea", which hands every matrix on unchanged but for its element type.
#include "pins.hpp"
#include "zkConvert.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace adaption {

namespace {

// Every matrix of input pin 0 into output pin 0 with its sizes, name and user data; the output
// stream takes the input stream's. Elements convert as zkConvert.h does (300.7 gives 44 as a
// BYTE, -1.5 gives 255). A matrix without elements fails with the kernel's size text.
template <class TIn, class TOut>
void Fowea() {
  zk::passStreamMeta();
  const LONG count = zkInterface::zkGetMCount();
  zkMInfo info;
  for (LONG k = 0; k < count; ++k) {
    zkInterface::zkSetMatrix(k);
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    zk::convertRow(in.data, out.data, out.size());
  }
}

}  // namespace

}  // namespace adaption

// Input and output BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(Fowea) {
  adaption::ImagePins::dispatch(
      [](auto in, auto out) { adaption::Fowea<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
