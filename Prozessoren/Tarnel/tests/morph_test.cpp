// Dilation, erosion, closing and opening: the passes against a window-by-window reference, the
// rules on small literal images, and the exports' checks and texts.
#include "morph.hpp"

#include <cmath>
#include <limits>
#include <random>

#include "tarnel_testing.h"
#include "zkConvert.h"
#include "zkEveryTarget.h"

namespace tarnel::testing {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- reference: each output element decided by scanning its clipped window ------------------

struct Image {
  int32_t x, y, planes;
  std::vector<double> v;
  double at(int32_t r, int32_t c, int32_t p) const { return v[static_cast<size_t>((r * x + c) * planes + p)]; }
};

// dilate: 255 where an active cell meets a set pixel; erode: 0 where one meets a background pixel.
Image referencePass(const Image& src, const std::vector<double>& cells, int32_t n, bool dilate) {
  const int32_t h = (n - 1) / 2;
  Image dst{src.x, src.y, src.planes, {}};
  for (int32_t i = 0; i < src.y; ++i)
    for (int32_t c = 0; c < src.x; ++c)
      for (int32_t p = 0; p < src.planes; ++p) {
        bool found = false;
        for (int32_t k = std::max(0, i - h); k <= std::min(src.y - 1, i + h); ++k)
          for (int32_t l = std::max(0, c - h); l <= std::min(src.x - 1, c + h); ++l) {
            const double v = src.at(k, l, p);
            const bool set = v != 0 && !std::isnan(v);
            if (cells[static_cast<size_t>((k - i + h) * n + (l - c + h))] == 1 && set == dilate) found = true;
          }
        dst.v.push_back(found == dilate ? 255 : 0);
      }
  return dst;
}

Image reference(const std::string& op, const Image& src, const std::vector<double>& cells, int32_t n) {
  if (op == "dilation") return referencePass(src, cells, n, true);
  if (op == "erosion") return referencePass(src, cells, n, false);
  if (op == "closing") return referencePass(referencePass(src, cells, n, true), cells, n, false);
  return referencePass(referencePass(src, cells, n, false), cells, n, true);
}

template <class TIn, class TOut>
std::vector<double> runBody(const std::string& op, const Image& src, const StructuringElement& element) {
  std::vector<TIn> in;
  for (double v : src.v) in.push_back(zk::convert<TIn>(v));  // -3 is the byte 253
  std::vector<TOut> out(in.size(), TOut(77));
  const zkMatrixView<const TIn> s(in.data(), src.x * src.planes, src.x, src.y, src.planes);
  const zkMatrixView<TOut> d(out.data(), src.x * src.planes, src.x, src.y, src.planes);
  if (op == "dilation") Dilation::run(s, d, element);
  if (op == "erosion") Erosion::run(s, d, element);
  if (op == "closing") Closing::run(s, d, element);
  if (op == "opening") Opening::run(s, d, element);
  return {out.begin(), out.end()};
}

// Images of 0, set values (negative and fractional ones for floating types, NaN for those too)
// and elements of active 1s among inactive 0, 2, 255, -1 and NaN.
template <class TIn, class TElement, class TOut>
void compareWithReference(std::mt19937& rng) {
  constexpr bool kFloating = std::is_floating_point_v<TIn>;
  const std::vector<double> pixels = kFloating ? std::vector<double>{0, 0, 0, -0.0, 255, -3.5, 1e-30, kNaN}
                                               : std::vector<double>{0, 0, 0, 255, 1, -3};
  std::vector<double> cellValues = {1, 1, 1, 0, 2, 255};
  if (!std::is_same_v<TElement, BYTE>) cellValues.push_back(-1);
  if (std::is_floating_point_v<TElement>) cellValues.push_back(kNaN);
  const struct { int32_t x, y, planes; } sizes[] = {{1, 1, 1},  {1, 9, 1}, {9, 1, 1},   {17, 5, 1}, {33, 7, 3},
                                                    {70, 9, 1}, {5, 4, 3}, {300, 9, 1}, {131, 8, 3}};
  auto check = [&](const std::vector<double>& cells, int32_t n) {
    std::vector<TElement> typed;
    for (double c : cells) typed.push_back(std::isnan(c) ? TElement(kNaN) : static_cast<TElement>(c));
    const StructuringElement element(typed.data(), n, n, n, 1);
    for (const auto& size : sizes) {
      Image src{size.x, size.y, size.planes, {}};
      for (int32_t i = 0; i < size.x * size.y * size.planes; ++i) src.v.push_back(pixels[rng() % pixels.size()]);
      for (const char* op : {"dilation", "erosion", "closing", "opening"}) {
        SCOPED_TRACE(std::string(op) + " n=" + std::to_string(n) + " " + std::to_string(size.x) + "x" +
                     std::to_string(size.y) + "x" + std::to_string(size.planes));
        EXPECT_EQ((runBody<TIn, TOut>(op, src, element)), reference(op, src, cells, n).v);
      }
    }
  };
  for (int32_t n : {1, 3, 4, 5, 7}) {
    std::vector<double> cells(static_cast<size_t>(n * n));
    for (double& c : cells) c = cellValues[rng() % cellValues.size()];
    check(cells, n);
  }
  // Runs of element rows alike, which pairs of output rows share: a full square, and a run of four
  // rows beside rows of another pattern.
  check(std::vector<double>(25, 1), 5);
  std::vector<double> cross(49);
  for (int32_t r = 0; r < 7; ++r)
    for (int32_t c = 0; c < 7; ++c) cross[static_cast<size_t>(r * 7 + c)] = (r >= 1 && r <= 4) || c == 3 ? 1 : 0;
  check(cross, 7);
}

TEST(MorphBodyTest, EveryPassAgreesWithTheWindowReference) {
  std::mt19937 rng(18);
  compareWithReference<BYTE, BYTE, BYTE>(rng);
  compareWithReference<BYTE, double, SHORT>(rng);
  compareWithReference<LONG, LONG, LONG>(rng);
  compareWithReference<float, float, double>(rng);
  compareWithReference<double, BYTE, float>(rng);
}

// The row kernels give the byte-by-byte result on every instruction set at every length around
// their block sizes, also when the target is one of the sources; so does the binarising of rows of
// every element type, NaN included.
TEST(MorphBodyTest, RowKernelsAgreeWithBytewiseCombinationOnEveryTarget) {
  std::mt19937 rng(5);
  const size_t maxLen = 300;
  std::vector<std::vector<uint8_t>> rows(7, std::vector<uint8_t>(maxLen));
  for (auto& row : rows)
    for (uint8_t& b : row) b = static_cast<uint8_t>(rng());
  std::vector<double> pixels(maxLen);
  for (double& p : pixels) p = rng() % 3 == 0 ? static_cast<double>(rng() % 256) : 0.0;
  pixels[5] = pixels[77] = NAN;
  std::vector<BYTE> bytes;
  for (double p : pixels) bytes.push_back(zk::convert<BYTE>(p));  // NaN is the byte 0
  const std::vector<LONG> longs(bytes.begin(), bytes.end());
  const std::vector<float> floats(pixels.begin(), pixels.end());
  auto binarised = [&](const auto& row, size_t n) {
    std::vector<uint8_t> mask(n + 1, 0x5A);
    detail::binariseRow(row.data(), mask.data(), n);
    for (size_t i = 0; i < n; ++i)
      if (mask[i] != (isSet(row[i]) ? 0xFF : 0x00)) return false;
    return mask[n] == 0x5A;
  };
  zk::testing::forEachTarget([&](const char* target) {
    for (size_t n : {1, 15, 16, 17, 33, 63, 64, 65, 127, 128, 129, 255, 300}) {
      SCOPED_TRACE(std::string(target) + " n=" + std::to_string(n));
      EXPECT_TRUE(binarised(bytes, n));
      EXPECT_TRUE(binarised(longs, n));
      EXPECT_TRUE(binarised(floats, n));
      EXPECT_TRUE(binarised(pixels, n));
      for (size_t count : {1, 2, 7}) {
        SCOPED_TRACE("count=" + std::to_string(count));
        std::vector<const uint8_t*> srcs;
        for (size_t k = 0; k < count; ++k) srcs.push_back(rows[k].data());
        std::vector<uint8_t> orWant(n, 0), andWant(n, 0xFF);
        for (size_t i = 0; i < n; ++i)
          for (size_t k = 0; k < count; ++k) {
            orWant[i] |= rows[k][i];
            andWant[i] &= rows[k][i];
          }
        std::vector<uint8_t> got(n + 1, 0x5A);
        detail::combineMany<Dilate>(got.data(), srcs.data(), count, n);
        EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + static_cast<ptrdiff_t>(n)), orWant);
        EXPECT_EQ(got[n], 0x5A);
        std::vector<uint8_t> inPlace(rows[count - 1].begin(), rows[count - 1].begin() + static_cast<ptrdiff_t>(n));
        srcs.back() = inPlace.data();
        detail::combineMany<Erode>(inPlace.data(), srcs.data(), count, n);
        EXPECT_EQ(inPlace, andWant);
      }
    }
  });
}

