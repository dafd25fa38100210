// "Kontur Erkennung", grey ranges: the borders a histogram vector marks in each element type,
// and the range label of every pixel for each image type, with and without the vector.
#include "contour_ranges.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "contour_testing.h"

namespace zodir::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string join(const int32_t* v, size_t n) {
  std::ostringstream s;
  for (size_t i = 0; i < n; ++i) s << (i ? " " : "") << v[i];
  return s.str();
}

// The borders of a vector of type T holding `value` at each of `rows` and 0 elsewhere (counts).
template <class T>
RangeBorders marked(const std::vector<int>& rows, double value) {
  std::vector<T> v(256, T{});
  for (int r : rows) v[r] = static_cast<T>(value);
  return bordersFromHistogram(zkMatrixView<const T>(v.data(), 1, 1, 256, 1));
}

std::string bordersText(const RangeBorders& b) {
  return std::to_string(b.count) + ": " + join(b.border.data(), std::max(b.count, 1));
}

// The range labels of a one-row image of type T ("refused" for the grey-value failure): with the
// given histogram borders, or without (nullopt) with the borders of the image itself.
template <class T>
std::string labelsOf(const std::vector<double>& pixels, const std::optional<RangeBorders>& histogram) {
  std::vector<T> data(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) data[i] = static_cast<T>(pixels[i]);
  const zkMatrixView<const T> image(data.data(), static_cast<ptrdiff_t>(data.size()),
                                    static_cast<int32_t>(data.size()), 1, 1);
  try {
    const RangeBorders b = histogram ? *histogram : bordersFromImage(image);
    LabelPlane ranges(image.width, 1);
    labelRanges(image, b, histogram.has_value(), ranges);
    return join(ranges.data(), ranges.size());
  } catch (zkEx* e) {
    const std::string text = e->GetInfoTxt();
    delete e;
    return text == "Prozessor-Fehler: Es muß sich um Grauwertbilder handeln." ? "refused" : text;
  }
}

TEST(ContourBordersTest, EachVectorTypeMarksWithItsOwnMinusOne) {
  EXPECT_EQ(bordersText(marked<LONG>({60, 180}, -1)), "2: 60 180");
  EXPECT_EQ(bordersText(marked<float>({60, 180}, -1)), "2: 60 180");
  EXPECT_EQ(bordersText(marked<double>({60, 180}, -1)), "2: 60 180");
  EXPECT_EQ(bordersText(marked<BYTE>({60, 180}, 255)), "2: 60 180");
  EXPECT_EQ(bordersText(marked<LONG>({0, 255}, -1)), "2: 0 255");
  // Near misses are counts, and no mark at all gives the one fallback border 128.
  EXPECT_EQ(bordersText(marked<LONG>({100}, -2)), "1: 128");
  EXPECT_EQ(bordersText(marked<float>({100}, -1.5)), "1: 128");
  EXPECT_EQ(bordersText(marked<double>({100}, -0.999)), "1: 128");
  EXPECT_EQ(bordersText(marked<float>({100}, kNaN)), "1: 128");
  EXPECT_EQ(bordersText(marked<double>({100}, kNaN)), "1: 128");
  EXPECT_EQ(bordersText(marked<BYTE>({100}, 254)), "1: 128");
  EXPECT_EQ(bordersText(marked<float>({40}, -1 + std::ldexp(1.0, -24))), "1: 128");
  EXPECT_TRUE(marked<LONG>({}, -1).fallback);
  EXPECT_FALSE(marked<LONG>({128}, -1).fallback);

  std::vector<int> all(256);
  for (int g = 0; g < 256; ++g) all[g] = g;
  const RangeBorders every = marked<double>(all, -1);
  EXPECT_EQ(every.count, 256);
  EXPECT_EQ(every.border[255], 255);
}

