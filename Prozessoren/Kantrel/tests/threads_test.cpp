// The window filters give the same bytes on one thread and on several: the rank filters, Sobel and
// Roberts over the vector rows and the plain ones, Laplace in its three modes with its value
// buffer in the output and apart from it.
#include "kantrel_testing.h"
#include "zkThreadCounts.h"

namespace kantrel::testing {
namespace {

TEST(KantrelThreads, FiltersAreTheSameOnEveryThreadCount) {
  struct Case {
    const char* name;
    zkType input, output;
    std::vector<Param> params;
  };
  const Case cases[] = {
      {"Median", zkBYTE, zkBYTE, {}},     {"Median", zkFLOAT, zkLONG, {}},  {"Minimum", zkLONG, zkLONG, {}},
      {"Maximum", zkDOUBLE, zkBYTE, {}},  {"Sobel", zkBYTE, zkBYTE, {}},    {"Sobel", zkLONG, zkFLOAT, {}},
      {"Roberts", zkBYTE, zkDOUBLE, {}},  {"Laplace", zkBYTE, zkLONG, {par(3.0)}},
      {"Laplace", zkFLOAT, zkBYTE, {par(0.0)}}, {"Laplace", zkBYTE, zkFLOAT, {par(-2.0)}},
      {"Laplace", zkLONG, zkDOUBLE, {par(-7.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", input " << c.input << ", output " << c.output);
    const Matrix image = zk::testing::randomPicture(c.input, 331, 257, 1, 0, 255);
    zk::testing::expectSameOnEveryThreadCount([&] { return kantrel().call(c.name, {in(image)}, {out(c.output)}, c.params); });
  }
}

}  // namespace
}  // namespace kantrel::testing
