// The four processors give the same bytes on one thread and on several, with elements whose row
// runs pair output rows and with scattered cells, one plane and three.
#include "tarnel_testing.h"
#include "zkThreadCounts.h"

namespace tarnel::testing {
namespace {

TEST(TarnelThreads, MorphologyIsTheSameOnEveryThreadCount) {
  std::vector<double> full(49, 1), sparse(49, 0);
  for (size_t i = 0; i < sparse.size(); i += 3) sparse[i] = 1;
  struct Case {
    zkType image, output;
    int32_t planes;
    const std::vector<double>* element;
  };
  const Case cases[] = {{zkBYTE, zkBYTE, 1, &full}, {zkFLOAT, zkLONG, 3, &sparse}};
  for (const Case& c : cases)
    for (const char* name : {"_dilFkt", "_eroFkt", "_clFkt", "_opFkt"}) {
      SCOPED_TRACE(::testing::Message() << name << ", planes " << c.planes);
      // Blocks of 6 x 5 pixels set or not at random, with one pixel in 16 flipped: every rule and
      // both passes of closing and opening leave both values in the output.
      const int32_t x = 211, y = 173;
      const Matrix blocks = zk::testing::randomPicture(zkBYTE, x / 6 + 1, y / 5 + 1, 1, 0, 1, 3);
      Matrix image = zk::testing::randomPicture(c.image, x, y, c.planes, 0, 15);
      for (size_t i = 0; i < image.values.size(); ++i) {
        const size_t pixel = i / static_cast<size_t>(c.planes), px = pixel % x, py = pixel / x;
        const bool set = blocks.values[py / 5 * (x / 6 + 1) + px / 6] != 0;
        image.values[i] = set != (image.values[i] == 0) ? 1 : 0;
      }
      const Matrix element = matrix(zkBYTE, 7, 7, *c.element);
      zk::testing::expectSameOnEveryThreadCount([&] { return tarnel().call(name, {in(image), in(element)}, {out(c.output)}); });
    }
}

}  // namespace
}  // namespace tarnel::testing
