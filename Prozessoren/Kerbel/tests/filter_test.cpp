// "Filter": the body against a direct reference, hand-checked results, and the export through the
// kernel with its checks and texts.
#include "filter.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>

#include "kerbel_testing.h"
#include "zkEveryTarget.h"

namespace kerbel::testing {
namespace {

// The rule written out per pixel: the window cut to the image; inside, cells column by column
// and the divisor from all window weights, at the border both sums row by row over the cells that
// lie on the image; zero weights skipped.
template <class TI, class TO>
std::vector<TO> reference(const std::vector<TI>& in, int x, int y, int planes, const std::vector<double>& k, int n) {
  const int h = (n - 1) / 2;
  double window = 0;
  for (int i = 0; i <= 2 * h; ++i)
    for (int j = 0; j <= 2 * h; ++j) window += std::fabs(k[i * n + j]);
  std::vector<TO> out(in.size());
  for (int r = 0; r < y; ++r)
    for (int c = 0; c < x; ++c)
      for (int p = 0; p < planes; ++p) {
        auto value = [&](int i, int j) { return static_cast<double>(in[((r - h + i) * x + c - h + j) * planes + p]); };
        auto onImage = [&](int i, int j) { return r - h + i >= 0 && r - h + i < y && c - h + j >= 0 && c - h + j < x; };
        double sum = 0, total = 0;
        if (r >= h && r < y - h && c >= h && c < x - h) {
          for (int j = 0; j <= 2 * h; ++j)
            for (int i = 0; i <= 2 * h; ++i)
              if (k[i * n + j] != 0) sum += k[i * n + j] * value(i, j);
          total = window;
        } else {
          for (int i = 0; i <= 2 * h; ++i)
            for (int j = 0; j <= 2 * h; ++j)
              if (k[i * n + j] != 0 && onImage(i, j)) sum += k[i * n + j] * value(i, j), total += std::fabs(k[i * n + j]);
        }
        out[(r * x + c) * planes + p] = zk::convert<TO>(sum / (total == 0 ? 1 : total));
      }
  return out;
}

// The same bits element by element; a NaN matches any NaN, whose sign and payload depend on which
// operand of an operation carried it, which the rule leaves open.
template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t e = 0; e < a.size(); ++e) {
    if constexpr (std::is_floating_point_v<T>)
      if (std::isnan(a[e]) && std::isnan(b[e])) continue;
    if (std::memcmp(&a[e], &b[e], sizeof(T)) != 0) return false;
  }
  return true;
}

// The body against the reference on an image of random values, or of `fill` everywhere when given,
// on every instruction set.
template <class TI, class TO>
void checkBody(int x, int y, int planes, const std::vector<double>& k, int n, std::mt19937& rng, double fill = NAN) {
  std::uniform_real_distribution<double> value(-300, 300);
  std::vector<TI> in(static_cast<size_t>(x) * y * planes);
  for (auto& v : in) v = zk::convert<TI>(std::isnan(fill) ? value(rng) : fill);
  if constexpr (std::is_same_v<TI, double>) {
    in[in.size() / 2] = 3e9;  // beyond the 32-bit range: integer outputs keep the low bits
    in[in.size() / 3] = -7e12;
  }
  std::vector<TO> out(in.size());
  const FilterWeights weights(k.data(), n, n);
  ASSERT_TRUE(weights.fits(x, y));
  const std::vector<TO> expected = reference<TI, TO>(in, x, y, planes, k, n);
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    filterImage<TI, TO>({in.data(), static_cast<ptrdiff_t>(x) * planes, x, y, planes},
                        {out.data(), static_cast<ptrdiff_t>(x) * planes, x, y, planes}, weights);
    EXPECT_TRUE(sameBits(out, expected));
  });
}

template <class T>
struct Type {
  using type = T;
};
const auto kImageTypes = std::make_tuple(Type<BYTE>{}, Type<LONG>{}, Type<float>{}, Type<double>{});
const auto kOutputTypes = std::make_tuple(Type<BYTE>{}, Type<SHORT>{}, Type<LONG>{}, Type<float>{}, Type<double>{});