// ---- the rules on literal images, through the exports ---------------------------------------

std::vector<double> run(const char* fn, const Matrix& image, const Matrix& element, zkType outType = zkBYTE) {
  auto r = tarnel().call(fn, {in(image), in(element)}, {out(outType)});
  EXPECT_EQ(r.error, "") << fn;
  return r.error.empty() ? r.outputs[0][0].values : std::vector<double>{};
}

Matrix ones3() { return matrix(zkBYTE, 3, 3, std::vector<double>(9, 1)); }
Matrix only(int32_t cell) {
  std::vector<double> v(9, 0);
  v[static_cast<size_t>(cell)] = 1;
  return matrix(zkBYTE, 3, 3, v);
}

TEST(MorphTest, DilationAndErosionFixtures) {
  // A single set pixel near the corner: a 3 x 3 block cut off at the border.
  const Matrix pixel = matrix(zkBYTE, 4, 3, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(run("_dilFkt", pixel, ones3()), (std::vector<double>{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0}));
  // Cell (0, 0) only: output (i, c) follows input (i - 1, c - 1), unmirrored.
  EXPECT_EQ(run("_dilFkt", pixel, only(0)), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0}));
  // A cross and the only background pixel at (0, 0): it eats (0, 0), (0, 1) and (1, 0).
  const Matrix cross = matrix(zkBYTE, 3, 3, {0, 1, 0, 1, 1, 1, 0, 1, 0});
  const Matrix hole = matrix(zkFLOAT, 3, 3, {0, -0.5, 1e-30, 7, 7, 7, -3.5, 7, 7});
  EXPECT_EQ(run("_eroFkt", hole, cross, zkDOUBLE), (std::vector<double>{0, 0, 255, 0, 255, 255, 255, 255, 255}));
  // A 4 x 4 element uses its top-left 3 x 3 cells only; a 3 x 3 image is large enough.
  const Matrix even = matrix(zkLONG, 4, 4, {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1});
  EXPECT_EQ(run("_eroFkt", hole, even, zkLONG), (std::vector<double>{0, 255, 255, 255, 255, 255, 255, 255, 255}));
  // An element with no active cell.
  const Matrix none = matrix(zkDOUBLE, 3, 3, {0, 2, 255, -1, 0.5, 0, 0, 0, 0});
  EXPECT_EQ(run("_dilFkt", hole, none), std::vector<double>(9, 0));
  EXPECT_EQ(run("_eroFkt", hole, none), std::vector<double>(9, 255));
}