// The writer of the vectors keeps 255 for the marks in a BYTE vector: a count that would wrap to
// 255 is stored as 254, and is then no border.
TEST(ContourBordersTest, AByteVectorCountThatWrapsTo255IsNoMark) {
  EXPECT_EQ(minimaVectorElement<BYTE>(-1), 255);
  for (int32_t count : {255, 511, 767}) EXPECT_EQ(minimaVectorElement<BYTE>(count), 254) << count;
  EXPECT_EQ(minimaVectorElement<BYTE>(300), 44);
  EXPECT_EQ(minimaVectorElement<BYTE>(256), 0);
  EXPECT_EQ(minimaVectorElement<LONG>(511), 511);
  EXPECT_EQ(minimaVectorElement<float>(-1), -1.0f);

  auto r = zodirLib().call("_histoFkt", {in(matrix(zkBYTE, 255, 1, std::vector<double>(255, 9)))}, {out(zkBYTE)},
                           histoParams(1, 0, 10, 0, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values[9], 254);
}

TEST(ContourRangesTest, ByteAndLongImagesWithoutAVectorNumberTheGreyValuesPresent) {
  const struct {
    std::vector<double> pixels;
    std::string labels;
  } cases[] = {
      {{0, 50, 100, 200, 50}, "0 2 3 5 2"},  // ranges 1 and 4 stay empty
      {{0, 255}, "0 3"},
      {{7, 7, 7}, "2 2 2"},
      {{0, 0}, "0 0"},
      {{255, 1}, "3 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(labelsOf<BYTE>(c.pixels, std::nullopt), c.labels);
    EXPECT_EQ(labelsOf<LONG>(c.pixels, std::nullopt), c.labels);
  }
  EXPECT_EQ(labelsOf<LONG>({3, 256}, std::nullopt), "refused");
  EXPECT_EQ(labelsOf<LONG>({3, -1}, std::nullopt), "refused");
  EXPECT_EQ(labelsOf<BYTE>({}, std::nullopt),
            "Prozessor-Fehler: Es müssen mindestens zwei Bereiche unterschiedlicher Grauwerte im Bild vorliegen.");
}

TEST(ContourRangesTest, ByteAndLongImagesWithAVectorSplitAtTheMarks) {
  const RangeBorders marks = marked<LONG>({60, 180}, -1);
  EXPECT_EQ(labelsOf<BYTE>({0, 59, 60, 179, 180, 255}, marks), "1 1 2 2 3 3");
  EXPECT_EQ(labelsOf<LONG>({0, 59, 60, 179, 180, 256}, marks), "1 1 2 2 3 3");
  EXPECT_EQ(labelsOf<LONG>({0, 257}, marks), "refused");
  EXPECT_EQ(labelsOf<LONG>({-1, 0}, marks), "refused");
  // Without any mark the fallback border 128 splits the grey scale in two: no pixel is left
  // outside every range.
  const RangeBorders none = marked<LONG>({}, -1);
  EXPECT_EQ(labelsOf<BYTE>({0, 127, 128, 255}, none), "1 1 2 2");
  EXPECT_EQ(labelsOf<LONG>({127, 128, 256}, none), "1 2 2");
  EXPECT_EQ(labelsOf<BYTE>({0, 5}, marked<LONG>({0}, -1)), "2 2");  // range 1 stays empty
  std::vector<int> all(256);
  for (int g = 0; g < 256; ++g) all[g] = g;
  EXPECT_EQ(labelsOf<LONG>({0, 1, 254, 255, 256}, marked<LONG>(all, -1)), "2 3 256 257 257");
}

TEST(ContourRangesTest, FloatImagesCompareTheUntruncatedValue) {
  const struct {
    std::vector<double> pixels;
    std::string without, withMarks;  // marks at 100 and 200
  } cases[] = {
      {{2.0, 2.5, 3.0, 7.25}, "1 2 2 4", "1 1 1 1"},
      {{-0.5, 0.0, 4.0}, "1 0 3", "refused"},
      {{-0.0, 4.0}, "0 3", "1 1"},
      {{255.5, 1.0}, "3 1", "3 1"},
      {{0.0, 99.5, 100.0, 199.9, 200.0}, "0 3 3 5 6", "1 1 2 2 3"},
      {{256.0, 1.0}, "refused", "3 1"},
      {{256.5}, "refused", "refused"},
      {{-1.0}, "refused", "refused"},
      {{kNaN}, "refused", "refused"},
      {{kInf}, "refused", "refused"},
      {{-kInf}, "refused", "refused"},
  };
  const RangeBorders marks = marked<float>({100, 200}, -1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels[0]);
    EXPECT_EQ(labelsOf<float>(c.pixels, std::nullopt), c.without);
    EXPECT_EQ(labelsOf<float>(c.pixels, marks), c.withMarks);
    EXPECT_EQ(labelsOf<double>(c.pixels, std::nullopt), c.without);
    EXPECT_EQ(labelsOf<double>(c.pixels, marks), c.withMarks);
  }
  EXPECT_EQ(labelsOf<float>({127.9, 128.0, 256.0}, marked<float>({}, -1)), "1 2 2");
  EXPECT_EQ(labelsOf<double>({0.0, 127.99999999999999, 128.0, 255.5}, marked<double>({}, -1)), "1 1 2 2");
}

TEST(ContourRangesTest, DoubleImagesDecideOnTheDoubleItself) {
  EXPECT_EQ(labelsOf<double>({255.99999999999997, 1}, std::nullopt), "3 1");
  EXPECT_EQ(labelsOf<double>({-0.9999999999999999, 3}, std::nullopt), "1 3");
  EXPECT_EQ(labelsOf<double>({2.0, 2.0000000000000004, 3.0}, std::nullopt), "1 2 3");
  EXPECT_EQ(labelsOf<double>({0.0, 5e-324}, std::nullopt), "0 2");
  EXPECT_EQ(labelsOf<double>({-0.0, 5e-324, 7}, std::nullopt), "0 2 3");
  EXPECT_EQ(labelsOf<double>({256.00000000000006}, std::nullopt), "refused");
  EXPECT_EQ(labelsOf<double>({4294967301.0}, std::nullopt), "refused");
  EXPECT_EQ(labelsOf<double>({1e300}, std::nullopt), "refused");
  const RangeBorders marks = marked<double>({100, 200}, -1);
  EXPECT_EQ(labelsOf<double>({99.99999999999999, 100, 199.99999999999997, 200, 256}, marks), "1 2 2 3 3");
  EXPECT_EQ(labelsOf<double>({256.00000000000006}, marks), "refused");
  EXPECT_EQ(labelsOf<double>({127.99999999999999, 128.00000000000003}, marked<double>({128}, -1)), "1 2");
  std::vector<int> all(256);
  for (int g = 0; g < 256; ++g) all[g] = g;
  EXPECT_EQ(labelsOf<double>({0.5, 254.5, 255, 256}, marked<double>(all, -1)), "2 256 257 257");
}

// Byte pictures are read eight pixels at a time where the pixels repeat a value: runs that start
// and end on and off those steps give what the same values give one by one in a long picture.
TEST(ContourRangesTest, RunsOfBytesGiveWhatLongPixelsGive) {
  std::vector<double> row;
  for (const auto& [length, value] : std::vector<std::pair<int, double>>{
           {9, 17}, {8, 17}, {8, 90}, {1, 91}, {15, 17}, {7, 255}, {16, 0}, {8, 3}, {3, 200}, {17, 90}})
    row.insert(row.end(), static_cast<size_t>(length), value);
  for (const auto& histogram : {std::optional<RangeBorders>{}, std::optional<RangeBorders>(marked<LONG>({18, 91}, -1))}) {
    SCOPED_TRACE(histogram ? "with a vector" : "without one");
    EXPECT_EQ(labelsOf<BYTE>(row, histogram), labelsOf<LONG>(row, histogram));
  }
  const std::vector<BYTE> bytes(row.begin(), row.end());
  const std::vector<LONG> longs(row.begin(), row.end());
  const auto n = static_cast<int32_t>(row.size());
  EXPECT_EQ(bordersText(bordersFromImage(zkMatrixView<const BYTE>(bytes.data(), n, n, 1, 1))),
            bordersText(bordersFromImage(zkMatrixView<const LONG>(longs.data(), n, n, 1, 1))));
}

}  // namespace
}  // namespace zodir::testing