template <class TI>
void checkEveryOutput(int x, int y, int planes, const std::vector<double>& k, int n, std::mt19937& rng, double fill = NAN) {
  std::apply([&](auto... to) { (checkBody<TI, typename decltype(to)::type>(x, y, planes, k, n, rng, fill), ...); }, kOutputTypes);
}

TEST(FilterBodyTest, AgreesWithTheDirectReferenceForEveryTypeAndLoopBreakingSize) {
  struct Shape {
    int x, y, planes, n;
  } shapes[] = {{1, 1, 1, 1}, {1, 9, 1, 1}, {9, 1, 1, 1}, {3, 3, 1, 3}, {37, 5, 3, 5},
                {41, 13, 1, 3}, {67, 20, 2, 11}, {11, 11, 1, 11}, {150, 4, 1, 3}, {23, 9, 1, 4}, {70, 7, 3, 6}};
  std::mt19937 rng(19);
  std::uniform_int_distribution<int> intWeight(-3, 5);
  std::uniform_real_distribution<double> realWeight(-2, 2);
  for (const Shape& s : shapes)
    for (bool integral : {true, false}) {
      std::vector<double> k(static_cast<size_t>(s.n) * s.n);
      for (auto& w : k) w = integral ? intWeight(rng) : (intWeight(rng) == 0 ? 0 : realWeight(rng));
      SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y) + "x" + std::to_string(s.planes) + " kernel " +
                   std::to_string(s.n) + (integral ? " integral" : " real"));
      std::apply([&](auto... ti) { (checkEveryOutput<typename decltype(ti)::type>(s.x, s.y, s.planes, k, s.n, rng), ...); },
                 kImageTypes);
    }
}

// BYTE images whose weights are integers over a power of two, with small enough sums, are summed
// in single precision; the results must not change, right up to the bound of that path.
TEST(FilterBodyTest, SinglePrecisionByteSumsAgreeWithTheDoubleSumsUpToTheirBound) {
  struct Case {
    const char* what;
    int n;
    std::vector<double> cycle;  // the weights row by row, repeated
    int scale;                  // the expected exactByteScale
  } cases[] = {
      {"eighths", 5, {0.125, -0.375, 1.5, 0, 2.25, -7}, 3},
      {"absolute sum 32896, times 255 just below 2^23", 3, {-4000, 4000, -4000, 4000, 896, 4000, -4000, 4000, -4000}, 0},
      {"absolute sum 32897, one past", 3, {-4000, 4000, -4000, 4000, 897, 4000, -4000, 4000, -4000}, -1},
      {"products beyond single precision", 3, {98303, 0, 0, 0, 1, 0, 0, 0, 0}, -1},
      {"absolute sum 41: 7 x 41 / 41 is 7, though 7 x 41 times 1 / 41 is not", 3, {5, 5, 5, 5, 1, 5, 5, 5, 5}, 0},
      {"thirds", 3, {1.0 / 3, 1}, -1},
      {"a weight finer than 2^-32", 3, {1, std::ldexp(1.0, -40)}, -1},
  };
  std::mt19937 rng(23);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> k(static_cast<size_t>(c.n) * c.n);
    for (size_t i = 0; i < k.size(); ++i) k[i] = c.cycle[i % c.cycle.size()];
    EXPECT_EQ(FilterWeights(k.data(), c.n, c.n).exactByteScale(), c.scale);
    checkEveryOutput<BYTE>(83, 9, 1, k, c.n, rng);
    for (double fill : {255.0, 7.0}) checkEveryOutput<BYTE>(29, 6, 3, k, c.n, rng, fill);  // the largest sums; whole quotients
  }
}

