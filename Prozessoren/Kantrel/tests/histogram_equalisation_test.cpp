// "Histo Equ": the mapping on hand-checked images, and the range check of the stream.
#include <cmath>

#include "kantrel_testing.h"

namespace kantrel::testing {
namespace {

const std::string kRange = "Prozessor-Fehler: Der Wertebereich des Input-Datenstroms muß [0, 255] sein.";

TEST(HistogramEqualisationTest, TheCumulativeCountsDividedByNOver255) {
  EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkBYTE, 2, 2, {0, 0, 255, 255}), zkBYTE),
            (std::vector<double>{127, 127, 255, 255}));
  // One grey value: 255 for most pixel counts, 254 where N / (N / 255.0) falls below 255.
  struct Case {
    LONG x, y;
    double expected;
  } cases[] = {{1, 1, 255}, {2, 2, 255}, {10, 10, 255}, {3, 11, 254}, {5, 7, 254}, {6, 11, 254}};
  for (const Case& c : cases) {
    const size_t n = static_cast<size_t>(c.x * c.y);
    for (zkType out : {zkBYTE, zkDOUBLE})
      EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkLONG, c.x, c.y, std::vector<double>(n, 17)), out),
                std::vector<double>(n, c.expected))
          << c.x << " x " << c.y;
  }
  // Floating values count in the bin of their truncation: -0.5 in 0, 255.5 in 255.
  EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkFLOAT, 4, 1, {-0.5, 255.5, 3.9, 3}), zkFLOAT),
            (std::vector<double>{63, 255, 191, 191}));
}

TEST(HistogramEqualisationTest, ARangeFailureAnywhereInTheStreamStopsAtTheFirstMatrix) {
  const Matrix fine = matrix(zkLONG, 2, 1, {0, 255});
  const Result r =
      kantrel().call("Histo_Ausgleich", {in(zkLONG, {fine, fine, matrix(zkLONG, 2, 1, {3, 256})})}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, kRange);
  ASSERT_EQ(r.outputs[0].size(), 1u);  // sized and cleared before the check
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0}));

  struct Case {
    const char* what;
    Matrix image;
  } cases[] = {
      {"below 0", matrix(zkDOUBLE, 2, 1, {-1, 5})},
      {"not a number", matrix(zkDOUBLE, 2, 1, {std::nan(""), 5})},
      // 2^32 truncates to 0 in 32 bits and passes the stream check; its bin does not exist.
      {"beyond 32 bits", matrix(zkDOUBLE, 2, 1, {4294967296.0, 5})},
  };
  for (const Case& c : cases) {
    const Result failed = kantrel().call("Histo_Ausgleich", {in(c.image)}, {out(zkDOUBLE)});
    EXPECT_EQ(failed.error, kRange) << c.what;
  }
}

}  // namespace
}  // namespace kantrel::testing
