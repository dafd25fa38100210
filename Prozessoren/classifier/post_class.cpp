// The compute export of "Post Classifier" and its dispatcher.
#include "post_class.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "zkOutputRange.h"
#include "zkProcExports.h"
#include "zkTileCheck.h"

namespace classifier {

namespace {

// A whole number held by item `index` of a user-data group: false when the item is missing,
// empty or of another type than BYTE, short or long.
bool wholeNumberItem(const zkUserData& group, UINT index, int64_t& value) {
  if (index >= group.Count()) return false;
  const zkUserDataItem& item = group[index];
  if (item.count < 1 || item.data == nullptr) return false;
  switch (item.type) {
    case zkBYTE: value = *static_cast<const BYTE*>(item.data); return true;
    case zkSHORT: value = *static_cast<const SHORT*>(item.data); return true;
    case zkLONG: value = *static_cast<const LONG*>(item.data); return true;
    default: return false;
  }
}

// The number of tiles per picture from the grid in a stream's user data: XCount (group 0, item
// 2) x YCount (item 6). Without a grid (no group, or no whole numbers there) it warns
// "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise
// fehlerhaft!" and gives 1, every object a picture of its own. A grid of no tile is refused.
int64_t tilesPerPicture(const zkMInfo& meta) {
  const zkUserDatas& groups = meta.userdef;
  int64_t xCount = 0, yCount = 0;
  if (groups.Count() == 0 || !wholeNumberItem(groups[0], 2, xCount) || !wholeNumberItem(groups[0], 6, yCount)) {
    zkNMessages::zkSetWarning("%s",
                              "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise "
                              "fehlerhaft!");
    return 1;
  }
  if (xCount < 1 || yCount < 1)
    throw new zkProcEx("Die Kachelung des Extract Mult im Datenstrom ist ungültig (%lld x %lld Kacheln).",
                       static_cast<long long>(xCount), static_cast<long long>(yCount));
  return xCount * yCount;
}

// One class object per picture on output 1 (x, y and planes 1, no name, no user data): the vote
// of its tiles' labels (votedClass), converted to the output type: a class, ClassA or ClassD that
// type does not hold keeps its low bits (300 as the BYTE 44) with one warning. The output stream
// takes the input stream's name and user data, the grid included. Refused before anything is
// written: a Diff outside 0 .. 2, a grid of no tile, an object count that is no whole number of
// pictures, a class object without elements and a label below 0 (every label is read before the
// first object is written).
template <class TIn, class TOut>
void postClass() {
  zkSafety::zkCompareMLength(0, -1);
  zkInterface::zkSetPin(0);
  zkSafety::zkCheckClassData();
  PostClassParams params;
  params.zkGetParams();

  zkInterface::zkSetPin(0);
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  const int64_t tiles = tilesPerPicture(meta);
  const LONG count = zkInterface::zkGetMCount();
  zk::checkWholeTiling(count, tiles);
  std::vector<LONG> all(static_cast<size_t>(std::max<LONG>(count, 0)));
  for (LONG m = 0; m < count; ++m) {
    const TIn label = inputVector<TIn>(0, m, 1, kUnusableClasses)[0];
    // A label below 0 is refused however far below it lies (-3e9 too, which classNumber takes as
    // no class); one beyond the LONG range above 0, or NaN, votes as a rejected tile.
    if (static_cast<double>(label) < 0)
      throw new zkProcEx("Das Klassenminimum am 1. Input-Pin ist außerhalb des gültigen Bereichs.");
    all[static_cast<size_t>(m)] = classNumber(label);
  }
  zkInterface::zkSetPin(0);
  zkInfo::zkSetMetaInfo(&meta);

  zkMInfo record = rowRecord(1);
  std::vector<LONG> labels;
  zk::WrappingStore<TOut> store(1, "Klassen");
  const LONG pictures = static_cast<LONG>(count / tiles);
  for (LONG g = 0; g < pictures; ++g) {
    const auto first = all.begin() + static_cast<ptrdiff_t>(g * tiles);
    labels.assign(first, first + static_cast<ptrdiff_t>(tiles));
    zkInterface::zkSetMatrix(g);
    zkInterface::zkGetOView<TOut>(&record).data[0] = store(votedClass(labels, params));
  }
}

}  // namespace

}  // namespace classifier

// Input 1 and output 1 ("Klassen") BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(PostClass) {
  classifier::PostClassPins::dispatch([](auto in, auto out) {
    classifier::postClass<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