// The border's sums run over zero pixels beyond the image, which must leave them as the cut
// window's sums: infinite pixels on the edges, signed zero weights and products that overflow;
// a kernel with an infinite weight takes the border pixel by pixel.
TEST(FilterBodyTest, BorderSumsAgreeWithTheCutWindowForExtremeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const int x = 29, y = 11, n = 5;
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> value(-300, 300);
  std::vector<double> base(static_cast<size_t>(x) * y);
  for (auto& v : base) v = value(rng);
  base[0] = inf;
  base[x - 1] = -inf;
  base[3 * x] = inf;
  base[static_cast<size_t>(x) * y - 2] = 1e38;
  std::vector<double> k(n * n);
  for (auto& w : k) w = std::round(value(rng) / 60);
  k[0] = -0.0;
  k[7] = 0.0;
  struct Case {
    const char* what;
    int cell;
    double weight;
  } cases[] = {{"finite weights", 1, 2.5}, {"a weight whose products overflow", 12, 1e300}, {"an infinite weight", 12, inf}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> kc = k;
    kc[static_cast<size_t>(c.cell)] = c.weight;
    const FilterWeights weights(kc.data(), n, n);
    auto check = [&](auto image, auto output) {
      using TI = decltype(image);
      using TO = decltype(output);
      std::vector<TI> in(base.size());
      for (size_t i = 0; i < in.size(); ++i) in[i] = zk::convert<TI>(base[i]);
      const std::vector<TO> expected = reference<TI, TO>(in, x, y, 1, kc, n);
      std::vector<TO> out(in.size());
      zk::testing::forEachTarget([&](const char* target) {
        SCOPED_TRACE(target);
        filterImage<TI, TO>({in.data(), x, x, y, 1}, {out.data(), x, x, y, 1}, weights);
        EXPECT_TRUE(sameBits(out, expected));
      });
    };
    check(float{}, float{});
    check(float{}, double{});
    check(LONG{}, double{});
  }
}

// Whether the products of the weights with elements of each image type are exact decides if the
// sums may fuse their multiply and add.
TEST(FilterBodyTest, ExactProductsFollowTheWeightsBitsAndRange) {
  struct Case {
    const char* what;
    double weight;  // every other weight is 1
    bool byte, integer, single;
  } cases[] = {
      {"small integers", 7, true, true, true},
      {"22 significant bits", std::ldexp(double((1 << 22) - 1), -10), true, true, true},
      {"23 significant bits", std::ldexp(double((1 << 23) - 1), -10), true, false, true},
      {"29 significant bits", std::ldexp(double((1 << 29) - 1), -10), true, false, true},
      {"30 significant bits", std::ldexp(double((1 << 30) - 1), -10), true, false, false},
      {"45 significant bits", std::ldexp(double((1LL << 45) - 1), -50), true, false, false},
      {"a third", 1.0 / 3, false, false, false},
      {"lowest bit at 2^-925", std::ldexp(1.0, -925), true, true, true},
      {"lowest bit at 2^-926", std::ldexp(1.0, -926), true, true, false},
      {"a subnormal", std::ldexp(1.0, -1070), true, true, false},
      {"below 2^896", std::ldexp(1.5, 895), true, true, true},
      {"at 2^896", std::ldexp(1.0, 896), true, true, false},
      {"at 2^992", std::ldexp(1.0, 992), true, false, false},
      {"infinite", INFINITY, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> k(9, 1.0);
    k[4] = c.weight;
    const FilterWeights weights(k.data(), 3, 3);
    EXPECT_EQ(weights.exactProducts<BYTE>(), c.byte);
    EXPECT_EQ(weights.exactProducts<LONG>(), c.integer);
    EXPECT_EQ(weights.exactProducts<float>(), c.single);
    EXPECT_FALSE(weights.exactProducts<double>());
  }
}

// Windows without a zero weight take passes of their own, fused where the products are exact: the
// bits must stay those of the rule for images full of extreme values, on every instruction set,
// with weights that allow the fused sums and weights that do not.
TEST(FilterBodyTest, DenseWindowsAgreeWithTheRuleForExtremeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double extremes[] = {NAN, inf, -inf, 0.0, -0.0, 3e38, -3e38, 1e-40, -1e-42, 1e-310, 1e300, -1e300, 2147483647};
  std::mt19937 rng(37);
  std::uniform_real_distribution<double> value(-300, 300);
  std::uniform_int_distribution<size_t> pick(0, std::size(extremes) - 1);
  std::uniform_int_distribution<int> integral(-9, 9);
  struct Kind {
    const char* what;
    double (*weight)(std::mt19937&, int);
  } kinds[] = {
      {"integral weights", [](std::mt19937& g, int) { return double(std::uniform_int_distribution<int>(1, 9)(g)); }},
      {"weights of 53 bits", [](std::mt19937& g, int) { return std::uniform_real_distribution<double>(-2, 2)(g) + 3; }},
      {"tiny and huge weights",
       [](std::mt19937& g, int i) { return std::ldexp(1.0 + std::uniform_int_distribution<int>(0, 7)(g), i % 2 ? -1000 : 900); }},
  };
  // Heights whose interior rows end in passes of every count of rows for the wider windows.
  for (int n : {3, 5, 7, 11})
    for (int y : {15, 16, 17})
      for (const Kind& kind : kinds) {
      const int x = 37;
      std::vector<double> k(static_cast<size_t>(n) * n);
      for (size_t i = 0; i < k.size(); ++i) k[i] = kind.weight(rng, static_cast<int>(i)) * (integral(rng) < 0 ? -1 : 1);
      ASSERT_TRUE(FilterWeights(k.data(), n, n).dense());
      SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n) + " " + kind.what + ", height " + std::to_string(y));
      std::vector<double> base(static_cast<size_t>(x) * y);
      // Mostly ordinary values, so that most sums stay finite; one pixel in eight extreme.
      for (auto& v : base) v = integral(rng) == 0 ? extremes[pick(rng)] : value(rng);
      auto check = [&](auto image, auto output) {
        using TI = decltype(image);
        using TO = decltype(output);
        SCOPED_TRACE(::testing::Message() << "image " << zkTypeOf<TI> << ", output " << zkTypeOf<TO>);
        std::vector<TI> in(base.size());
        for (size_t i = 0; i < in.size(); ++i) in[i] = zk::convert<TI>(base[i]);
        const std::vector<TO> expected = reference<TI, TO>(in, x, y, 1, k, n);
        std::vector<TO> out(in.size());
        zk::testing::forEachTarget([&](const char* target) {
          SCOPED_TRACE(target);
          filterImage<TI, TO>({in.data(), x, x, y, 1}, {out.data(), x, x, y, 1}, FilterWeights(k.data(), n, n));
          EXPECT_TRUE(sameBits(out, expected));
        });
      };
      std::apply([&](auto... to) { (check(float{}, typename decltype(to)::type{}), ...); }, kOutputTypes);
      std::apply([&](auto... to) { (check(double{}, typename decltype(to)::type{}), ...); }, kOutputTypes);
      check(LONG{}, double{});
      check(BYTE{}, float{});
    }
}

