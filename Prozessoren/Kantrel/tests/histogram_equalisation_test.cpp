// "Histo Equ": the mapping on hand-checked images, and the range check of the stream.
#include <cmath>

#include "kantrel_testing.h"

namespace kantrel::testing {
namespace {

const std::string kRange = "Prozessor-Fehler: Der Wertebereich des Input-Datenstroms muß [0, 255] sein.";

TEST(HistogramEqualisationTest, TheCumulativeCountsDividedByNOver255) {
  EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkBYTE, 2, 2, {0, 0, 255, 255}), zkBYTE),
            (std::vector<double>{127, 127, 255, 255}));
  // One grey value maps to 255 whatever the pixel count, also where N / (N / 255.0) falls just
  // below 255 in doubles (33, 35, 66 and 10000 pixels among them).
  for (const auto& [x, y] : {std::pair<LONG, LONG>{1, 1}, {2, 2}, {10, 10}, {3, 11}, {5, 7}, {6, 11}, {100, 100}}) {
    const size_t n = static_cast<size_t>(x * y);
    for (zkType out : {zkBYTE, zkDOUBLE})
      EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkLONG, x, y, std::vector<double>(n, 17)), out),
                std::vector<double>(n, 255))
          << x << " x " << y;
  }
  // Every cumulative share is C x 255 / N truncated exactly: thirds of 33 pixels give 85, 170, 255.
  std::vector<double> thirds(33), expected(33);
  for (size_t i = 0; i < 33; ++i) thirds[i] = 10.0 * static_cast<double>(i / 11), expected[i] = 85.0 * (i / 11 + 1);
  EXPECT_EQ(filtered("Histo_Ausgleich", matrix(zkBYTE, 3, 11, thirds), zkLONG), expected);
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
