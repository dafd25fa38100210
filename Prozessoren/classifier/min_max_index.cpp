// The compute export of "MinMax Index" and its dispatcher.
#include "min_max_index.hpp"

#include "class_labels.hpp"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Writes position `value` as the current object of output pin `pin`: one element with the name
// and user data of the input object `source`, stored in the output type by `store`.
template <class T>
void writePosition(LONG pin, const zkMInfo& source, zkMInfo& record, LONG value, zk::WrappingStore<T>& store) {
  zkInterface::zkSetPin(pin);
  source.CopyName(&record);
  source.CopyUserDef(&record);
  zkInterface::zkGetOView<T>(&record).data[0] = store(value);
}

// For every input object i, object i of each connected output: "Minimum" the position of its
// smallest element, "Maximum" of its largest. An output that is not connected gets nothing;
// the output streams get no name or user data of their own. A position that an output's type
// does not hold keeps its low bits (300 as the BYTE 44), with one warning per output.
template <class TMerkmale, class TMinimum, class TMaximum>
void minMaxIndex() {
  const auto connected = zk::connectedOutputs<2>();
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  zk::WrappingStore<TMinimum> minimumStore(1, "Minimum");
  zk::WrappingStore<TMaximum> maximumStore(2, "Maximum");
  zkMInfo record = rowRecord(1);
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    zkMInfo source;
    zkInfo::zkGetMInfo(&source);
    const LONG n = zkInterface::zkGetVecLength();
    const ExtremePositions p = extremePositions(n > 0 ? zkInterface::zkGetIView<TMerkmale>().data : nullptr, n);
    if (connected[0]) writePosition<TMinimum>(0, source, record, p.minimum, minimumStore);
    if (connected[1]) writePosition<TMaximum>(1, source, record, p.maximum, maximumStore);
  }
}

}  // namespace

}  // namespace classifier

// Input 1 ("Merkmale"), output 1 ("Minimum") and output 2 ("Maximum") BYTE, LONG, float or
// double; both output types are read whether the outputs are connected or not.
ZK_EXPORT_UNDERSCORED(MinMaxIndex) {
  classifier::MinMaxIndexPins::dispatch([](auto in, auto minimum, auto maximum) {
    classifier::minMaxIndex<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(minimum)>, zk::TypeOf<decltype(maximum)>>();
  });
  return 1;
}