TEST(FilterBodyTest, NaNUnderAZeroWeightStaysOutOfTheSum) {
  const std::vector<double> in = {1, 2, 3, 4, std::numeric_limits<double>::quiet_NaN(), 6, 7, 8, 9};
  const std::vector<double> k = {1, 1, 1, 1, 0, 1, 1, 1, 1};
  std::vector<double> out(9);
  filterImage<double, double>({in.data(), 3, 3, 3, 1}, {out.data(), 3, 3, 3, 1}, FilterWeights(k.data(), 3, 3));
  EXPECT_EQ(out[4], 5.0);  // (1 + 2 + 3 + 4 + 6 + 7 + 8 + 9) / 8
  EXPECT_TRUE(std::isnan(out[0]));
}

// --- the export ---------------------------------------------------------------------------------

Matrix kernelOf(zkType type, int n, std::vector<double> w) { return matrix(type, n, n, std::move(w)); }

TEST(FilterTest, HandCheckedMeansAndNegativeWeights) {
  const Matrix image = matrix(zkBYTE, 3, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90});
  auto r = kerbel().call("_filFkt", {in(image), in(kernelOf(zkBYTE, 3, std::vector<double>(9, 1)))}, {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values,
            (std::vector<double>{30, 35, 40, 45, 50, 55, 60, 65, 70}));  // corners of 4, edges of 6, centre of 9

  r = kerbel().call("_filFkt", {in(image), in(kernelOf(zkLONG, 3, {-1, -1, -1, -1, 8, -1, -1, -1, -1}))}, {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values[4], (8 * 50 - 400) / 16.0);
  EXPECT_EQ(r.outputs[0][0].values[0], (8 * 10 - 20 - 40 - 50) / 11.0);

  // Inside, the kernel divides by 8: -8 / 8 = -1 stores 255 in a BYTE output and -1 in a long one.
  const Matrix laplace = kernelOf(zkDOUBLE, 3, {0, -1, 0, -1, 4, -1, 0, -1, 0});
  const Matrix ring = matrix(zkBYTE, 3, 3, {0, 2, 0, 2, 0, 2, 0, 2, 0});
  r = kerbel().call("_filFkt", {in(ring), in(laplace)}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values[4], 255);
  r = kerbel().call("_filFkt", {in(ring), in(laplace)}, {out(zkLONG)});
  EXPECT_EQ(r.outputs[0][0].values[4], -1);
}

TEST(FilterTest, OneByOneKernelsCopyNegateOrClearAndOutputsWrap) {
  const Matrix image = matrix(zkDOUBLE, 4, 1, {255.9, 256.0, -0.5, -1.0});
  auto r = kerbel().call("_filFkt", {in(image), in(kernelOf(zkBYTE, 1, {3}))}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 0, 0, 255}));
  r = kerbel().call("_filFkt", {in(matrix(zkBYTE, 1, 1, {10})), in(kernelOf(zkLONG, 1, {-2}))}, {out(zkLONG)});
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{-10});
  r = kerbel().call("_filFkt", {in(matrix(zkBYTE, 1, 1, {10})), in(kernelOf(zkLONG, 1, {-2}))}, {out(zkBYTE)});
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{246});
  r = kerbel().call("_filFkt", {in(matrix(zkDOUBLE, 1, 1, {70000})), in(kernelOf(zkSHORT, 1, {1}))}, {out(zkSHORT)});
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{4464});
  for (zkType type : {zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE}) {
    r = kerbel().call("_filFkt", {in(matrix(zkFLOAT, 4, 4, std::vector<double>(16, 9))), in(kernelOf(zkFLOAT, 3, std::vector<double>(9, 0)))},
                      {out(type)});
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(16, 0)) << "all-zero kernel, output type " << type;
  }
}

