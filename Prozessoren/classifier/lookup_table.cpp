// The compute export of "Lookup Table" and its dispatcher.
#include "lookup_table.hpp"

#include "input_vectors.hpp"
#include "zkProcExports.h"

namespace classifier {

namespace {

// A table object without its two values.
constexpr const char* kShortPair =
    "Die Lookuptable am 2. Input-Pin muss in jedem Objekt einen Von- und einen Nach-Wert enthalten.";

// Objects of input 1 mapped through the pairs of input 2 into output 1: output object i has the
// sizes, name and user data of input object i. The pair objects must be of one length while the
// kernel's input checks are on; an object of fewer than two elements is refused (kShortPair)
// whether they are on or not. An input object without elements ends the run with the kernel's
// refusal to size its output; the objects before it stay written.
template <class TKlassen, class TLookuptable, class TOut>
void lookupTable() {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  // The pairs are counted before the kernel's length check, which gives a stream without objects
  // an empty first one.
  zkInterface::zkSetPin(1);
  const LONG pairCount = zkInterface::zkGetMCount();
  zkSafety::zkCompareMLength(1, -1);
  const auto pairs = inputVectors<TLookuptable>(1, pairCount, 2, kShortPair);
  const LookupTable<TKlassen, TLookuptable, TOut> table(pairs.data(), pairs.size());

  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const LONG length = zkInterface::zkGetVecLength();
    const TKlassen* in = zkInterface::zkGetIView<TKlassen>().data;
    TOut* out = zkInterface::zkGetOView<TOut>(&info).data;
    table.map(in, out, static_cast<size_t>(length));
  }
}

}  // namespace

}  // namespace classifier

// Input 1 ("Klassen"), input 2 ("Lookuptable") and output 1 ("Klassen") BYTE, LONG, float or
// double.
ZK_EXPORT_UNDERSCORED(LookupTable) {
  classifier::LookupTablePins::dispatch([](auto in1, auto in2, auto out) {
    classifier::lookupTable<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
