// The compute export of "Visor" and its dispatcher.
#include "visor.hpp"

#include "mapping_io.hpp"
#include "zkInputVectors.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace projizierer {

namespace {

// One point of two coordinates per input vector, with the input matrix's name and user data;
// the output stream takes the input stream's name and user data. Of two objects or more with
// three elements or more, an element that is not a finite number is refused (refuseNonFinite):
// an infinite one placed the other objects at NaN, one that is no number left no pivot.
template <class TIn, class TOut>
void VISORMap() {
  const LONG count = objectCount();
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG length = count > 0 ? zkInterface::zkGetVecLength() : 0;
  const std::vector<const TIn*> vectors = zk::inputVectors<TIn>(0, count, length);
  // Vectors of three elements or more place objects by their distances, which one object alone
  // has none of; shorter ones are copied as they are.
  if (length >= 3 && count >= 2) refuseNonFinite(vectors, length);
  std::vector<double> xy(2 * static_cast<size_t>(count));
  if (!visorPlace(vectors.data(), count, length, xy.data()))
    throw new zkProcEx("Die Merkmale enthalten Werte, die keine Zahlen sind; es lässt sich kein Pivot-Objekt wählen.");
  writePoints<TOut>(xy.data(), count, 2);
}

}  // namespace

}  // namespace projizierer

ZK_EXPORT_UNDERSCORED(VISORMap) {
  projizierer::VisorPins::dispatch(
      [](auto in, auto out) { projizierer::VISORMap<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
