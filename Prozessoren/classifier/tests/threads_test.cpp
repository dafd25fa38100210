// The recalls and the correlator give the same bytes on one thread and on several: kNN with one
// place and with votes, PNN's class numbers and scores, the correlator's errors, coordinates and
// deviation images over byte pairs and doubles.
#include "classifier_testing.h"
#include "zkThreadCounts.h"

namespace classifier::testing {
namespace {

// count random vectors of n elements 0 .. 9 (with a label 1 .. 5 appended when labelled).
InputPin randomVectors(zkType type, size_t count, size_t n, bool labelled, unsigned seed) {
  const Matrix values = zk::testing::randomPicture(zkDOUBLE, static_cast<int32_t>(n + 1), static_cast<int32_t>(count), 1, 0, 9, seed);
  std::vector<std::vector<double>> rows(count);
  for (size_t i = 0; i < count; ++i) {
    rows[i].assign(values.values.begin() + static_cast<ptrdiff_t>(i * (n + 1)), values.values.begin() + static_cast<ptrdiff_t>(i * (n + 1) + n));
    if (labelled) rows[i].push_back(1 + static_cast<double>(static_cast<int>(values.values[i * (n + 1) + n]) % 5));
  }
  return vectors(type, rows);
}

TEST(ClassifierThreads, RecallsAreTheSameOnEveryThreadCount) {
  const InputPin features = randomVectors(zkFLOAT, 3000, 6, false, 1);
  const InputPin stored = randomVectors(zkDOUBLE, 300, 6, true, 2);
  struct Case {
    const char* name;
    std::vector<Param> params;
  };
  const Case cases[] = {
      {"_kNNRecall", knnParams(1, 1, 0)},
      {"_kNNRecall", knnParams(7, 0, 0)},
      {"_PNNRecall", {par(SHORT{1}), par(SHORT{0}), par(1.0), par(1.0), par(2.0), par(SHORT{1}), par(SHORT{0})}},
      {"_PNNRecall", {par(SHORT{0}), par(SHORT{0}), par(1.0), par(1.0), par(3.0), par(SHORT{2}), par(SHORT{1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zk::testing::expectSameOnEveryThreadCount(
        [&] { return classifierLib().call(c.name, {features, stored}, {out(zkDOUBLE)}, c.params); });
  }
}

TEST(ClassifierThreads, TheCorrelatorIsTheSameOnEveryThreadCount) {
  for (const zkType type : {zkBYTE, zkDOUBLE})
    for (const LONG desOut : {LONG{0}, LONG{1}}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << ", deviation image " << desOut);
      const Matrix image = zk::testing::randomPicture(type, 203, 151, 1, 0, 255, 5);
      Matrix tmpl = zk::testing::randomPicture(type, 15, 12, 1, 0, 255, 6);
      for (int32_t r = 0; r < tmpl.y; ++r)  // the template cut from the image, slightly changed
        for (int32_t c = 0; c < tmpl.x; ++c)
          tmpl.values[static_cast<size_t>(r * tmpl.x + c)] = image.values[static_cast<size_t>((70 + r) * image.x + 90 + c)] + (c == r ? 1 : 0);
      zk::testing::expectSameOnEveryThreadCount([&] {
        return classifierLib().call("_Korrelator", {in(image), in(tmpl), unconnectedIn(type)},
                                    {out(zkDOUBLE), out(zkDOUBLE), out(zkDOUBLE)},
                                    {par(LONG{0}), par(LONG{1}), par(0.0), par(desOut), par(LONG{0})});
      });
    }
}

}  // namespace
}  // namespace classifier::testing