TEST(FilterTest, RefusesKernelsThatAreNotOneSquarePlane) {
  const Matrix image = matrix(zkBYTE, 5, 5, std::vector<double>(25, 1));
  const std::string notSquare = "Prozessor-Fehler: Es liegt wahrscheinlich kein Filterkernel an.";
  const std::string notOnePlane = "Prozessor-Fehler: Es liegt wahrscheinlich kein Filterkernel an, x>0, y>0, Planes=1.";
  struct Case {
    InputPin kernel;
    std::string error;
  } cases[] = {
      {in(matrix(zkDOUBLE, 2, 3, std::vector<double>(6, 1))), notSquare},
      {in(matrix(zkDOUBLE, 2, 3, std::vector<double>(12, 1), 2)), notSquare},
      {in(matrix(zkDOUBLE, 3, 3, std::vector<double>(18, 1), 2)), notOnePlane},
      {in(zkDOUBLE, {}), notOnePlane},  // no matrix: sizes 0
  };
  for (const Case& c : cases) {
    auto r = kerbel().call("_filFkt", {in(image), c.kernel}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    // Checked also when there is no image.
    r = kerbel().call("_filFkt", {in(zkBYTE, {}), c.kernel}, {out(zkBYTE)});
    EXPECT_EQ(r.error, c.error);
  }
  auto r = kerbel().call("_filFkt", {in(zkBYTE, {}), in(kernelOf(zkBYTE, 3, std::vector<double>(9, 1)))}, {out(zkBYTE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(FilterTest, EachImageIsFilteredWithTheFirstKernelUntilOneIsTooSmall) {
  Matrix first = matrix(zkLONG, 5, 5, std::vector<double>(25, 4));
  first.name = "erstes";
  first.path = "C:\\bild.bmp";
  const Matrix exact = matrix(zkLONG, 5, 5, std::vector<double>(25, 8));
  const Matrix small = matrix(zkLONG, 4, 10, std::vector<double>(40, 1));
  const Matrix ones = kernelOf(zkFLOAT, 5, std::vector<double>(25, 1));
  const Matrix ignored = kernelOf(zkFLOAT, 1, {-1});
  // A run before leaves its output's memory behind for the refused image's matrix to take.
  ASSERT_EQ(kerbel().call("_filFkt", {in(matrix(zkLONG, 4, 10, std::vector<double>(40, 7))), in(kernelOf(zkFLOAT, 1, {1}))},
                          {out(zkLONG)})
                .error,
            "");
  auto r = kerbel().call("_filFkt", {in(zkLONG, {first, exact, small}), in(zkFLOAT, {ones, ignored})}, {out(zkLONG)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Das Bild ist für die errechnete Maskengröße zu klein !");
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(25, 4));
  EXPECT_EQ(r.outputs[0][0].name, "erstes");
  EXPECT_EQ(r.outputs[0][0].path, "C:\\bild.bmp");
  EXPECT_EQ(r.outputs[0][1].values, std::vector<double>(25, 8));
  EXPECT_EQ(r.outputs[0][2].x, 4);
  EXPECT_EQ(r.outputs[0][2].values, std::vector<double>(40, 0));  // sized, then zeroed
}

TEST(FilterTest, PinsAreCheckedInOrderAndAShortKernelNeedsADoubleImage) {
  const Matrix k = kernelOf(zkSHORT, 1, {1});
  struct Case {
    zkType image, kernel, output;
    std::string error;
  } cases[] = {
      {zkSHORT, zkSHORT, zkSTRING, refusal("Input", 1)},
      {zkBYTE, zkSHORT, zkSTRING, refusal("Input", 2)},
      {zkLONG, zkSHORT, zkBYTE, refusal("Input", 2)},
      {zkFLOAT, zkSHORT, zkBYTE, refusal("Input", 2)},
      {zkDOUBLE, zkSTRING, zkBYTE, refusal("Input", 2)},
      {zkDOUBLE, zkSHORT, zkSTRING, refusal("Output", 1)},
      {zkDOUBLE, zkSHORT, zkSHORT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.image) + " " + std::to_string(c.kernel) + " " + std::to_string(c.output));
    const InputPin image = c.image == zkSTRING ? unconnectedIn(zkSTRING) : in(matrix(c.image, 1, 1, {5}));
    const InputPin kernel = c.kernel == zkSTRING ? unconnectedIn(zkSTRING) : in(kernelOf(c.kernel, 1, {1}));
    auto r = kerbel().call("_filFkt", {image, kernel}, {out(c.output)});
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.returned, c.error.empty() ? 1 : 0);
  }
}

// Regression: with an even kernel the interior divided by the absolute sum of the whole kernel,
// including the row and column no window uses, while the border divided by the cells it used.
TEST(FilterTest, EvenKernelsKeepAConstantImageConstant) {
  for (int n : {2, 4, 6}) {
    auto r = kerbel().call("_filFkt", {in(matrix(zkBYTE, 7, 6, std::vector<double>(42, 90))), in(kernelOf(zkDOUBLE, n, std::vector<double>(n * n, 1)))},
                           {out(zkDOUBLE)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(42, 90)) << "kernel side " << n;
  }
  // A 4 x 4 kernel windows with its top-left 3 x 3 block: row 3 and column 3 never weigh a pixel.
  std::vector<double> w(16, 0);
  w[5] = 1;             // (1, 1): the centre of the window
  w[15] = w[3] = 1000;  // outside the window
  auto r = kerbel().call("_filFkt", {in(matrix(zkBYTE, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})), in(kernelOf(zkDOUBLE, 4, w))}, {out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Regression: a NaN quotient stored into an integer element gives 0, for float and double images.
TEST(FilterTest, NaNBecomesZeroInIntegerOutputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (zkType image : {zkFLOAT, zkDOUBLE})
    for (zkType output : {zkBYTE, zkSHORT, zkLONG, zkFLOAT}) {
      auto r = kerbel().call("_filFkt", {in(matrix(image, 3, 1, {nan, 7, -std::numeric_limits<double>::infinity()})), in(kernelOf(zkBYTE, 1, {1}))},
                             {out(output)});
      ASSERT_EQ(r.error, "");
      const auto& v = r.outputs[0][0].values;
      if (output == zkFLOAT) {
        EXPECT_TRUE(std::isnan(v[0]));
        EXPECT_EQ(v[2], -std::numeric_limits<double>::infinity());
      } else {
        EXPECT_EQ(v, (std::vector<double>{0, 7, 0})) << image << " -> " << output;
      }
    }
}

}  // namespace
}  // namespace kerbel::testing
