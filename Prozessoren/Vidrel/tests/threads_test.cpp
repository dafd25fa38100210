// The colour conversions give the same bytes on one thread and on several, over the vector and
// the plain pixel loops.
#include "vidrel_testing.h"
#include "zkThreadCounts.h"

namespace vidrel::testing {
namespace {

TEST(VidrelThreads, ColourConversionsAreTheSameOnEveryThreadCount) {
  struct Case {
    const char* name;
    zkType input;
    int32_t planes;
    std::vector<zkType> outputs;
  };
  const Case cases[] = {
      {"_RGB2HSI", zkBYTE, 3, {zkBYTE}},
      {"_RGB2HSI", zkDOUBLE, 3, {zkFLOAT}},
      {"_RGB2HSI_Splitt", zkBYTE, 3, {zkBYTE, zkBYTE, zkBYTE}},
      {"_RGB2HSI_Splitt", zkLONG, 3, {zkDOUBLE, zkLONG, zkFLOAT}},
      {"_RGB2Grey", zkBYTE, 3, {zkBYTE}},
      {"_RGB2Grey", zkFLOAT, 3, {zkLONG}},
      {"_Grey2RGB", zkDOUBLE, 1, {zkBYTE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", input " << c.input);
    const Matrix image = zk::testing::randomPicture(c.input, 203, 157, c.planes, 0, 255);
    std::vector<OutputPin> outputs;
    for (zkType t : c.outputs) outputs.push_back(out(t));
    zk::testing::expectSameOnEveryThreadCount([&] { return vidrel().call(c.name, {in(image)}, outputs); });
  }
}

}  // namespace
}  // namespace vidrel::testing