TEST(MorphTest, ClosingAndOpeningFixtures) {
  // Closing fills a one-pixel hole in a 5 x 5 square and leaves an isolated pixel as it is.
  std::vector<double> v(13 * 9, 0);
  for (int r = 2; r <= 6; ++r)
    for (int c = 2; c <= 6; ++c) v[static_cast<size_t>(r * 13 + c)] = 1;
  v[4 * 13 + 4] = 0;
  v[4 * 13 + 10] = 1;
  std::vector<double> closed = v;
  closed[4 * 13 + 4] = 1;
  for (double& e : closed) e *= 255;
  EXPECT_EQ(run("_clFkt", matrix(zkBYTE, 13, 9, v), ones3()), closed);
  // Opening removes the isolated pixel and a one-pixel line, keeps a 3 x 3 square.
  std::vector<double> w(9 * 7, 0);
  for (int r = 2; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) w[static_cast<size_t>(r * 9 + c)] = 1;
  for (int r = 0; r < 7; ++r) w[static_cast<size_t>(r * 9 + 6)] = 1;
  w[8] = 1;
  std::vector<double> opened(9 * 7, 0);
  for (int r = 2; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) opened[static_cast<size_t>(r * 9 + c)] = 255;
  EXPECT_EQ(run("_opFkt", matrix(zkBYTE, 9, 7, w), ones3()), opened);
  // Only the cell right of the centre: both passes move the image one column to the left, so
  // the result is the input moved two columns; the last two columns show the border rules.
  auto rows3 = [](std::vector<double> row) {
    std::vector<double> all;
    for (int i = 0; i < 3; ++i) all.insert(all.end(), row.begin(), row.end());
    return all;
  };
  const Matrix image = matrix(zkBYTE, 6, 3, rows3({1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(run("_clFkt", image, only(5)), rows3({255, 255, 0, 255, 0, 255}));
  EXPECT_EQ(run("_opFkt", image, only(5)), rows3({255, 255, 0, 255, 255, 0}));
}

// NaN pixels count as background in all four processors, like 0.
TEST(MorphTest, NanPixelsAreBackgroundInEveryProcessor) {
  const Matrix image = matrix(zkDOUBLE, 3, 1, {kNaN, 5, 0});
  const Matrix centre = matrix(zkBYTE, 1, 1, {1});
  for (const char* fn : {"_dilFkt", "_eroFkt", "_clFkt", "_opFkt"})
    EXPECT_EQ(run(fn, image, centre), (std::vector<double>{0, 255, 0})) << fn;
  // A NaN pixel next to set ones erodes them as a 0 would.
  EXPECT_EQ(run("_eroFkt", matrix(zkFLOAT, 3, 3, {5, 5, 5, 5, kNaN, 5, 5, 5, 5}),
                matrix(zkBYTE, 3, 3, {0, 0, 0, 1, 1, 1, 0, 0, 0})),
            (std::vector<double>{255, 255, 255, 0, 0, 0, 255, 255, 255}));
}

TEST(MorphTest, RandomBinaryImagesAgreeWithTheReferenceThroughTheExports) {
  std::mt19937 rng(4);
  std::vector<double> pixels(41 * 23);
  for (double& p : pixels) p = (rng() % 3 == 0) ? 255 : 0;
  std::vector<double> cells(49);
  for (double& c : cells) c = rng() % 2;
  const Image src{41, 23, 1, pixels};
  const struct { const char* fn; const char* op; } ops[] = {
      {"_dilFkt", "dilation"}, {"_eroFkt", "erosion"}, {"_clFkt", "closing"}, {"_opFkt", "opening"}};
  for (const auto& o : ops)
    EXPECT_EQ(run(o.fn, matrix(zkBYTE, 41, 23, pixels), matrix(zkBYTE, 7, 7, cells)), reference(o.op, src, cells, 7).v) << o.fn;
}

// ---- streams, names, checks and refusals -----------------------------------------------------

TEST(MorphTest, EveryImageGetsItsOwnOutputWithItsNameAndUserData) {
  Matrix a = matrix(zkBYTE, 3, 3, std::vector<double>(9, 1));
  a.name = "erstes";
  a.path = "C:\\a.zkd";
  Matrix b = matrix(zkBYTE, 5, 4, std::vector<double>(20, 0));
  b.name = "zweites";
  const Matrix second = matrix(zkBYTE, 1, 1, {0});  // a second element is ignored
  for (const char* fn : {"_dilFkt", "_eroFkt", "_clFkt", "_opFkt"}) {
    auto r = tarnel().call(fn, {in(zkBYTE, {a, b}), in(zkBYTE, {ones3(), second})}, {out(zkFLOAT)});
    ASSERT_EQ(r.error, "") << fn;
    ASSERT_EQ(r.outputs[0].size(), 2u);
    EXPECT_EQ(r.outputs[0][0].name + "|" + r.outputs[0][0].path, "erstes|C:\\a.zkd");
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(9, 255)) << fn;
    EXPECT_EQ(r.outputs[0][1].name, "zweites");
    EXPECT_EQ((std::vector<int32_t>{r.outputs[0][1].x, r.outputs[0][1].y}), (std::vector<int32_t>{5, 4}));
    EXPECT_EQ(r.outputs[0][1].values, std::vector<double>(20, 0)) << fn;
  }
}

TEST(MorphTest, PinTypesAreCheckedInPinOrder) {
  const Matrix image = matrix(zkBYTE, 3, 3, std::vector<double>(9, 1));
  struct Case {
    const char* fn;
    zkType image, element, output;
    std::string error;
  } cases[] = {
      {"_dilFkt", zkSHORT, zkSHORT, zkSHORT, refusal("Input", 1)},
      {"_eroFkt", zkSHORT, zkBYTE, zkSHORT, refusal("Input", 1)},
      {"_clFkt", zkBYTE, zkSHORT, zkSHORT, refusal("Input", 2)},
      {"_opFkt", zkDOUBLE, zkSHORT, zkBYTE, refusal("Input", 2)},
      {"_eroFkt", zkLONG, zkFLOAT, zkSHORT, refusal("Output", 1)},
      {"_dilFkt", zkLONG, zkFLOAT, zkSHORT, ""},
      {"_clFkt", zkFLOAT, zkDOUBLE, zkSHORT, ""},
      {"_opFkt", zkBYTE, zkLONG, zkSHORT, ""},
  };
  for (const Case& c : cases) {
    Matrix img = image;
    img.type = c.image;
    Matrix el = ones3();
    el.type = c.element;
    auto r = tarnel().call(c.fn, {in(img), in(el)}, {out(c.output)});
    EXPECT_EQ(r.error, c.error) << c.fn;
    if (c.error.empty()) {
      EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(9, 255)) << c.fn;
    }
  }
}

TEST(MorphTest, ShapeAndSizeChecksRunPerImageAfterEarlierOutputsAreComplete) {
  const Matrix big = matrix(zkBYTE, 8, 8, std::vector<double>(64, 1));
  const Matrix small = matrix(zkBYTE, 2, 2, std::vector<double>(4, 1));
  const char* kTooSmall = "Prozessor-Fehler: Das Bild ist für die errechnete Maskengröße zu klein !";
  const char* kNoElement = "Prozessor-Fehler: Es liegt wahrscheinlich kein Morph-Kernel an.";
  for (const char* fn : {"_dilFkt", "_eroFkt", "_clFkt", "_opFkt"}) {
    SCOPED_TRACE(fn);
    // A run before leaves its outputs' memory behind for the refused image's matrix to take; the
    // refused image's matrix stays in the stream, holding zeros.
    ASSERT_EQ(tarnel().call(fn, {in(zkBYTE, {big, big}), in(ones3())}, {out(zkBYTE)}).error, "");
    auto r = tarnel().call(fn, {in(zkBYTE, {big, small}), in(ones3())}, {out(zkBYTE)});
    EXPECT_EQ(r.error, kTooSmall);
    ASSERT_EQ(r.outputs[0].size(), 2u);
    EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(64, 255));
    EXPECT_EQ(r.outputs[0][1].values, std::vector<double>(4, 0));
    r = tarnel().call(fn, {in(matrix(zkBYTE, 10, 6, std::vector<double>(60, 1))), in(matrix(zkBYTE, 7, 7, std::vector<double>(49, 1)))},
                      {out(zkBYTE)});
    EXPECT_EQ(r.error, kTooSmall);
    r = tarnel().call(fn, {in(big), in(matrix(zkBYTE, 3, 5, std::vector<double>(15, 1)))}, {out(zkBYTE)});
    EXPECT_EQ(r.error, kNoElement);
    r = tarnel().call(fn, {in(big), in(matrix(zkBYTE, 3, 3, std::vector<double>(27, 1), 3))}, {out(zkBYTE)});
    EXPECT_EQ(r.error, kNoElement);
    // Without an image nothing is checked and nothing written.
    r = tarnel().call(fn, {in(zkBYTE, {}), in(matrix(zkBYTE, 3, 5, std::vector<double>(15, 1)))}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// A structuring-element stream without a matrix is refused at the first image; its rows are
// never read.
TEST(MorphTest, AnEmptyStructuringElementStreamIsRefusedWithoutReadingIt) {
  const Matrix image = matrix(zkBYTE, 3, 3, std::vector<double>(9, 1));
  for (const char* fn : {"_dilFkt", "_eroFkt", "_clFkt", "_opFkt"}) {
    auto r = tarnel().call(fn, {in(image), in(zkBYTE, {})}, {out(zkBYTE)});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, "Prozessor-Fehler: Es liegt wahrscheinlich kein Morph-Kernel an.") << fn;
  }
}

}  // namespace
}  // namespace tarnel::testing
